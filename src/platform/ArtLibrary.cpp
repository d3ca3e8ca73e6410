#include "platform/ArtLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/ArtTemplate.h"
#include "platform/Log.h"

namespace platform {

namespace {

constexpr int kPlaceholderSize = 64;
constexpr int kMaxRasterSide = 4096;

bool ReadFile(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream buffer;
  buffer << in.rdbuf();
  out = buffer.str();
  return bool(in) || in.eof();
}

// Splits "hair@7" into "hair" and 7; a name without a numeric suffix has grade -1.
std::pair<std::string, int> SplitGrade(const std::string& sprite) {
  const size_t at = sprite.rfind('@');
  if (at == std::string::npos || at + 1 >= sprite.size() || sprite.size() - at > 4) return {sprite, -1};
  for (size_t i = at + 1; i < sprite.size(); ++i)
    if (!std::isdigit(static_cast<unsigned char>(sprite[i]))) return {sprite, -1};
  return {sprite.substr(0, at), std::stoi(sprite.substr(at + 1))};
}

// Collects name -> file pairs from the manifest, whatever grouping it uses: an entry is
// an object with a "file" (named by its "name" or by its key, and by its "sprite" alias)
// or a plain "key": "x.svg".
void CollectEntries(const nlohmann::json& node, const std::string& key, std::map<std::string, std::string>& out) {
  if (node.is_string()) {
    const std::string file = node.get<std::string>();
    if (!key.empty() && file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0) out[key] = file;
    return;
  }
  if (node.is_object() && node.contains("file") && node["file"].is_string()) {
    const std::string file = node["file"].get<std::string>();
    const std::string name = node.contains("name") && node["name"].is_string() ? node["name"].get<std::string>() : key;
    if (!name.empty()) out[name] = file;
    // The name the game's scenes use for it ("BtnBlue"), where it differs.
    if (node.contains("sprite") && node["sprite"].is_string()) out[node["sprite"].get<std::string>()] = file;
    return;
  }
  if (node.is_object())
    for (auto it = node.begin(); it != node.end(); ++it) CollectEntries(it.value(), it.key(), out);
  else if (node.is_array())
    for (const auto& item : node) CollectEntries(item, "", out);
}

SDL_Surface* ToArgb(SDL_Surface* s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  return converted;
}

}  // namespace

ArtLibrary::ArtLibrary(std::string artDir) : dir_(std::move(artDir)) { ReadManifest(); }

ArtLibrary::~ArtLibrary() {
  for (auto& [key, raster] : rasters_) SDL_FreeSurface(raster.surface);
}

void ArtLibrary::ReadManifest() {
  const std::string path = dir_ + "/manifest.json";
  std::string text;
  if (!ReadFile(path, text)) {
    LogWarningOnce("art manifest", "art: no manifest at " + path + "; sprites are looked up as <name>.svg");
    return;
  }
  const nlohmann::json manifest = nlohmann::json::parse(text, nullptr, false);
  if (manifest.is_discarded()) {
    LogWarningOnce("art manifest", "art: " + path + " is not valid JSON; sprites are looked up as <name>.svg");
    return;
  }
  CollectEntries(manifest, "", files_);
}

std::string ArtLibrary::FileOf(const std::string& sprite) const {
  const std::string base = SplitGrade(sprite).first;
  if (auto it = files_.find(base); it != files_.end()) return it->second;
  std::error_code ec;
  if (std::filesystem::is_regular_file(dir_ + "/" + base + ".svg", ec)) return base + ".svg";
  return "";
}

float ArtLibrary::ScaleBucket(float wanted) {
  if (!(wanted > 0.0f) || !std::isfinite(wanted)) return 1.0f;
  // Up to about a fifth of upscaling is accepted before the next raster is made.
  const int exponent = std::clamp(int(std::ceil(std::log2(wanted) - 0.25f)), -3, 3);
  return std::ldexp(1.0f, exponent);
}

const ArtLibrary::Raster& ArtLibrary::Get(const std::string& sprite, float scale) {
  auto key = std::make_pair(sprite, ScaleBucket(scale));
  if (key.second > 1.0f) {
    // Magnified art stops at a texture size every renderer takes.
    const auto [w, h] = NativeSize(sprite);
    while (key.second > 1.0f && float(std::max(w, h)) * key.second > float(kMaxRasterSide)) key.second *= 0.5f;
  }
  if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;
  return rasters_[key] = Load(sprite, key.second);
}

std::pair<int, int> ArtLibrary::NativeSize(const std::string& sprite) {
  if (auto it = nativeSizes_.find(sprite); it != nativeSizes_.end()) return it->second;
  const Raster& r = Get(sprite, 1.0f);
  return {r.nativeW, r.nativeH};
}

ArtLibrary::Raster ArtLibrary::Load(const std::string& sprite, float scale) {
  const auto [base, grade] = SplitGrade(sprite);
  const std::string file = FileOf(sprite);
  if (file.empty()) return Placeholder(sprite, "no such sprite in " + dir_ + "/manifest.json", scale);
  std::string svg;
  if (!ReadFile(dir_ + "/" + file, svg)) return Placeholder(sprite, "cannot read " + dir_ + "/" + file, scale);
  if (grade >= 0) {
    try {
      svg = InstantiateGradeSvg(svg, grade);
    } catch (const std::exception& e) {
      return Placeholder(sprite, std::string("grade look failed: ") + e.what(), scale);
    }
  }

  auto rasterise = [&](int w, int h) {
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
    SDL_Surface* s = w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw);
    SDL_RWclose(rw);
    return ToArgb(s);
  };
  ++rasterisations_;
  SDL_Surface* native = nullptr;
  auto known = nativeSizes_.find(sprite);
  if (known == nativeSizes_.end()) {
    native = rasterise(0, 0);
    if (!native || native->w <= 0 || native->h <= 0) {
      if (native) SDL_FreeSurface(native);
      return Placeholder(sprite, file + " does not parse as SVG: " + IMG_GetError(), scale);
    }
    known = nativeSizes_.emplace(sprite, std::make_pair(native->w, native->h)).first;
  }
  const auto [nw, nh] = known->second;
  Raster raster{nullptr, scale, nw, nh, false};
  if (scale == 1.0f) {
    raster.surface = native ? native : rasterise(0, 0);
    return raster.surface ? raster : Placeholder(sprite, file + " failed to rasterise", scale);
  }
  if (native) SDL_FreeSurface(native);
  raster.surface = rasterise(std::max(1, int(std::lround(nw * scale))), std::max(1, int(std::lround(nh * scale))));
  return raster.surface ? raster : Placeholder(sprite, file + " failed to rasterise", scale);
}

ArtLibrary::Raster ArtLibrary::Placeholder(const std::string& sprite, const std::string& reason, float scale) {
  LogWarningOnce("art " + sprite, "art: sprite \"" + sprite + "\": " + reason + " (drawn as a magenta box)");
  auto known = nativeSizes_.find(sprite);
  const auto [nw, nh] = known != nativeSizes_.end() ? known->second : std::make_pair(kPlaceholderSize, kPlaceholderSize);
  if (known == nativeSizes_.end()) nativeSizes_[sprite] = {nw, nh};
  const int w = std::max(1, int(std::lround(nw * scale))), h = std::max(1, int(std::lround(nh * scale)));
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return {nullptr, scale, nw, nh, true};
  // A dark frame keeps the box readable on a magenta-ish background too.
  SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 0x40, 0x00, 0x40, 0xFF));
  const int border = std::max(1, std::min(w, h) / 16);
  SDL_Rect inner{border, border, w - 2 * border, h - 2 * border};
  SDL_FillRect(s, &inner, SDL_MapRGBA(s->format, 0xFF, 0x00, 0xFF, 0xFF));
  return {s, scale, nw, nh, true};
}

}  // namespace platform
