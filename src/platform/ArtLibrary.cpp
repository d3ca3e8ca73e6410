#include "platform/ArtLibrary.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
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

SurfacePtr ToArgb(SurfacePtr s) {
  if (!s || s->format->format == SDL_PIXELFORMAT_ARGB8888) return s;
  return SurfacePtr(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_ARGB8888, 0));
}

// Raster scales go in quarter octaves from 1/8 to 8: a raster is never more than a fifth
// larger than it is drawn (about 1.4 times the pixels), and a drawing that grows for a
// moment makes one raster for every fifth of growth.
constexpr int kStepsPerOctave = 4;
constexpr int kMaxStep = 3 * kStepsPerOctave;

int StepOf(float wanted) {
  if (!(wanted > 0.0f) || !std::isfinite(wanted)) return 0;
  // A few percent of upscaling is accepted so a size a hair above a step shares its raster.
  return std::clamp(int(std::ceil(std::log2(wanted) * kStepsPerOctave - 0.25f)), -kMaxStep, kMaxStep);
}

float ScaleOfStep(int step) { return std::exp2(float(step) / kStepsPerOctave); }

// The drawing at its own size (w = 0) or fitted to w x h.
SurfacePtr Rasterise(const std::string& svg, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
  SurfacePtr s(w > 0 ? IMG_LoadSizedSVG_RW(rw, w, h) : IMG_LoadSVG_RW(rw));
  SDL_RWclose(rw);
  s = ToArgb(std::move(s));
  if (s && (s->w <= 0 || s->h <= 0)) s.reset();
  return s;
}

// Where the root element starts, past an XML declaration and comments; npos when
// something else (a doctype, stray text) comes first.
size_t RootStart(const std::string& svg) {
  size_t i = 0;
  for (;;) {
    while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    if (svg.compare(i, 4, "<!--") == 0) i = svg.find("-->", i);
    else if (svg.compare(i, 5, "<?xml") == 0) i = svg.find("?>", i);
    else return i < svg.size() && svg[i] == '<' ? i : std::string::npos;
    if (i == std::string::npos) return i;
    i += svg[i] == '-' ? 3 : 2;
  }
}

bool WholePixels(std::string value, int& out) {
  if (value.size() > 2 && value.compare(value.size() - 2, 2, "px") == 0) value.resize(value.size() - 2);
  if (value.empty() || value.size() > 5) return false;
  for (char c : value)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  out = std::stoi(value);
  return out > 0;
}

}  // namespace

