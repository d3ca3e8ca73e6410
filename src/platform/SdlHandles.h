#pragma once
#include <memory>

struct SDL_Surface;
struct SDL_Texture;

namespace platform {

// Owning handles for SDL's pixel objects, so no path forgets to free one.
struct SdlFree {
  void operator()(SDL_Surface* surface) const;
  void operator()(SDL_Texture* texture) const;
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SdlFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, SdlFree>;

}  // namespace platform
