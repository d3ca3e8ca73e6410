/*
 * Renders a note on its first request and returns the stored samples by reference, which stays
 * valid as the map grows.
 */
#include "platform/sound/NoteCache.h"

#include "platform/sound/EnvelopeRun.h"
#include "platform/sound/VoiceRender.h"

namespace platform {
namespace sound {

const std::vector<float>& NoteCache::Get(const Voice& v, const SynthEvent& e, int64_t gate) {
  const Key key{e.voice, e.freq, gate};
  auto it = notes_.find(key);
  if (it != notes_.end()) return it->second;
  SynthEvent unit = e;
  // Velocity is not part of the key, so the stored note must not depend on it.
  unit.velocity = 1.0f;
  std::vector<float> buf(size_t(gate + EnvelopeRun::ReleaseSamples(v.env)), 0.0f);
  buf.resize(size_t(RenderVoice(v, unit, gate, int64_t(buf.size()), buf.data())));
  return notes_.emplace(key, std::move(buf)).first->second;
}

}  // namespace sound
}  // namespace platform
