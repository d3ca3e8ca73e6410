/*
 * Turns art files into surfaces whose pixels tests can read. A file is read as text, filled in for
 * a grade if it is a template, rasterised, and converted to one 32-bit layout that the pixel
 * helpers depend on. Failures come back as a null surface with the reason in the error string.
 */
#include "art/ArtFiles.h"

#include <SDL2/SDL_image.h>

#include <fstream>
#include <sstream>

#include "platform/ArtTemplate.h"

namespace arttest {

std::filesystem::path ArtDir() { return std::filesystem::path(STRIDE_ASSETS) / "art"; }

// A file that cannot be opened gives an empty string, which LoadArt reports as unreadable and
// which makes the JSON parser in LoadManifest throw.
std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

nlohmann::json LoadManifest() { return nlohmann::json::parse(ReadText(ArtDir() / "manifest.json")); }

Surface RasteriseSvg(const std::string& svg, std::string& error, int width, int height) {
  // The stream reads straight from the string's memory, so the string must live until the stream
  // is closed.
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* raw = width > 0 ? IMG_LoadSizedSVG_RW(rw, width, height) : IMG_LoadSVG_RW(rw);
  SDL_RWclose(rw);
  if (!raw) {
    error = IMG_GetError();
    return nullptr;
  }
  // Read pixels through one known layout whatever the loader produced.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) error = SDL_GetError();
  return Surface(rgba);
}

Surface LoadArt(const std::string& file, int grade, std::string& error) {
  std::string svg = ReadText(ArtDir() / file);
  if (svg.empty()) {
    error = "cannot read " + file;
    return nullptr;
  }
  if (platform::IsGradeTemplate(svg)) svg = platform::InstantiateGradeSvg(svg, grade);
  return RasteriseSvg(svg, error);
}

int AlphaAt(SDL_Surface* s, int x, int y) {
  if (x < 0 || y < 0 || x >= s->w || y >= s->h) return 0;
  const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
  Uint32 pixel;
  // Copying the four bytes avoids any alignment or aliasing demand on the pixel buffer.
  SDL_memcpy(&pixel, row + x * 4, 4);
  Uint8 r, g, b, a;
  SDL_GetRGBA(pixel, s->format, &r, &g, &b, &a);
  return a;
}

int OpaqueCount(SDL_Surface* s, int threshold) {
  int count = 0;
  for (int y = 0; y < s->h; ++y)
    for (int x = 0; x < s->w; ++x)
      if (AlphaAt(s, x, y) > threshold) ++count;
  return count;
}

Surface NewCanvas(int width, int height, Uint32 rgb) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  // The colour is packed as 0xRRGGBB: 0x3A4252 gives red 0x3A, green 0x42 and blue 0x52, and the
  // canvas starts fully opaque.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, Uint8(rgb >> 16), Uint8(rgb >> 8), Uint8(rgb), 255));
  return Surface(s);
}

}  // namespace arttest
