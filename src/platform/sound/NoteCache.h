#pragma once
#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// Music strikes the same note of the same voice again and again (bass lines,
// chord stabs, every drum hit), so each distinct note is rendered once and
// mixed in as often as it is played, scaled by its velocity. Repeated noise
// hits therefore share one sample, as a drum machine's do.
class NoteCache {
public:
  // The note at full velocity, held for gate samples, up to the end of its release.
  const std::vector<float>& Get(const Voice& v, const SynthEvent& e, int64_t gate);

private:
  using Key = std::tuple<int, float, int64_t>;
  std::map<Key, std::vector<float>> notes_;
};

}  // namespace sound
}  // namespace platform