bool PlainSvgSize(const std::string& svg, int& w, int& h) {
  const size_t root = RootStart(svg);
  // A nested <svg> would set the size again; those are left to the rasteriser.
  if (root == std::string::npos || svg.compare(root, 4, "<svg") != 0 || svg.find("<svg", root + 4) != std::string::npos)
    return false;
  std::string width, height;
  size_t i = root + 4;
  for (;;) {
    const size_t nameStart = i;
    while (i < svg.size() && std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    if (i >= svg.size()) return false;
    if (svg[i] == '>' || svg[i] == '/') break;
    if (i == nameStart) return false;  // attributes are separated by spaces
    const size_t name = i;
    while (i < svg.size() && svg[i] != '=' && svg[i] != '>' && !std::isspace(static_cast<unsigned char>(svg[i]))) ++i;
    const std::string key = svg.substr(name, i - name);
    if (i + 1 >= svg.size() || svg[i] != '=' || (svg[i + 1] != '"' && svg[i + 1] != '\'')) return false;
    const char quote = svg[i + 1];
    const size_t end = svg.find(quote, i + 2);
    if (end == std::string::npos) return false;
    const std::string value = svg.substr(i + 2, end - i - 2);
    if (key == "width") width = value;
    if (key == "height") height = value;
    i = end + 1;
  }
  return WholePixels(width, w) && WholePixels(height, h);
}

ArtLibrary::ArtLibrary(std::string artDir) : dir_(std::move(artDir)) { ReadManifest(); }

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

float ArtLibrary::ScaleBucket(float wanted) { return ScaleOfStep(StepOf(wanted)); }

std::string ArtLibrary::SvgOf(const std::string& sprite, std::string& fault) const {
  const int grade = SplitGrade(sprite).second;
  const std::string file = FileOf(sprite);
  if (file.empty()) {
    fault = "no such sprite in " + dir_ + "/manifest.json";
    return "";
  }
  std::string svg;
  if (!ReadFile(dir_ + "/" + file, svg)) {
    fault = "cannot read " + dir_ + "/" + file;
    return "";
  }
  if (grade < 0) return svg;
  try {
    return InstantiateGradeSvg(svg, grade);
  } catch (const std::exception& e) {
    fault = std::string("grade look failed: ") + e.what();
    return "";
  }
}

ArtLibrary::Drawing ArtLibrary::Describe(const std::string& sprite) {
  Drawing d;
  const std::string svg = SvgOf(sprite, d.fault);
  if (d.fault.empty() && !PlainSvgSize(svg, d.w, d.h)) {
    // Only the rasteriser knows this drawing's size; the probe is not kept, as the
    // drawing may never be shown at its own size.
    ++rasterisations_;
    if (const SurfacePtr probe = Rasterise(svg, 0, 0)) {
      d.w = probe->w;
      d.h = probe->h;
    } else {
      d.fault = FileOf(sprite) + " does not parse as SVG: " + IMG_GetError();
    }
  }
  if (!d.fault.empty()) {
    d.w = d.h = kPlaceholderSize;
    d.look = std::hash<std::string>{}("placeholder\n" + sprite);
  } else {
    d.look = std::hash<std::string>{}(svg);
  }
  return d;
}

const ArtLibrary::Drawing& ArtLibrary::DrawingOf(const std::string& sprite) {
  if (auto it = drawings_.find(sprite); it != drawings_.end()) return it->second;
  return drawings_[sprite] = Describe(sprite);
}

uint64_t ArtLibrary::LookOf(const std::string& sprite) { return DrawingOf(sprite).look; }

std::pair<int, int> ArtLibrary::NativeSize(const std::string& sprite) {
  const Drawing& d = DrawingOf(sprite);
  return {d.w, d.h};
}

float ArtLibrary::RasterScale(const std::string& sprite, float wanted) {
  int step = StepOf(wanted);
  if (step <= 0) return ScaleOfStep(step);
  // Magnified art stops at a texture size every renderer takes.
  const Drawing& d = DrawingOf(sprite);
  while (step > 0 && float(std::max(d.w, d.h)) * ScaleOfStep(step) > float(kMaxRasterSide)) --step;
  return ScaleOfStep(step);
}

const ArtLibrary::Raster& ArtLibrary::Get(const std::string& sprite, float scale) {
  const Drawing& drawing = DrawingOf(sprite);
  const auto key = std::make_pair(drawing.look, RasterScale(sprite, scale));
  if (auto it = rasters_.find(key); it != rasters_.end()) return it->second;
  return rasters_[key] = Load(sprite, drawing, key.second);
}

void ArtLibrary::Release(const std::string& sprite, float rasterScale) {
  const auto it = rasters_.find(std::make_pair(LookOf(sprite), rasterScale));
  if (it != rasters_.end()) rasters_.erase(it);
}

ArtLibrary::Raster ArtLibrary::Load(const std::string& sprite, const Drawing& drawing, float scale) {
  if (!drawing.fault.empty()) return Placeholder(sprite, drawing.fault, drawing, scale);
  std::string fault;
  const std::string svg = SvgOf(sprite, fault);
  if (!fault.empty()) return Placeholder(sprite, fault, drawing, scale);
  ++rasterisations_;
  SurfacePtr s = scale == 1.0f ? Rasterise(svg, 0, 0)
                               : Rasterise(svg, std::max(1, int(std::lround(float(drawing.w) * scale))),
                                           std::max(1, int(std::lround(float(drawing.h) * scale))));
  if (!s) return Placeholder(sprite, FileOf(sprite) + " does not parse as SVG: " + IMG_GetError(), drawing, scale);
  return {std::move(s), scale, drawing.w, drawing.h, false};
}

ArtLibrary::Raster ArtLibrary::Placeholder(const std::string& sprite, const std::string& reason, const Drawing& drawing,
                                           float scale) {
  LogWarningOnce("art " + sprite, "art: sprite \"" + sprite + "\": " + reason + " (drawn as a magenta box)");
  const int nw = drawing.w, nh = drawing.h;
  const int w = std::max(1, int(std::lround(float(nw) * scale))), h = std::max(1, int(std::lround(float(nh) * scale)));
  SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!s) return {nullptr, scale, nw, nh, true};
  // A dark frame keeps the box readable on a magenta-ish background too.
  SDL_FillRect(s.get(), nullptr, SDL_MapRGBA(s->format, 0x40, 0x00, 0x40, 0xFF));
  const int border = std::max(1, std::min(w, h) / 16);
  SDL_Rect inner{border, border, w - 2 * border, h - 2 * border};
  SDL_FillRect(s.get(), &inner, SDL_MapRGBA(s->format, 0xFF, 0x00, 0xFF, 0xFF));
  return {std::move(s), scale, nw, nh, true};
}

}  // namespace platform
