#pragma once
#include <string>

#include "platform/sound/RecipeContext.h"

namespace platform {
namespace sound {

// A layer: one voice sounding for a length in seconds, perhaps struck again and
// again, or held through a whole loop. Adds its events to the context's recipe.
void ReadLayer(const Json& raw, const std::string& where, RecipeContext& ctx);

}  // namespace sound
}  // namespace platform
