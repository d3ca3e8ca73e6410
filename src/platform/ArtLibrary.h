#pragma once
#include <map>
#include <memory>
#include <string>
#include <utility>

struct SDL_Surface;

namespace platform {

// The game's vector art by sprite name. assets/art/manifest.json names the file of
// every sprite; a name "hair@7" is the grade template "hair" drawn in grade 7's look.
// Files are rasterised on first use, at the scale asked for (rounded to a power of
// two so a sprite has few rasters), and kept. A sprite that is missing or does not
// parse is logged once and drawn as a magenta box, so a fault shows without stopping
// the game.
class ArtLibrary {
public:
  struct Raster {
    SDL_Surface* surface = nullptr;  // null only when even the placeholder could not be made
    float scale = 1.0f;              // raster pixels per native pixel
    int nativeW = 0, nativeH = 0;    // the drawing's own size in pixels
    bool placeholder = false;
  };

  explicit ArtLibrary(std::string artDir);
  ~ArtLibrary();
  ArtLibrary(const ArtLibrary&) = delete;
  ArtLibrary& operator=(const ArtLibrary&) = delete;

  // The sprite rasterised near the given scale.
  const Raster& Get(const std::string& sprite, float scale = 1.0f);
  // The drawing's own size (rasterises it at 1x once when not known yet).
  std::pair<int, int> NativeSize(const std::string& sprite);
  // The file a sprite name resolves to (the grade suffix removed), or "" when unknown.
  std::string FileOf(const std::string& sprite) const;
  // Scales are rounded to these so sizes that differ a little share one raster.
  static float ScaleBucket(float wanted);

  const std::string& Dir() const { return dir_; }
  size_t Rasterisations() const { return rasterisations_; }

private:
  Raster Load(const std::string& sprite, float scale);
  Raster Placeholder(const std::string& sprite, const std::string& reason, float scale);
  void ReadManifest();

  std::string dir_;
  std::map<std::string, std::string> files_;  // sprite name -> file below dir_
  std::map<std::pair<std::string, float>, Raster> rasters_;
  std::map<std::string, std::pair<int, int>> nativeSizes_;
  size_t rasterisations_ = 0;
};

}  // namespace platform
