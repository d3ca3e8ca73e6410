#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "platform/SdlHandles.h"

struct SDL_Surface;

namespace platform {

// The drawing's pixel size written on an SVG's root element, when it is written as
// plain whole pixels (width="300" or "300px") so the rasteriser makes exactly that of it.
// False for anything else (units, fractions, a viewBox alone): only rasterising tells.
bool PlainSvgSize(const std::string& svg, int& w, int& h);

// The game's vector art by sprite name. assets/art/manifest.json names the file of
// every sprite; a name "hair@7" is the grade template "hair" drawn in grade 7's look.
// Files are rasterised on demand, at the scale asked for (rounded up to a quarter
// octave so a sprite has few rasters), and kept until released: a renderer that has
// copied the pixels into a texture releases them, so big art is not held twice. A sprite
// that is missing or does not parse is logged once and drawn as a magenta box, so a
// fault shows without stopping the game.
class ArtLibrary {
public:
  struct Raster {
    SurfacePtr surface;              // null only when even the placeholder could not be made
    float scale = 1.0f;              // raster pixels per native pixel
    int nativeW = 0, nativeH = 0;    // the drawing's own size in pixels
    bool placeholder = false;
  };

  explicit ArtLibrary(std::string artDir);
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  // The sprite rasterised near the given scale; the reference holds until it is released.
  const Raster& Get(const std::string& sprite, float scale = 1.0f);
  // The raster scale Get picks for a wanted scale, without rasterising.
  float RasterScale(const std::string& sprite, float wanted);
  // Frees the pixels of that raster; a later Get rasterises it again.
  void Release(const std::string& sprite, float rasterScale);
  // Sprites that come out as the same drawing (a template without an emblem in two
  // grades of one colour) have the same look, and so share rasters.
  uint64_t LookOf(const std::string& sprite);
  // The drawing's own size.
  std::pair<int, int> NativeSize(const std::string& sprite);
  // The file a sprite name resolves to (the grade suffix removed), or "" when unknown.
  std::string FileOf(const std::string& sprite) const;
  // Scales are rounded to these so sizes that differ a little share one raster.
  static float ScaleBucket(float wanted);

  const std::string& Dir() const { return dir_; }
  size_t Rasterisations() const { return rasterisations_; }
  size_t RastersHeld() const { return rasters_.size(); }

private:
  // What is known of a sprite before any raster of it is made.
  struct Drawing {
    uint64_t look = 0;
    int w = 0, h = 0;
    std::string fault;  // why it is drawn as a placeholder; empty when it draws
  };

  const Drawing& DrawingOf(const std::string& sprite);
  Drawing Describe(const std::string& sprite);
  // The sprite's SVG text in its grade's look, or "" with the fault told.
  std::string SvgOf(const std::string& sprite, std::string& fault) const;
  Raster Load(const std::string& sprite, const Drawing& drawing, float scale);
  Raster Placeholder(const std::string& sprite, const std::string& reason, const Drawing& drawing, float scale);
  void ReadManifest();

  std::string dir_;
  std::map<std::string, std::string> files_;  // sprite name -> file below dir_
  std::map<std::string, Drawing> drawings_;
  std::map<std::pair<uint64_t, float>, Raster> rasters_;  // by look and scale
  size_t rasterisations_ = 0;
};

}  // namespace platform
