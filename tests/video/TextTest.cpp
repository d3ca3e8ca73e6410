/*
 * Follows text from choosing a face for each character, through measuring, wrapping, fitting and
 * caching, to pixels on an offscreen canvas. Tests on the Fonts fixture share a font library whose
 * cache and counters outlive each test, so counts are compared with a snapshot taken before the
 * step under test, and changed settings are put back. The FontChain tests open a library or chain
 * of their own, so they can count open fonts, switch language or empty the fontconfig setup
 * without touching the shared one.
 */
#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>

#include "VideoFixture.h"
#include "engine/Text.h"
#include "platform/FontChain.h"
#include "platform/FontLibrary.h"
#include "platform/SdlRenderer.h"

namespace videotest {
namespace {

// Turns UTF-8 into code points: the lead byte tells how many continuation bytes follow, and each
// of those adds six bits. "한" is ED 95 9C: ED leaves 0xD and asks for two more bytes, 0x15 makes
// it 0x355 and 0x1C makes it U+D55C. The input must be complete, valid UTF-8.
std::u32string Decode(const std::string& s) {
  std::u32string out;
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    const int extra = c < 0x80 ? 0 : c < 0xE0 ? 1 : c < 0xF0 ? 2 : 3;
    // The shift drops the length bits of the lead byte: the mask is 0x1F, 0x0F or 0x07 for one,
    // two or three further bytes.
    char32_t cp = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

class Fonts : public OffscreenTest {
protected:
  platform::FontLibrary& fonts() { return video_->Fonts(); }
};

TEST_F(Fonts, EveryLanguageNameAndStrideHasAGlyphInTheChain) {
  const char* const texts[] = {"한국어", "English", "日本語", "中文", "Русский", "Español", "Français", "Українська",
                               "Tiếng Việt", "Português", "스트라이드", "ストライド", "步跃", "Страйд",
                               "0123456789,.:%+-×/()[]!?"};
  for (const char* text : texts)
    for (char32_t ch : Decode(text)) EXPECT_TRUE(fonts().Provides(ch)) << text << " U+" << std::hex << unsigned(ch);
}

TEST_F(Fonts, ASecondDrawRasterisesNothing) {
  const char* const texts[] = {"스트라이드", "ストライド", "步跃", "Страйд", "Tiếng Việt"};
  for (int i = 0; i < 5; ++i) {
    auto* t = scene.Canvas().Add<engine::Text>("T");
    t->text = texts[i];
    t->position = {540, 200.0f + 150.0f * float(i)};
    t->size = {900, 120};
  }
  // The first draw fills the caches; the counters are read after it, so only the second draw's
  // work is compared.
  Draw();
  const size_t rasterised = fonts().Rasterisations();
  const size_t hits = video_->Renderer().GetStats().textTextureHits;
  Draw();
  EXPECT_EQ(fonts().Rasterisations(), rasterised);
  EXPECT_EQ(video_->Renderer().GetStats().textTextureHits, hits + 5);
}

TEST_F(Fonts, TheLeastRecentlyUsedStringLeavesTheCacheAndItsTextureGoes) {
  platform::FontLibrary::Style style;
  std::vector<uint64_t> evicted;
  const int handle = fonts().AddEvictionListener([&](uint64_t id) { evicted.push_back(id); });
  const size_t capacity = fonts().cacheCapacity;
  fonts().cacheCapacity = 2;
  const uint64_t first = fonts().Render("first", style).id;
  const uint64_t second = fonts().Render("second", style).id;
  evicted.clear();  // whatever earlier tests left has made room
  fonts().Render("first", style);  // now "second" is the oldest
  fonts().Render("third", style);
  EXPECT_EQ(evicted, std::vector<uint64_t>{second});
  const size_t before = fonts().Rasterisations();
  // Asking for "first" again moved it ahead of "second", so it is still cached under its old id
  // and costs no rasterisation.
  EXPECT_EQ(fonts().Render("first", style).id, first);
  EXPECT_EQ(fonts().Rasterisations(), before);
  fonts().Render("second", style);
  EXPECT_EQ(fonts().Rasterisations(), before + 1);
  // The library outlives this test: the capacity must go back, and the listener must be removed
  // before the local vector it writes to is gone.
  fonts().cacheCapacity = capacity;
  fonts().RemoveEvictionListener(handle);
}

// One FitBox call and what it must give. Each request allows 26 to 56, so an expected range of 1
// to 25 demands a fit below the requested minimum, and 26 to 55 a real shrink.
struct FitCase {
  const char* name;
  std::string text;
  int boxW, boxH;
  bool wrap;
  int minSize, maxSize;  // expected size range
  bool wrapped;          // expected line breaks
};

TEST_F(Fonts, TextShrinksThenWrapsAndNeverLeavesItsBox) {
  const std::string sentence = "Upgrade your running machine to reach the next goal";
  const std::string longer = sentence + ", and keep running every day to collect the attendance rewards";
  const std::vector<FitCase> cases = {
      {"fits at full size", "Stride", 600, 100, false, 56, 56, false},
      {"shrinks on one line", sentence, 900, 80, false, 26, 55, false},
      {"wraps below the smallest size", longer, 400, 400, false, 26, 26, true},
      {"wraps when asked", sentence, 400, 300, true, 26, 56, true},
      {"shrinks past the floor rather than overflow", longer + longer, 200, 60, false, 1, 25, true},
      {"breaks Japanese between characters", "ストライドで走って金を稼ごう。毎日ログインしよう", 300, 400, true, 26, 56, true},
  };
  for (const FitCase& c : cases) {
    SCOPED_TRACE(c.name);
    platform::FontLibrary::FitRequest req;
    req.boxW = c.boxW;
    req.boxH = c.boxH;
    req.maxSize = 56;
    req.minSize = 26;
    req.wrap = c.wrap;
    const auto fit = fonts().FitBox(c.text, req);
    EXPECT_GE(fit.size, c.minSize);
    EXPECT_LE(fit.size, c.maxSize);
    EXPECT_EQ(fit.lines.find('\n') != std::string::npos, c.wrapped) << fit.lines;
    const auto measured = fonts().Measure(fit.lines, fit.size, true);
    EXPECT_LE(measured.w, c.boxW) << fit.lines;
    EXPECT_LE(measured.h, c.boxH) << fit.lines;
    // If 40 came back for a single line, the same text at 41 must be too wide or too high. At 56
    // no larger size was allowed, and wrapped text could break differently at another size, so
    // neither is checked.
    if (!c.wrapped && fit.size < 56) {  // the largest size that fits was chosen
      const auto larger = fonts().Measure(c.text, fit.size + 1, true);
      EXPECT_TRUE(larger.w > c.boxW || larger.h > c.boxH) << fit.size;
    }
  }
}

TEST_F(Fonts, WrappingBreaksAtSpacesAndKeepsWords) {
  // The box is exactly as wide as the first two words, so a line that just fits must stay whole
  // and only "gamma" moves down; the space at the break gives way to the newline.
  const int width = fonts().Measure("alpha beta", 38, true).w;
  EXPECT_EQ(fonts().Wrap("alpha beta gamma", 38, true, width), "alpha beta\ngamma");
  EXPECT_EQ(fonts().Wrap("alpha\nbeta", 38, true, 10000), "alpha\nbeta");
  // Two letters and one spare pixel leave no room for a third, so six letters make three lines.
  const int letter = fonts().Measure("W", 38, true).w;
  EXPECT_EQ(fonts().Wrap("WWWWWW", 38, true, letter * 2 + 1), "WW\nWW\nWW");  // a word wider than the box
}

// The last column of a table exported with CRLF keeps the carriage return in its cells.
TEST_F(Fonts, ControlCharactersTakeNoRoom) {
  EXPECT_EQ(fonts().Measure("Português\r", 38, true).w, fonts().Measure("Português", 38, true).w);
  // A tab is not dropped like the carriage return: it measures as a space, which keeps the words
  // apart.
  EXPECT_EQ(fonts().Measure("a\tb", 38, true).w, fonts().Measure("a b", 38, true).w);
}

TEST_F(Fonts, ALongLabelDrawsOnlyInsideItsBox) {
  auto* t = scene.Canvas().Add<engine::Text>("Long");
  t->text = "Ежедневная награда за посещение: заходите каждый день и получайте всё больше золота";
  t->position = {200, 600};
  t->size = {500, 120};
  // Makes the position the top left corner, so the box spans x 200 to 700 and y 600 to 720, the
  // rectangle counted below.
  t->pivot = {0, 0};
  t->color = engine::Color::Hex(0xFFD23F);
  Draw();
  const int inside = CountNear(Canvas(), 200, 600, 700, 720, 0xFFD23F, 60);
  const int everywhere = CountNear(Canvas(), 0, 0, 1080, 1920, 0xFFD23F, 60);
  // Shows that text was drawn at all; with nothing on the canvas both counts would be zero and
  // still equal.
  EXPECT_GT(inside, 500);
  EXPECT_EQ(everywhere, inside);
}

TEST_F(Fonts, DrawnTextIsHeldOnlyAsATexture) {
  auto* t = scene.Canvas().Add<engine::Text>("T");
  // No other test may draw this string in this style: found in the shared cache, it would not
  // raise the rasterisation count by one.
  t->text = "held once, as a texture";
  t->position = {540, 300};
  t->size = {900, 120};
  t->color = engine::Color::Hex(0xFFD23F);
  const size_t held = fonts().HeldPixelBytes(), made = fonts().Rasterisations();
  Draw();
  EXPECT_EQ(fonts().Rasterisations(), made + 1);
  EXPECT_EQ(fonts().HeldPixelBytes(), held);
  Draw();
  EXPECT_EQ(fonts().Rasterisations(), made + 1);
  EXPECT_GT(CountNear(Canvas(), 90, 240, 990, 360, 0xFFD23F, 30), 300);
}

// A renderer that took a string's pixels takes the string with it when it goes, so no
// other drawer of the same libraries is left with a name and no pixels.
TEST_F(Fonts, StringsWhosePixelsOnlyARendererHeldLeaveWithIt) {
  auto* t = scene.Canvas().Add<engine::Text>("T");
  t->text = "drawn by a renderer that goes";
  t->position = {540, 300};
  t->size = {900, 120};
  t->color = engine::Color::Hex(0xFFD23F);
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 1080, 1920, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* sdl = SDL_CreateSoftwareRenderer(target);
  ASSERT_NE(sdl, nullptr) << SDL_GetError();
  {
    // Leaving the scope destroys this renderer, the event under test, while the SDL renderer it
    // draws with still exists. It shares the font library with the fixture's own renderer, which
    // has not drawn the string yet.
    platform::SdlRenderer other(sdl, video_->Art(), fonts());
    other.DrawScenes(scene, persistent);
  }
  SDL_DestroyRenderer(sdl);
  SDL_FreeSurface(target);
  const size_t made = fonts().Rasterisations();
  Draw();
  EXPECT_EQ(fonts().Rasterisations(), made + 1);
  EXPECT_GT(CountNear(Canvas(), 90, 240, 990, 360, 0xFFD23F, 30), 300);
}

TEST(FontChain, OneFontPerFaceWhateverTheSizes) {
  std::string error;
  auto fonts = platform::FontLibrary::Open(error);
  ASSERT_TRUE(fonts) << error;
  // Only the first face stays open after the chain is checked; the rest wait for a
  // character that needs them.
  EXPECT_EQ(fonts->OpenFonts(), 2u);
  platform::FontLibrary::Style style;
  const int narrow = fonts->Measure("Stride 한국어", 20, true).w;
  // Ten renders over five sizes: if a font were opened for each size, the count checked after the
  // loop would pass 3.
  for (int size : {20, 33, 47, 60, 90}) {
    style.size = size;
    fonts->Render("Stride", style);
    fonts->Render("한국어", style);
  }
  EXPECT_EQ(fonts->OpenFonts(), 3u);  // and the CJK face's bold cut, once
  // A size switched away from and back to measures as it did.
  EXPECT_EQ(fonts->Measure("Stride 한국어", 20, true).w, narrow);
  // Three times the size must give well over twice the width, which proves that the size is really
  // applied.
  EXPECT_GT(fonts->Measure("Stride 한국어", 60, true).w, 2 * narrow);
}

// The CJK collection draws one Han character in several traditions' shapes: the text's
// language picks the face, and so the shape.
TEST(FontChain, EachLanguageGetsItsOwnFaceOfTheCjkCollection) {
  std::string error;
  auto chain = platform::FontChain::Open(error);
  ASSERT_TRUE(chain) << error;
  using Cjk = platform::FontChain::Cjk;
  // Script or region picks the Chinese variant, with either "-" or "_" before it; plain "zh" is
  // simplified, and so is English, which calls for no CJK face of its own.
  const struct {
    const char* language;
    Cjk cjk;
    const char* family;
  } cases[] = {
      {"ja", Cjk::Japanese, "Noto Sans CJK JP"},          {"ko", Cjk::Korean, "Noto Sans CJK KR"},
      {"zh", Cjk::SimplifiedChinese, "Noto Sans CJK SC"}, {"zh-Hans", Cjk::SimplifiedChinese, "Noto Sans CJK SC"},
      {"zh_TW", Cjk::TraditionalChinese, "Noto Sans CJK TC"}, {"zh-Hant", Cjk::TraditionalChinese, "Noto Sans CJK TC"},
      {"zh-HK", Cjk::HongKong, "Noto Sans CJK HK"},        {"en", Cjk::SimplifiedChinese, "Noto Sans CJK SC"},
      {"", Cjk::SimplifiedChinese, "Noto Sans CJK SC"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    EXPECT_EQ(platform::FontChain::CjkFor(c.language), c.cjk);
    for (bool bold : {false, true}) {
      // The Latin letters and the space form one run and the Han character another. A run's face
      // is an index into the face list of the same weight.
      const auto runs = chain->SplitRuns("Lv 直", bold, c.cjk);
      ASSERT_EQ(runs.size(), 2u);
      EXPECT_EQ(chain->Faces(bold)[size_t(runs[0].face)].family, "Noto Sans");
      EXPECT_EQ(chain->Faces(bold)[size_t(runs[1].face)].family, c.family);
    }
  }
}

TEST_F(Fonts, JapaneseKanjiAreDrawnInTheJapaneseShape) {
  auto* t = scene.Canvas().Add<engine::Text>("T");
  t->text = "直";
  t->position = {540, 300};
  t->size = {400, 300};
  t->fontSize = 200;
  t->color = engine::Color::Hex(0xFFFFFF);
  auto drawnIn = [&](const char* language) {
    // The language is set on the game the scene points to, not on the text. The string stays the
    // same between draws, so a cache that ignored the language would repeat the first shape.
    game.textLanguage = language;
    Draw();
    std::vector<uint32_t> pixels;
    SDL_Surface* c = Canvas();
    for (int y = 150; y < 450; ++y)
      for (int x = 340; x < 740; ++x) pixels.push_back(PixelAt(c, x, y).r);
    return pixels;
  };
  const auto chinese = drawnIn("zh"), japanese = drawnIn("ja"), unsaid = drawnIn("");
  EXPECT_EQ(unsaid, chinese);
  EXPECT_NE(japanese, chinese);
}

// Texts that do not say their language are drawn in the one the library was told.
TEST(FontChain, TextsWithoutALanguageTakeTheLibrarysOne) {
  std::string error;
  auto fonts = platform::FontLibrary::Open(error);
  ASSERT_TRUE(fonts) << error;
  auto pixels = [&](const char* language) {
    platform::FontLibrary::Style style;
    style.size = 64;
    style.language = language;
    const platform::FontLibrary::Rendered& r = fonts->Render("直骨", style);
    return std::string(static_cast<const char*>(r.surface->pixels), size_t(r.surface->pitch) * size_t(r.surface->h));
  };
  const std::string chinese = pixels("zh"), japanese = pixels("ja");
  // The checks below tell the languages apart by their pixels, so they mean nothing unless these
  // two differ.
  ASSERT_NE(chinese, japanese);
  EXPECT_EQ(pixels(""), chinese);
  fonts->UseLanguage("ja");
  EXPECT_EQ(fonts->Chain(false)[1].family, "Noto Sans CJK JP");
  EXPECT_EQ(pixels(""), japanese);
  EXPECT_EQ(pixels("zh"), chinese);  // a text's own language still rules
  fonts->UseLanguage("ko");
  EXPECT_EQ(fonts->Chain(true)[1].family, "Noto Sans CJK KR");
}

TEST(FontChain, AMissingFontNamesTheDebianPackage) {
  FcConfig* installed = FcConfigGetCurrent();
  // Replacing the current configuration drops fontconfig's own hold on it; this extra reference
  // keeps it alive until it is put back.
  FcConfigReference(installed);
  FcConfig* empty = FcConfigCreate();  // knows no fonts at all
  ASSERT_TRUE(FcConfigSetCurrent(empty));
  std::string error;
  auto fonts = platform::FontLibrary::Open(error);
  // The current configuration belongs to the whole process, so it is restored right after Open;
  // otherwise later tests would find no fonts.
  FcConfigSetCurrent(installed);
  FcConfigDestroy(installed);
  FcConfigDestroy(empty);
  EXPECT_EQ(fonts, nullptr);
  EXPECT_NE(error.find("fonts-noto-core"), std::string::npos) << error;
}

}  // namespace
}  // namespace videotest
