#pragma once
#include <cstdint>
#include <vector>

#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// How many samples a single shot needs past its last note for the echo to die away.
int64_t EchoTail(const Echo& echo);

// Mixes the echo into buf. A loop's echo wraps around, so its start hears its end.
void ApplyEcho(const Echo& echo, bool loop, std::vector<float>& buf);

}  // namespace sound
}  // namespace platform
