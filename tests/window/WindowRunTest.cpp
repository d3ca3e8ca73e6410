// The built game in a real window: Xvfb as the display, SDL's disk driver as the sound
// card. A few seconds of tapping must leave the runner drawn on the treadmill and sound
// in the file the mixer wrote.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>


#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "XvfbDisplay.h"
#include "support/RunStride.h"

namespace {

namespace fs = std::filesystem;

using test::TempDir;

struct Rgb {
  int r, g, b;
};

Rgb PixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
  uint8_t r, g, b;
  SDL_GetRGB(row[x], s->format, &r, &g, &b);
  return {r, g, b};
}

bool Near(Rgb p, Rgb want, int tolerance) {
  return std::abs(p.r - want.r) <= tolerance && std::abs(p.g - want.g) <= tolerance && std::abs(p.b - want.b) <= tolerance;
}

// Pixels of that colour inside the rectangle, and the lowest row holding one.
struct Found {
  int count = 0;
  int lowestRow = -1;
};

Found Look(SDL_Surface* s, int x0, int y0, int x1, int y1, Rgb colour, int tolerance) {
  Found f;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x)
      if (Near(PixelAt(s, x, y), colour, tolerance)) {
        ++f.count;
        f.lowestRow = y;
      }
  return f;
}

std::vector<int16_t> ReadSamples(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::vector<int16_t> samples;
  int16_t s;
  while (in.read(reinterpret_cast<char*>(&s), sizeof s)) samples.push_back(s);
  return samples;
}

TEST(WindowRun, TappingShowsTheRunnerOnTheTreadmillAndMakesSound) {
  window_test::XvfbDisplay display;
  if (!display.Ready()) GTEST_SKIP() << display.WhyNot();
  TempDir dir("stride-window-");
  const fs::path shot = dir.path / "stage.png", sound = dir.path / "audio.raw", script = dir.path / "taps.txt";
  {
    std::ofstream s(script);
    for (int i = 0; i < 12; ++i) s << 0.5 + 0.25 * i << " tap\n";
    s << "3.6 screenshot " << shot.string() << "\n";
  }
  const std::string env = "DISPLAY=" + display.Name() + " SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE=" + sound.string();
  const test::Result run = test::RunStride(
      "--scene Main --seed 7 --seconds 4 --script " + script.string() + " --data-dir " + (dir.path / "data").string(),
      env);
  ASSERT_EQ(run.code, 0) << run.out;

  // The picture: the costume's orange on the runner's place, the white soles on the
  // belt line (its top at 1237), the treadmill's dark body under them.
  SDL_Surface* image = IMG_Load(shot.c_str());
  ASSERT_NE(image, nullptr) << IMG_GetError();
  ASSERT_EQ(image->w, 1080);
  ASSERT_EQ(image->h, 1920);
  const Rgb costume{0xFF, 0x9F, 0x4E}, sole{0xFF, 0xFF, 0xFF}, machine{0x2A, 0x30, 0x3D};
  EXPECT_GT(Look(image, 600, 760, 900, 1280, costume, 24).count, 4000) << "no runner where the stage puts it";
  const Found soles = Look(image, 600, 1150, 900, 1300, sole, 55);  // the back sole is in shade
  EXPECT_GT(soles.count, 100) << "no soles near the belt";
  EXPECT_NEAR(soles.lowestRow, 1245, 12) << "the soles are not on the belt";
  const Found belt = Look(image, 480, 1240, 940, 1320, machine, 12);
  EXPECT_GT(belt.count, 3000) << "no treadmill under the runner";
  SDL_FreeSurface(image);

  // The sound: music from the start and footfalls, never a flat line.
  const std::vector<int16_t> samples = ReadSamples(sound);
  ASSERT_GT(samples.size(), size_t(44100)) << "less than a second of audio was written";
  int peak = 0;
  double sum = 0;
  for (int16_t s : samples) {
    peak = std::max(peak, std::abs(int(s)));
    sum += double(s) * s;
  }
  EXPECT_GT(peak, 3000);
  EXPECT_GT(std::sqrt(sum / double(samples.size())), 200.0);
}

}  // namespace
