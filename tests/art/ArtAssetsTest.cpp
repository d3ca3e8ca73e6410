/*
 * Holds the art folder to its manifest: the listing must match the disk, and each drawing must
 * rasterise as its entry promises. The fixture parses the manifest once for the whole suite, and
 * the tests walk its "art" array without changing it. Templates get a grade filled in before
 * rasterising, while plain files are drawn as they stand. The pixel checks index surfaces as
 * 32-bit values, relying on the loader's conversion to a four-byte layout.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "art/ArtFiles.h"
#include "platform/ArtTemplate.h"

namespace {

using namespace arttest;

class ArtAssets : public ::testing::Test {
protected:
  static void SetUpTestSuite() { manifest_ = new nlohmann::json(LoadManifest()); }
  static void TearDownTestSuite() {
    delete manifest_;
    manifest_ = nullptr;
  }
  static const nlohmann::json& Art() { return (*manifest_)["art"]; }
  static nlohmann::json* manifest_;
};
nlohmann::json* ArtAssets::manifest_ = nullptr;

// Comparing two sets catches drift both ways: a file listed but not on disk, and one on disk but
// not listed. A set hides repeats, so duplicates are caught earlier through the result of insert.
TEST_F(ArtAssets, ManifestAndFolderListTheSameFiles) {
  std::set<std::string> listed, names;
  for (const auto& entry : Art()) {
    EXPECT_TRUE(names.insert(entry["name"].get<std::string>()).second) << "name twice: " << entry["name"];
    EXPECT_TRUE(listed.insert(entry["file"].get<std::string>()).second) << "file twice: " << entry["file"];
  }
  std::set<std::string> onDisk;
  for (const auto& f : std::filesystem::recursive_directory_iterator(ArtDir()))
    if (f.path().extension() == ".svg") onDisk.insert(std::filesystem::relative(f.path(), ArtDir()).generic_string());
  EXPECT_EQ(listed, onDisk);
}

// Every file parses, rasterises at its listed size and draws something; a
// template does so for every grade, and its tint really changes with the grade.
TEST_F(ArtAssets, EveryFileRasterisesAtItsSizeForEveryGrade) {
  for (const auto& entry : Art()) {
    const std::string file = entry["file"];
    const std::string svg = ReadText(ArtDir() / file);
    // ASSERT leaves the whole test, so later entries go unchecked after such a failure, while the
    // EXPECT checks carry on and report more files in one run.
    ASSERT_FALSE(svg.empty()) << file;
    for (const char* unsupported : {"<text", "<use", "<style", "<filter", "<mask", "<clipPath", "<pattern", "<image"})
      EXPECT_EQ(svg.find(unsupported), std::string::npos) << file << " uses " << unsupported
                                                           << ", which the rasteriser ignores";
    EXPECT_NE(svg.find("viewBox=\""), std::string::npos) << file;
    const bool isTemplate = platform::IsGradeTemplate(svg);
    // The flag defaults to false, so a template without it fails here, as does plain art that
    // carries it.
    EXPECT_EQ(isTemplate, entry.value("template", false)) << file;
    const int grades = isTemplate ? platform::kGradeCount : 1;
    for (int g = 0; g < grades; ++g) {
      std::string error;
      const Surface s = RasteriseSvg(isTemplate ? platform::InstantiateGradeSvg(svg, g) : svg, error);
      ASSERT_TRUE(s) << file << " grade " << g << ": " << error;
      EXPECT_EQ(s->w, entry["size"][0].get<int>()) << file;
      EXPECT_EQ(s->h, entry["size"][1].get<int>()) << file;
      const int opaque = OpaqueCount(s.get(), 16);
      // At least about 0.5% of the pixels must have alpha above 16. For a 128 x 128 image, 16384 /
      // 200 is 81, so 82 such pixels are needed.
      EXPECT_GT(opaque, s->w * s->h / 200) << file << " grade " << g << " is (nearly) empty";
    }
  }
}

TEST_F(ArtAssets, TemplatesChangeColourWithTheGrade) {
  for (const auto& entry : Art()) {
    if (!entry.value("template", false)) continue;
    const std::string file = entry["file"];
    std::string error;
    const Surface low = LoadArt(file, 0, error);
    const Surface high = LoadArt(file, 25, error);
    ASSERT_TRUE(low && high) << file << ": " << error;
    int differing = 0;
    for (int y = 0; y < low->h; ++y)
      for (int x = 0; x < low->w; ++x) {
        // The pitch is in bytes, so it is divided by 4 to step in whole pixels. Both surfaces are
        // walked with the size of the low one, which relies on a template keeping its size across
        // grades.
        const auto* a = static_cast<const Uint32*>(low->pixels) + y * low->pitch / 4 + x;
        const auto* b = static_cast<const Uint32*>(high->pixels) + y * high->pitch / 4 + x;
        if (*a != *b) ++differing;
      }
    EXPECT_GT(differing, OpaqueCount(low.get(), 16) / 4) << file << " barely changes between E and YY";
  }
}

// Stretching a nine-sliced button must not smear anything: inside the side
// borders each row is one colour, and the pressed look drops its face by
// 4 px and loses the darker edge.
TEST_F(ArtAssets, ButtonsSliceCleanlyAndPressDown) {
  std::map<std::string, const nlohmann::json*> byName;
  // The map keeps pointers into the shared manifest, which stay valid because nothing alters the
  // array during the test.
  for (const auto& entry : Art()) byName[entry["name"]] = &entry;
  for (const char* colour : {"blue", "red", "green", "yellow", "white", "gray"}) {
    const std::string name = std::string("btn_") + colour;
    // Both names are checked before the lookups below, since operator[] on a map would add a null
    // pointer for an absent name.
    ASSERT_TRUE(byName.count(name) && byName.count(name + "_pressed")) << name;
    EXPECT_EQ((*byName[name])["slice"], nlohmann::json::array({24, 24, 24, 24})) << name;
    std::string error;
    const Surface up = LoadArt((*byName[name])["file"], 0, error);
    const Surface down = LoadArt((*byName[name + "_pressed"])["file"], 0, error);
    ASSERT_TRUE(up && down) << name << ": " << error;
    auto pixel = [](SDL_Surface* s, int x, int y) { return static_cast<const Uint32*>(s->pixels)[y * s->pitch / 4 + x]; };
    // Column 24 is the first inside the left border. With a width of 120, columns 25 to 95 must
    // equal it in each row, so stretching the middle repeats one colour.
    for (SDL_Surface* s : {up.get(), down.get()})
      for (int y = 0; y < s->h; ++y)
        for (int x = 25; x < s->w - 24; ++x) ASSERT_EQ(pixel(s, x, y), pixel(s, 24, y)) << name << " row " << y;
    const int mid = up->w / 2;
    EXPECT_EQ(AlphaAt(down.get(), mid, 1), 0) << name << " pressed face should start 4 px lower";
    EXPECT_EQ(AlphaAt(up.get(), mid, 1), 255) << name;
    // Only the raised look is opaque down to row 118. Its row 117 must also differ from row 60 in
    // the face, which proves that the edge has its own colour.
    EXPECT_EQ(AlphaAt(down.get(), mid, 119), 0) << name << " pressed look keeps its edge";
    EXPECT_EQ(AlphaAt(up.get(), mid, 118), 255) << name;
    EXPECT_NE(pixel(up.get(), mid, 117), pixel(up.get(), mid, 60)) << name << " has no darker bottom edge";
  }
}

// The belt scrolls by repeating one strip, so its pattern must repeat with a
// period that divides the strip's width.
TEST_F(ArtAssets, BeltStripsTileSideways) {
  for (const auto& entry : Art()) {
    if (entry.value("tile", "") != "horizontal") continue;
    std::string error;
    const Surface belt = LoadArt(entry["file"], 0, error);
    ASSERT_TRUE(belt) << error;
    constexpr int kPeriod = 32;
    // With the width a multiple of 32, equal pixels 32 apart also make the seam fit. In a strip
    // 128 wide, column 127 is followed by column 0, which looks the same as column 96.
    ASSERT_EQ(belt->w % kPeriod, 0);
    for (int y = 0; y < belt->h; ++y)
      for (int x = 0; x + kPeriod < belt->w; ++x)
        ASSERT_EQ(static_cast<const Uint32*>(belt->pixels)[y * belt->pitch / 4 + x],
                  static_cast<const Uint32*>(belt->pixels)[y * belt->pitch / 4 + x + kPeriod])
            << entry["file"] << " at " << x << "," << y;
  }
}

TEST_F(ArtAssets, EveryPanelOfTheListHasAnIcon) {
  std::set<int> panels;
  for (const auto& entry : Art())
    if (entry.contains("panel")) panels.insert(entry["panel"].get<int>());
  // Eleven distinct whole numbers with lowest 0 and highest 10 can only be 0 to 10 without a gap.
  // Entries that share a panel number count once.
  EXPECT_EQ(panels.size(), 11u);
  EXPECT_EQ(*panels.begin(), 0);
  EXPECT_EQ(*panels.rbegin(), 10);
}

}  // namespace
