#pragma once
#include "platform/sound/Fields.h"
#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// The sound-making fields of a layer or track: wave, pitch, level, modulation,
// envelope, filter and partials. Whether a pitch is needed is up to the caller.
Voice ReadVoice(Fields& f);

}  // namespace sound
}  // namespace platform
