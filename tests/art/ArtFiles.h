#pragma once
#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

namespace arttest {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

std::filesystem::path ArtDir();
std::string ReadText(const std::filesystem::path& file);
nlohmann::json LoadManifest();

// Rasterises SVG text the way the game does; a null surface carries the
// loader's error in `error`. Zero sizes keep the document's own size.
Surface RasteriseSvg(const std::string& svg, std::string& error, int width = 0, int height = 0);

// Loads one manifest file, tinted for `grade` when it is a template.
Surface LoadArt(const std::string& file, int grade, std::string& error);

// Alpha (0..255) of one pixel of a 32-bit surface; 0 outside it.
int AlphaAt(SDL_Surface* s, int x, int y);
// Number of pixels whose alpha is above `threshold`.
int OpaqueCount(SDL_Surface* s, int threshold = 0);

Surface NewCanvas(int width, int height, Uint32 rgb);

}  // namespace arttest
