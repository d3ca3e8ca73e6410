#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <string>

#include "platform/FontLibrary.h"

namespace {

// The pixels of one rendered string.
std::string Pixels(platform::FontLibrary& fonts, const std::string& text) {
  platform::FontLibrary::Style style;
  style.size = 64;
  const platform::FontLibrary::Rendered& r = fonts.Render(text, style);
  if (!r.surface) return "";
  SDL_LockSurface(r.surface);
  std::string bytes(static_cast<const char*>(r.surface->pixels), size_t(r.surface->pitch) * size_t(r.surface->h));
  SDL_UnlockSurface(r.surface);
  return bytes;
}

// Han characters take the shapes of the language the texts are in: 直 and 骨 are drawn
// differently in Japanese and Chinese.
TEST(FontLanguage, TheCjkFaceFollowsTheLanguage) {
  std::string error;
  auto fonts = platform::FontLibrary::Open(error);
  ASSERT_TRUE(fonts) << error;
  fonts->UseLanguage("zh");
  const std::string chinese = Pixels(*fonts, "直骨");
  fonts->UseLanguage("ja");
  EXPECT_EQ(fonts->Chain(false)[1].family, "Noto Sans CJK JP");
  const std::string japanese = Pixels(*fonts, "直骨");
  ASSERT_FALSE(chinese.empty());
  EXPECT_NE(chinese, japanese);
  fonts->UseLanguage("ko");
  EXPECT_EQ(fonts->Chain(false)[1].family, "Noto Sans CJK KR");
  fonts->UseLanguage("en");
  EXPECT_EQ(fonts->Chain(false)[1].family, "Noto Sans CJK SC");
  EXPECT_EQ(Pixels(*fonts, "直骨"), chinese);
}

}  // namespace
