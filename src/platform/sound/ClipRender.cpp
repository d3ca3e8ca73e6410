#include "platform/sound/ClipRender.h"

#include <algorithm>
#include <cmath>

#include "platform/sound/EchoEffect.h"
#include "platform/sound/NoteCache.h"
#include "platform/sound/VoiceRender.h"

namespace platform {
namespace sound {
namespace {

// Adds a note at a position; in a loop, whatever rings past the end belongs
// to the start of the next time round.
void MixNote(const std::vector<float>& note, float velocity, size_t start, std::vector<float>& out) {
  size_t from = 0, at = start % out.size();
  while (from < note.size()) {
    const size_t n = std::min(note.size() - from, out.size() - at);
    float* dst = out.data() + at;
    const float* src = note.data() + from;
    for (size_t i = 0; i < n; ++i) dst[i] += src[i] * velocity;
    from += n;
    at = 0;
  }
}

// out is the loop itself, or for a single shot long enough for every note.
void RenderEvents(const SynthRecipe& r, std::vector<float>& out) {
  NoteCache cache;
  for (const SynthEvent& e : r.events) {
    const Voice& v = r.voices[e.voice];
    if (e.hold) { RenderHeld(v, e, int64_t(out.size()), out.data()); continue; }
    const int64_t start = int64_t(std::llround(e.start * kRate));
    const int64_t gate = std::max<int64_t>(1, int64_t(std::llround(e.gate * kRate)));
    MixNote(cache.Get(v, e, gate), e.velocity, size_t(start), out);
  }
}

int64_t MixLength(const SynthRecipe& r) {
  double end = 0.0;
  for (const SynthEvent& e : r.events)
    if (!e.hold) end = std::max(end, EventEnd(r, e));
  return int64_t(std::ceil(end * kRate)) + 4;  // room for the rounding of start, gate and release
}

std::vector<float> RenderLoop(const SynthRecipe& r) {
  const int64_t loopN = std::max<int64_t>(1, std::llround(r.loopLength * kRate));
  std::vector<float> out(size_t(loopN), 0.0f);
  RenderEvents(r, out);
  ApplyEcho(r.echo, true, out);
  return out;
}

// A single shot ends on a short fade, so a cut-off tail does not click.
void FadeOutEnd(std::vector<float>& mix) {
  const size_t fade = std::min<size_t>(mix.size(), size_t(0.005 * kRate));
  for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= float(i) / float(fade);
}

std::vector<float> RenderOnce(const SynthRecipe& r) {
  std::vector<float> mix(size_t(MixLength(r) + EchoTail(r.echo)), 0.0f);
  RenderEvents(r, mix);
  ApplyEcho(r.echo, false, mix);
  FadeOutEnd(mix);
  return mix;
}

float PeakOf(const std::vector<float>& mix) {
  float lanes[4] = {0, 0, 0, 0};  // four running maxima, so the scan is not one long chain
  size_t i = 0;
  for (; i + 4 <= mix.size(); i += 4)
    for (int k = 0; k < 4; ++k) lanes[k] = std::max(lanes[k], std::fabs(mix[i + k]));
  for (; i < mix.size(); ++i) lanes[0] = std::max(lanes[0], std::fabs(mix[i]));
  return std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
}

std::vector<int16_t> Normalised(const std::vector<float>& mix, float peakLevel) {
  const float peak = PeakOf(mix);
  const float scale = peak > 1e-9f ? peakLevel / peak * 32767.0f : 0.0f;
  // Scaled to the peak, every sample lies within the peak level: no clamp needed.
  std::vector<int16_t> out(mix.size());
  for (size_t j = 0; j < mix.size(); ++j)
    out[j] = int16_t(int32_t(mix[j] * scale + 32768.5f) - 32768);  // nearest; the sum is never negative
  return out;
}

}  // namespace

std::vector<int16_t> RenderClip(const SynthRecipe& r) {
  return Normalised(r.loop ? RenderLoop(r) : RenderOnce(r), r.peak);
}

}  // namespace sound
}  // namespace platform
