#pragma once
#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/SoundSynth.h"

// The checked form of a recipe: what the reader makes of the book and the
// renderer plays. Every value here has passed the reader's range checks.
namespace platform {
namespace sound {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr double kMaxSeconds = 30.0;
// Shorter ramps than these are heard as clicks, so every note gets at least them.
constexpr float kMinAttack = 0.0015f;
constexpr float kMinDecay = 0.005f;
constexpr float kMinRelease = 0.005f;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };

struct Envelope {
  float attack = 0.002f, decay = 0.1f, sustain = 1.0f, release = 0.05f;
};

struct FilterSpec {
  FilterType type = FilterType::None;
  float cutoff = 1000.0f, to = 0.0f, sweep = 0.0f, q = 0.707f, lfoRate = 0.0f, lfoDepth = 0.0f;
};

struct Partial {
  float ratio = 1.0f, gain = 1.0f;
};

struct Voice {
  Wave wave = Wave::Sine;
  float freq = 0.0f;   // 0 for white noise, or when the notes give the pitch
  float to = 0.0f;     // pitch sweep target, 0 = none
  float sweep = 0.0f;  // sweep time, 0 = the note's length
  float duty = 0.5f;
  float gain = 1.0f;
  float vibratoRate = 0.0f, vibratoDepth = 0.0f;  // depth in semitones
  float tremoloRate = 0.0f, tremoloDepth = 0.0f;  // depth 0..1
  Envelope env;
  FilterSpec filter;
  std::vector<Partial> partials{Partial{}};
};

struct Echo {
  float time = 0.0f, feedback = 0.0f, mix = 0.0f;
};

struct SynthEvent {
  int voice = 0;
  double start = 0.0;  // seconds
  double gate = 0.0;   // seconds the note is held before its release
  float freq = 0.0f;
  float velocity = 1.0f;
  bool hold = false;   // sounds through the whole loop
  uint32_t seed = 1;
};

// A stage of a note lasts at least one sample, however short it is asked to be.
inline int64_t SampleCount(double seconds) { return std::max<int64_t>(1, int64_t(seconds * kRate)); }

}  // namespace sound

struct SynthRecipe {
  bool loop = false;
  double loopLength = 0.0;
  float peak = 0.9f;
  sound::Echo echo;
  std::vector<sound::Voice> voices;
  std::vector<sound::SynthEvent> events;
};

namespace sound {

// When a note has died away: its start, its gate, then its voice's release.
inline double EventEnd(const SynthRecipe& r, const SynthEvent& e) {
  return e.start + e.gate + std::max(r.voices[e.voice].env.release, kMinRelease);
}

}  // namespace sound
}  // namespace platform
