/*
 * Passes each SDL pixel object to the SDL call that frees it.
 */
#include "platform/SdlHandles.h"

#include <SDL2/SDL.h>

namespace platform {

void SdlFree::operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
void SdlFree::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

}  // namespace platform
