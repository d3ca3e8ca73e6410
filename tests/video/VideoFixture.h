/*
 * Gives the video tests an art folder in the temporary directory, helpers that read and compare
 * canvas pixels, and a fixture that opens an offscreen video on that folder. A test adds
 * components to a scene, calls Draw, then inspects the canvas. The video keeps its caches and
 * counters between tests, so counts have to be compared with earlier readings.
 */
#pragma once
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <unistd.h>

#include "engine/Game.h"
#include "engine/Scene.h"
#include "platform/OffscreenVideo.h"

namespace videotest {

// Works on surfaces with 32 bits per pixel and coordinates inside them. The pitch counts bytes, so
// the row is found through a byte pointer before it is read as pixels.
inline SDL_Color PixelAt(SDL_Surface* s, int x, int y) {
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
  SDL_Color c;
  SDL_GetRGBA(row[x], s->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

// Compares channel by channel and ignores alpha: for 0x35C46A and a tolerance of 6, red may be 47
// to 59.
inline bool Near(SDL_Color c, uint32_t rgb, int tolerance = 6) {
  return std::abs(c.r - int((rgb >> 16) & 0xFF)) <= tolerance && std::abs(c.g - int((rgb >> 8) & 0xFF)) <= tolerance &&
         std::abs(c.b - int(rgb & 0xFF)) <= tolerance;
}

inline std::string Hex(SDL_Color c) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
  return buf;
}

// Pixels in the rectangle [x0,x1) x [y0,y1) within the tolerance of the colour.
inline int CountNear(SDL_Surface* s, int x0, int y0, int x1, int y1, uint32_t rgb, int tolerance = 40) {
  int n = 0;
  // Clipped to the surface, so a rectangle may reach past its edges without reading outside the
  // pixels.
  for (int y = std::max(y0, 0); y < std::min(y1, s->h); ++y)
    for (int x = std::max(x0, 0); x < std::min(x1, s->w); ++x) n += Near(PixelAt(s, x, y), rgb, tolerance);
  return n;
}

inline void WriteFile(const std::filesystem::path& path, const std::string& text) {
  // The temporary stream closes at the end of the statement, so the file is complete when this
  // returns.
  std::ofstream(path, std::ios::binary) << text;
}

// A small art folder written by the test: a green disc, a two-colour strip for scrolling,
// a nine-slice frame with red corners, a grade template, and a broken file.
inline std::filesystem::path MakeArtDir() {
  // The process id keeps parallel runs apart. Being static, the path is usable in the exit handler
  // without a capture, and as the handler is registered later, it runs before the path is
  // destroyed.
  static const auto dir = std::filesystem::temp_directory_path() / ("stride-video-art-" + std::to_string(getpid()));
  std::filesystem::create_directories(dir);
  std::atexit([] {
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);
  });
  WriteFile(dir / "disc.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100" viewBox="0 0 100 100">)"
            R"(<circle cx="50" cy="50" r="48" fill="#35C46A"/></svg>)");
  WriteFile(dir / "strip.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="50" viewBox="0 0 200 50">)"
            R"(<rect x="0" y="0" width="100" height="50" fill="#E5484D"/><rect x="100" y="0" width="100" height="50" fill="#3D8BFF"/></svg>)");
  WriteFile(dir / "frame.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">)"
            R"(<rect x="0" y="0" width="120" height="120" fill="#3D8BFF"/>)"
            R"(<rect x="0" y="0" width="24" height="24" fill="#E5484D"/><rect x="96" y="0" width="24" height="24" fill="#E5484D"/>)"
            R"(<rect x="0" y="96" width="24" height="24" fill="#E5484D"/><rect x="96" y="96" width="24" height="24" fill="#E5484D"/></svg>)");
  WriteFile(dir / "shirt.svg",
            R"(<svg xmlns="http://www.w3.org/2000/svg" width="60" height="60" viewBox="0 0 60 60">)"
            R"svg(<rect x="0" y="0" width="60" height="60" fill="#GRADE1"/><g transform="translate(30,30) scale(0.2)"><!--MARK--></g></svg>)svg");
  WriteFile(dir / "broken.svg", "<svg this is not svg");
  // The slice of 24 matches the frame's red corners. "Broken" names a file that is no SVG and
  // "Gone" one that is not written here.
  WriteFile(dir / "manifest.json", R"({"sprites": [
      {"name": "Disc", "file": "disc.svg"}, {"name": "Strip", "file": "strip.svg"},
      {"name": "Frame", "file": "frame.svg", "slice": 24}, {"name": "shirt", "file": "shirt.svg", "template": true},
      {"name": "Broken", "file": "broken.svg"}, {"name": "Gone", "file": "gone.svg"}]})");
  return dir;
}

// One offscreen video for the whole program (opening the fonts is the slow part), and a
// fresh pair of scenes per test.
class OffscreenTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    // Runs once for each suite built on this fixture; the first one to succeed opens the video for
    // the rest.
    if (video_) return;
    std::string error;
    video_ = platform::OffscreenVideo::Open(MakeArtDir().string(), error);
    ASSERT_TRUE(video_) << error;
  }
  void Draw() { video_->Draw(scene, persistent); }
  SDL_Color Pixel(int x, int y) { return PixelAt(video_->Canvas(), x, y); }
  SDL_Surface* Canvas() { return video_->Canvas(); }
  // The canvas's own background where nothing is drawn.
  static constexpr uint32_t kBackground = 0x0F1522;

  // Declared before the scenes that receive its address, so it is built first and destroyed last.
  engine::Game game;
  engine::Scene scene{"Test", 0, &game};
  engine::Scene persistent{"Keep", -1, &game};
  static inline std::unique_ptr<platform::OffscreenVideo> video_;
};

}  // namespace videotest
