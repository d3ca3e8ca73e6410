#include <gtest/gtest.h>

#include "VideoFixture.h"
#include "platform/ArtLibrary.h"
#include "platform/ArtTemplate.h"

namespace videotest {
namespace {

uint32_t ParseHex(const std::string& hex) { return uint32_t(std::stoul(hex.substr(1), nullptr, 16)); }

class Art : public OffscreenTest {
protected:
  platform::ArtLibrary& art() { return video_->Art(); }
};

TEST_F(Art, FaultySpritesBecomeMagentaBoxes) {
  const char* const faulty[] = {"Gone", "Broken", "NotInTheManifest", "shirt@26", "Disc@x"};
  for (const char* name : faulty) {
    SCOPED_TRACE(name);
    const auto& raster = art().Get(name);
    ASSERT_NE(raster.surface, nullptr);
    EXPECT_TRUE(raster.placeholder);
    EXPECT_TRUE(Near(PixelAt(raster.surface, raster.surface->w / 2, raster.surface->h / 2), 0xFF00FF));
  }
  EXPECT_FALSE(art().Get("Disc").placeholder);
}

TEST_F(Art, GradeNamesTintTheTemplate) {
  for (int grade : {0, 7, 25}) {
    SCOPED_TRACE(grade);
    const auto& raster = art().Get("shirt@" + std::to_string(grade));
    ASSERT_FALSE(raster.placeholder);
    // The corner is the template's main colour; the mark sits in the middle.
    EXPECT_TRUE(Near(PixelAt(raster.surface, 2, 2), ParseHex(platform::GradeLook(grade).main), 3))
        << Hex(PixelAt(raster.surface, 2, 2)) << " vs " << platform::GradeLook(grade).main;
  }
}

TEST_F(Art, RastersFollowTheScaleInPowersOfTwoAndAreKept) {
  EXPECT_EQ(art().Get("Disc", 1.0f).surface->w, 100);
  const size_t before = art().Rasterisations();
  EXPECT_EQ(art().Get("Disc", 1.1f).surface->w, 100);  // close enough to share
  EXPECT_EQ(art().Rasterisations(), before);
  EXPECT_EQ(art().Get("Disc", 1.5f).surface->w, 200);
  EXPECT_EQ(art().Get("Disc", 0.5f).surface->w, 50);
  EXPECT_EQ(art().Get("Disc", 0.5f).scale, 0.5f);
  EXPECT_EQ(art().Rasterisations(), before + 2);
  EXPECT_EQ(art().NativeSize("Disc"), std::make_pair(100, 100));
}

TEST(ArtManifest, EntriesAreFoundInAnyGrouping) {
  const auto dir = std::filesystem::temp_directory_path() / ("stride-video-manifest-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "ui");
  WriteFile(dir / "ui" / "dot.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#fff"/></svg>)");
  WriteFile(dir / "manifest.json", R"({"flat": "ui/dot.svg", "ui": {"Keyed": {"file": "ui/dot.svg"}},
      "list": [{"name": "Listed", "file": "ui/dot.svg", "sprite": "Alias"}], "note": "not a file"})");
  platform::ArtLibrary art(dir.string());
  for (const char* name : {"flat", "Keyed", "Listed", "Alias"}) EXPECT_EQ(art.FileOf(name), "ui/dot.svg") << name;
  EXPECT_EQ(art.FileOf("note"), "");
  EXPECT_FALSE(art.Get("Keyed").placeholder);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace videotest
