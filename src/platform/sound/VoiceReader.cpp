/*
 * Reads the sound-making keys that layers and tracks share into a Voice, giving each number its
 * default and range and reporting faults through the Fields. ReadVoice runs straight through and
 * returns a filled Voice even after a fault, so the caller has to look at the Problem before using
 * it. Finish is left to the caller too, which may read more keys from the same Fields.
 */
#include "platform/sound/VoiceReader.h"

#include "platform/sound/NameTable.h"

namespace platform {
namespace sound {
namespace {

const std::pair<const char*, Wave> kWaves[] = {
    {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
    {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};

const std::pair<const char*, FilterType> kFilterTypes[] = {
    {"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}};

// Keys left out keep the Envelope's defaults. A release of 0 is accepted here, and EventEnd still
// counts kMinRelease for it.
void ReadEnvelope(Fields& f, Envelope& e) {
  e.attack = f.Number("attack", e.attack, 0, 10);
  e.decay = f.Number("decay", e.decay, 0, 10);
  e.sustain = f.Number("sustain", e.sustain, 0, 1);
  e.release = f.Number("release", e.release, 0, 10);
}

void ReadFilter(Fields& f, FilterSpec& s) {
  const std::string type = f.Text("type");
  if (!FindByName(kFilterTypes, type, s.type))
    f.Fault("type", "unknown filter \"" + type + "\" (" + Names(kFilterTypes) + ")");
  if (!f.Has("cutoff")) f.Fault("cutoff", "is required");
  s.cutoff = f.Number("cutoff", s.cutoff, 10, 20000);
  s.to = f.Number("to", 0, 10, 20000);
  s.sweep = f.Number("sweep", 0, 0, kMaxSeconds);
  s.q = f.Number("q", s.q, 0.3f, 20);
  s.lfoRate = f.Number("lfoRate", 0, 0, 40);
  s.lfoDepth = f.Number("lfoDepth", 0, 0, 6);
}

// One bad entry discards the whole list. The result is then a single default partial, so the Voice
// is not left without one.
std::vector<Partial> ReadPartials(const Json& list, Fields& f) {
  std::vector<Partial> out;
  for (const Json& item : list) {
    // The size is tested before the elements are touched, and the floats below are taken only from
    // a real pair. [2, 0.5] passes, while [40, 1] is a pair but fails the ratio limit of 32.
    const bool pair = item.is_array() && item.size() == 2 && item[0].is_number() && item[1].is_number();
    const float ratio = pair ? item[0].get<float>() : 0.0f;
    const float gain = pair ? item[1].get<float>() : 0.0f;
    if (!pair || ratio < 0.01f || ratio > 32.0f || gain < 0.0f || gain > 4.0f) {
      f.Fault("partials", "each entry must be [ratio 0.01..32, gain 0..4]");
      return {Partial{}};
    }
    out.push_back({ratio, gain});
  }
  if (out.empty()) f.Fault("partials", "must not be empty");
  return out.empty() ? std::vector<Partial>{Partial{}} : out;
}

void ReadModulation(Fields& f, const char* key, float maxRate, float maxDepth, float& rate, float& depth) {
  f.Nested(key, [&](Fields& m) {
    rate = m.Number("rate", 0, 0, maxRate);
    depth = m.Number("depth", 0, 0, maxDepth);
  });
}

void ReadWave(Fields& f, Wave& w) {
  const std::string wave = f.Text("wave");
  if (wave.empty()) f.Fault("wave", "is required");
  else if (!FindByName(kWaves, wave, w)) f.Fault("wave", "unknown wave \"" + wave + "\" (" + Names(kWaves) + ")");
}

}  // namespace

Voice ReadVoice(Fields& f) {
  Voice v;
  ReadWave(f, v.wave);
  v.freq = f.Number("freq", 0, 0, 20000);
  v.to = f.Number("to", 0, 1, 20000);
  v.sweep = f.Number("sweep", 0, 0, kMaxSeconds);
  v.duty = f.Number("duty", v.duty, 0.05f, 0.95f);
  v.gain = f.Number("gain", v.gain, 0, 4);
  ReadModulation(f, "vibrato", 40, 12, v.vibratoRate, v.vibratoDepth);
  ReadModulation(f, "tremolo", 100, 1, v.tremoloRate, v.tremoloDepth);
  f.Nested("env", [&](Fields& e) { ReadEnvelope(e, v.env); });
  f.Nested("filter", [&](Fields& s) { ReadFilter(s, v.filter); });
  if (const Json* o = f.Array("partials")) v.partials = ReadPartials(*o, f);
  // Tests the key rather than v.partials, which holds a default entry even when none was given.
  if (v.wave == Wave::Noise && f.Has("partials")) f.Fault("partials", "noise has no partials");
  return v;
}

}  // namespace sound
}  // namespace platform
