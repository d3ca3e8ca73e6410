#pragma once
#include <cstdint>
#include <vector>

#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// The whole clip of a recipe: every note mixed, the echo added, and the result
// scaled so that its loudest sample sits at the recipe's peak level.
std::vector<int16_t> RenderClip(const SynthRecipe& r);

}  // namespace sound
}  // namespace platform
