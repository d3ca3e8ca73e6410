/*
 * Turns one JSON layer into a voice and its timed events. ReadLayer merges in the named template,
 * reads the layer's and the voice's fields from the same object, then checks the combinations that
 * no single field shows. Strikes are added only while the recipe has no fault.
 */
#include "platform/sound/LayerReader.h"

#include <cmath>

#include "platform/sound/VoiceReader.h"

namespace platform {
namespace sound {
namespace {

// A layer struck count times, every seconds apart; each strike changes pitch
// and level by a step, and the gaps grow or shrink by accel.
struct LayerRepeat {
  int count = 1;
  float every = 0.1f, pitch = 0.0f, gain = 1.0f, accel = 1.0f;
};

LayerRepeat ReadRepeat(Fields& f) {
  LayerRepeat r;
  f.Nested("repeat", [&](Fields& m) {
    r.count = int(m.Number("count", 1, 1, 256));
    r.every = m.Number("every", r.every, 0.001f, float(kMaxSeconds));
    r.pitch = m.Number("pitch", 0, -24, 24);
    r.gain = m.Number("gain", 1, 0, 2);
    r.accel = m.Number("accel", 1, 0.1f, 4);
  });
  return r;
}

void CheckLayer(Fields& f, const Voice& v, bool hold, bool loop) {
  if (v.wave != Wave::Noise && v.freq <= 0) f.Fault("freq", "is required");
  if (hold && !loop) f.Fault("hold", "only a loop can hold a layer");
  // Has() is asked because the values read cannot tell an absent field from its fallback.
  if (hold && (f.Has("length") || f.Has("repeat")))
    f.Trouble().Note(f.Where(), "a held layer lasts the whole loop: no length or repeat");
  if (!hold && !f.Has("length")) f.Fault("length", "is required");
}

void AddStrikes(RecipeContext& ctx, const Voice& v, float start, float length, bool hold, const LayerRepeat& rep) {
  // All strikes share one voice index, so NoteCache can reuse a strike of equal pitch and gate.
  const int voice = ctx.AddVoice(v);
  double t = start, every = rep.every;
  for (int k = 0; k < rep.count; ++k) {
    // With pitch 12 and gain 0.5 the third strike (k = 2) has 4 times the frequency and a quarter
    // of the level.
    SynthEvent e{voice, t, length, v.freq * std::exp2(rep.pitch * float(k) / 12.0f), std::pow(rep.gain, float(k)), hold,
                 ctx.NextSeed()};
    ctx.recipe->events.push_back(e);
    t += every;
    // From start 0, every 0.1 and accel 0.5 strike at 0, 0.1, 0.15 and 0.175 seconds.
    every *= rep.accel;
  }
}

}  // namespace

void ReadLayer(const Json& raw, const std::string& where, RecipeContext& ctx) {
  // Fields keeps only a reference, so the merged object must outlive it.
  const Json obj = ctx.WithTemplate(raw, where);
  Fields f(obj, where, *ctx.problem);
  const float start = f.Number("start", 0, 0, float(kMaxSeconds));
  const bool hold = f.Flag("hold", false);
  const float length = f.Number("length", 0, 0.001f, float(kMaxSeconds));
  const LayerRepeat rep = ReadRepeat(f);
  const Voice v = ReadVoice(f);
  f.Finish();
  CheckLayer(f, v, hold, ctx.recipe->loop);
  if (!ctx.problem->Any()) AddStrikes(ctx, v, start, length, hold, rep);
}

}  // namespace sound
}  // namespace platform
