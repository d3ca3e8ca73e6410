/*
 * Checks how a sprite name becomes a raster: finding its file through the manifest, tinting a
 * template by the grade after the @ sign, choosing a scale step, and keeping the result until it
 * is released. The counters Rasterisations and RastersHeld show whether a call drew something or
 * reused what was there, so several tests depend on the order of their calls. Sizes are checked
 * against SDL_image itself, because the size read from the SVG text must match what the rasteriser
 * makes. Tests that need their own art write it to a temporary folder.
 */
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <iterator>

#include "VideoFixture.h"
#include "platform/ArtLibrary.h"
#include "platform/ArtTemplate.h"

namespace videotest {
namespace {

// Skips the leading # and reads the rest as base 16, so #FF00FF gives 0xFF00FF.
uint32_t ParseHex(const std::string& hex) { return uint32_t(std::stoul(hex.substr(1), nullptr, 16)); }

class Art : public OffscreenTest {
protected:
  platform::ArtLibrary& art() { return video_->Art(); }
};

TEST_F(Art, FaultySpritesBecomeMagentaBoxes) {
  // Each of these must still give a surface, so that a caller has something to draw; the middle
  // pixel shows that it is the magenta box.
  const char* const faulty[] = {"Gone", "Broken", "NotInTheManifest", "shirt@26", "Disc@x"};
  for (const char* name : faulty) {
    SCOPED_TRACE(name);
    const auto& raster = art().Get(name);
    ASSERT_NE(raster.surface, nullptr);
    EXPECT_TRUE(raster.placeholder);
    EXPECT_TRUE(Near(PixelAt(raster.surface.get(), raster.surface->w / 2, raster.surface->h / 2), 0xFF00FF));
  }
  // A sound sprite must not be flagged, or the checks above would prove little.
  EXPECT_FALSE(art().Get("Disc").placeholder);
}

TEST_F(Art, GradeNamesTintTheTemplate) {
  for (int grade : {0, 7, 25}) {
    SCOPED_TRACE(grade);
    const auto& raster = art().Get("shirt@" + std::to_string(grade));
    ASSERT_FALSE(raster.placeholder);
    // The corner is the template's main colour; the mark sits in the middle.
    EXPECT_TRUE(Near(PixelAt(raster.surface.get(), 2, 2), ParseHex(platform::GradeLook(grade).main), 3))
        << Hex(PixelAt(raster.surface.get(), 2, 2)) << " vs " << platform::GradeLook(grade).main;
  }
}

TEST_F(Art, RastersFollowTheScaleInQuarterOctavesAndAreKept) {
  // Drops the rasters at these steps first, so that the counts below do not depend on what was
  // drawn before. RasterScale turns the wanted scale into the step under which the raster is kept.
  for (float wanted : {1.0f, 1.1f, 1.5f, 0.5f}) art().Release("Disc", art().RasterScale("Disc", wanted));
  EXPECT_EQ(art().Get("Disc", 1.0f).surface->w, 100);
  // Taken after the raster at 1.0 exists. From here 1.02 adds none, and 1.1, 1.5 and 0.5 add one
  // each, which makes the three counted at the end.
  const size_t before = art().Rasterisations();
  EXPECT_EQ(art().Get("Disc", 1.02f).surface->w, 100);  // a hair above a step shares it
  EXPECT_EQ(art().Rasterisations(), before);
  // The next step, not twice the size (the rasteriser may round a fitted size a pixel up).
  EXPECT_NEAR(art().Get("Disc", 1.1f).surface->w, 119, 1);
  // The steps near 1.5 are 1.414 and 1.682; the larger is taken, so 100 pixels become about 168.
  EXPECT_NEAR(art().Get("Disc", 1.5f).surface->w, 168, 1);
  EXPECT_EQ(art().Get("Disc", 0.5f).surface->w, 50);
  EXPECT_EQ(art().Get("Disc", 0.5f).scale, 0.5f);
  EXPECT_EQ(art().Rasterisations(), before + 3);
  EXPECT_EQ(art().NativeSize("Disc"), std::make_pair(100, 100));
}

TEST(ArtScale, StepsAreNeverMuchSmallerOrLargerThanWanted) {
  // Steps are powers of 2 to a multiple of one quarter. 1.1 goes up to 1.1892, but 1.199 is less
  // than one percent above that step and stays on it. Wanted scales are held between 0.125 and 8,
  // and zero, negative and NaN fall back to 1.
  const std::pair<float, float> cases[] = {
      {1.0f, 1.0f},      {1.03f, 1.0f},    {1.1f, 1.1892f},  {1.199f, 1.1892f}, {0.9f, 1.0f},
      {0.633f, 0.7071f}, {0.5f, 0.5f},     {100.0f, 8.0f},   {0.001f, 0.125f},  {0.0f, 1.0f},
      {-2.0f, 1.0f},     {NAN, 1.0f}};
  for (auto [wanted, step] : cases) {
    // The tolerance covers the four decimals in the table; the repeat check below is exact, since
    // the step serves as a key.
    EXPECT_NEAR(platform::ArtLibrary::ScaleBucket(wanted), step, 1e-3f) << wanted;
    // A step asked for again is itself: a renderer passes the step it was given back.
    EXPECT_EQ(platform::ArtLibrary::ScaleBucket(platform::ArtLibrary::ScaleBucket(wanted)),
              platform::ArtLibrary::ScaleBucket(wanted)) << wanted;
  }
}

TEST_F(Art, AReleasedRasterIsMadeAgainOnlyWhenAskedFor) {
  // Makes sure that the raster is held before the counts are taken, so the release must lower them
  // by exactly one.
  art().Get("Strip", 0.5f);
  const size_t held = art().RastersHeld(), made = art().Rasterisations();
  art().Release("Strip", 0.5f);
  EXPECT_EQ(art().RastersHeld(), held - 1);
  EXPECT_EQ(art().NativeSize("Strip"), std::make_pair(200, 50));  // known without a raster
  EXPECT_EQ(art().Rasterisations(), made);
  EXPECT_EQ(art().Get("Strip", 0.5f).surface->w, 100);
  EXPECT_EQ(art().Rasterisations(), made + 1);
}

// An SVG text and the size expected from it. When plain is false, w and h are not compared.
struct SizeCase {
  const char* name;
  std::string svg;
  bool plain;
  int w, h;
};

TEST(SvgSize, OnlyWholePixelSizesOnTheRootAreRead) {
  // Starts with the bracket that closes the root tag, so a case that uses it writes just the
  // opening tag up to its attributes.
  const std::string body = R"(><rect width="10" height="10"/></svg>)";
  const std::vector<SizeCase> cases = {
      {"plain", R"(<svg xmlns="http://www.w3.org/2000/svg" width="300" height="120" viewBox="0 0 30 12")" + body,
       true, 300, 120},
      {"px and single quotes", "<svg width='64px' height='48px'" + body, true, 64, 48},
      {"declaration and comment first", "<?xml version=\"1.0\"?>\n<!-- <svg width=\"1\" height=\"1\"> -->\n"
                                        "<svg width=\"20\" height=\"30\"" + body, true, 20, 30},
      {"stroke-width is not width", R"(<svg stroke-width="4" height="10")" + body, false, 0, 0},
      {"fraction", R"(<svg width="30.5" height="10")" + body, false, 0, 0},
      {"inches", R"(<svg width="2in" height="1in")" + body, false, 0, 0},
      {"percent", R"(<svg width="100%" height="100%")" + body, false, 0, 0},
      {"viewBox only", R"(<svg viewBox="0 0 30 20")" + body, false, 0, 0},
      {"nested svg", R"(<svg width="10" height="10"><svg width="5" height="5"/></svg>)", false, 0, 0},
      {"doctype first", "<!DOCTYPE svg>\n<svg width=\"10\" height=\"10\"" + body, false, 0, 0},
      {"not svg", "<svg this is not svg", false, 0, 0},
      {"not xml", "hello", false, 0, 0},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(c.name);
    int w = 0, h = 0;
    ASSERT_EQ(platform::PlainSvgSize(c.svg, w, h), c.plain);
    if (c.plain) {
      EXPECT_EQ(std::make_pair(w, h), std::make_pair(c.w, c.h));
    }
  }
}

// The size read off the file is what the rasteriser makes of it, for every drawing the game
// ships; and each one names its size in whole pixels, so start-up needs no probe rasters.
TEST(SvgSize, TheGamesArtReadsAsTheRasteriserDrawsIt) {
  int files = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(STRIDE_ASSETS "/art")) {
    if (entry.path().extension() != ".svg") continue;
    ++files;
    std::ifstream in(entry.path(), std::ios::binary);
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A template has grade marks in place of colours, so it is filled in with grade 0 to get a
    // complete drawing.
    if (platform::IsGradeTemplate(svg)) svg = platform::InstantiateGradeSvg(svg, 0);
    SCOPED_TRACE(entry.path().string());
    int w = 0, h = 0;
    ASSERT_TRUE(platform::PlainSvgSize(svg, w, h));
    // The stream reads from the memory of svg without copying it, so the string must stay
    // unchanged until the stream is closed.
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* drawn = IMG_LoadSVG_RW(rw);
    // IMG_LoadSVG_RW leaves the stream open, so it is closed here, before the assertion can leave
    // the test.
    SDL_RWclose(rw);
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(std::make_pair(w, h), std::make_pair(drawn->w, drawn->h));
    SDL_FreeSurface(drawn);
  }
  // Fails when the folder holds too little art, where the loop alone would pass without checking
  // anything.
  EXPECT_GT(files, 20);
}

// Gives each test an art folder that is created before it and removed after it. The process id in
// the name keeps runs side by side from sharing one.
class ArtFolder : public ::testing::Test {
protected:
  void SetUp() override { std::filesystem::create_directories(dir_); }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_ =
      std::filesystem::temp_directory_path() / ("stride-video-looks-" + std::to_string(getpid()));
};

TEST_F(ArtFolder, ASizeOnlyTheRasteriserKnowsIsLearntWithoutKeepingARaster) {
  // An unfinished opening tag; each file below adds its own size attributes and closes it.
  const std::string svg = R"(<svg xmlns="http://www.w3.org/2000/svg" )";
  WriteFile(dir_ / "inches.svg", svg + R"(width="0.5in" height="0.25in" viewBox="0 0 10 5">)"
                                       R"(<rect width="10" height="5"/></svg>)");
  WriteFile(dir_ / "boxed.svg", svg + R"(viewBox="0 0 30 20"><rect width="30" height="20"/></svg>)");
  WriteFile(dir_ / "plain.svg", svg + R"(width="40" height="10"><rect width="40" height="10"/></svg>)");
  platform::ArtLibrary art(dir_.string());
  for (const char* name : {"inches", "boxed"}) {
    SCOPED_TRACE(name);
    // Loads the file directly with SDL_image, so the expected size comes from the rasteriser and
    // not from a number written here.
    SDL_Surface* drawn = IMG_Load((dir_ / (std::string(name) + ".svg")).c_str());
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(art.NativeSize(name), std::make_pair(drawn->w, drawn->h));
    SDL_FreeSurface(drawn);
  }
  // One raster for each of the two sizes that the text does not give in pixels. The plain file
  // adds none, and at the end none is held.
  EXPECT_EQ(art.Rasterisations(), 2u);
  EXPECT_EQ(art.NativeSize("plain"), std::make_pair(40, 10));
  EXPECT_EQ(art.Rasterisations(), 2u);
  EXPECT_EQ(art.RastersHeld(), 0u);
}

TEST_F(ArtFolder, SpritesThatComeOutAlikeShareALookAndARaster) {
  // A cap tinted by grade but without an emblem: grades E to B share one colour.
  WriteFile(dir_ / "cap.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="20" height="20">)"
                              R"(<rect width="20" height="20" fill="#GRADE1"/></svg>)");
  WriteFile(dir_ / "manifest.json", R"({"art": [{"name": "cap", "file": "cap.svg", "template": true},
                                               {"name": "hat", "file": "cap.svg", "template": true}]})");
  platform::ArtLibrary art(dir_.string());
  // Looks are equal when the finished drawings are equal, whatever the names: grades 0 and 3 give
  // this cap one colour, and hat uses the same file.
  EXPECT_EQ(art.LookOf("cap@0"), art.LookOf("cap@3"));
  EXPECT_EQ(art.LookOf("cap@0"), art.LookOf("hat@1"));
  EXPECT_NE(art.LookOf("cap@0"), art.LookOf("cap@4"));
  EXPECT_NE(art.LookOf("cap@0"), art.LookOf("cap"));  // the template itself is no grade's look
  EXPECT_NE(art.LookOf("Gone"), art.LookOf("Missing"));  // placeholders keep their own names
  art.Get("cap@0");
  const size_t made = art.Rasterisations();
  // hat@2 was not asked for before, yet it must return the surface made for cap@0, and the count
  // must not rise.
  EXPECT_EQ(art.Get("hat@2").surface, art.Get("cap@0").surface);
  EXPECT_EQ(art.Rasterisations(), made);
  EXPECT_TRUE(Near(PixelAt(art.Get("cap@4").surface.get(), 10, 10), ParseHex(platform::GradeLook(4).main), 3));
}

TEST(ArtManifest, EntriesAreFoundInAnyGrouping) {
  const auto dir = std::filesystem::temp_directory_path() / ("stride-video-manifest-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir / "ui");
  WriteFile(dir / "ui" / "dot.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><rect width="10" height="10" fill="#fff"/></svg>)");
  WriteFile(dir / "manifest.json", R"({"flat": "ui/dot.svg", "ui": {"Keyed": {"file": "ui/dot.svg"}},
      "list": [{"name": "Listed", "file": "ui/dot.svg", "sprite": "Alias"}], "note": "not a file"})");
  platform::ArtLibrary art(dir.string());
  // Covers a name mapped straight to a path, a name inside a group, and a list entry found by its
  // name as well as by its sprite.
  for (const char* name : {"flat", "Keyed", "Listed", "Alias"}) EXPECT_EQ(art.FileOf(name), "ui/dot.svg") << name;
  // A plain string that is not the path of a drawing must not become an entry.
  EXPECT_EQ(art.FileOf("note"), "");
  EXPECT_FALSE(art.Get("Keyed").placeholder);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace videotest
