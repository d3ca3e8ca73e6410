// The sound recipe book (assets/sound/recipes.json): any book is read recipe by recipe, a
// faulty recipe is named and left out, and the first usable ones render to samples in range.
#include <cmath>
#include <string>

#include "FuzzCheck.h"
#include "platform/SoundSynth.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const platform::SoundSynth synth{std::string(fuzz::Text(data, size))};
  for (const std::string& error : synth.Errors()) fuzz::Require(!error.empty(), "an empty error");
  // Rendering is slow next to reading (up to 30 s of sound a clip), so only the first two.
  for (size_t i = 0; i < synth.ClipNames().size() && i < 2; ++i) {
    const platform::PcmClip clip = synth.Render(synth.ClipNames()[i]);
    fuzz::Require(clip.samples.size() <= size_t(31 * platform::SoundSynth::kSampleRate), "a clip past 30 s");
  }
  return 0;
}
