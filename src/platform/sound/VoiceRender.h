#pragma once
#include <cstdint>

#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// Renders one event of a voice into dst, adding to what is there: pitch ->
// oscillator -> filter -> envelope, held for gate samples of total. Returns how
// many samples it wrote; a note that has decayed to nothing stops early.
int64_t RenderVoice(const Voice& v, const SynthEvent& e, int64_t gate, int64_t total, float* dst);

// Adds a layer held through a loop of loopN samples to out, so that the loop's
// end runs seamlessly into its start.
void RenderHeld(const Voice& voice, SynthEvent e, int64_t loopN, float* out);

}  // namespace sound
}  // namespace platform
