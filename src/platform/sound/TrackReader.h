#pragma once
#include <string>

#include "platform/sound/RecipeContext.h"

namespace platform {
namespace sound {

// A track: one voice playing a melody line or a step grid at the recipe's
// tempo. Adds a note event for every note it strikes to the context's recipe.
void ReadTrack(const Json& raw, const std::string& where, RecipeContext& ctx);

}  // namespace sound
}  // namespace platform
