#include "platform/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string_view>
#include <tuple>

#include <nlohmann/json.hpp>

#include "BuildInfo.h"

namespace platform {

using Json = nlohmann::ordered_json;

namespace {

constexpr double kRate = SoundSynth::kSampleRate;
constexpr float kPi = 3.14159265358979f;
// Shorter ramps than these are heard as clicks, so every note gets at least them.
constexpr float kMinAttack = 0.0015f;
constexpr float kMinDecay = 0.005f;
constexpr float kMinRelease = 0.005f;
constexpr double kMaxSeconds = 30.0;

enum class Wave { Sine, Square, Saw, Triangle, Noise };
enum class FilterType { None, LowPass, HighPass, BandPass };
enum class Arp { None, Up, Down, UpDown };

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

}  // namespace

struct SynthRecipe {
  bool loop = false;
  double loopLength = 0.0;
  float peak = 0.9f;
  Echo echo;
  std::vector<Voice> voices;
  std::vector<SynthEvent> events;
};

namespace {

// ---------------------------------------------------------------- reading

// The first fault met while reading one recipe; reading goes on but adds nothing.
class Problem {
public:
  bool Any() const { return !text_.empty(); }
  void Note(const std::string& where, const std::string& what) {
    if (text_.empty()) text_ = where.empty() ? what : where + ": " + what;
  }
  const std::string& Text() const { return text_; }

private:
  std::string text_;
};

std::string Join(const std::string& where, const std::string& key) {
  return where.empty() ? key : where + "." + key;
}

std::string Show(double v) {
  std::ostringstream s;
  s << v;
  return s.str();
}

// The fields of one JSON object. A key nobody reads is a fault, since it is
// nearly always a misspelt one that would otherwise be silently ignored.
class Fields {
public:
  Fields(const Json& obj, std::string where, Problem& problem)
      : obj_(obj), where_(std::move(where)), problem_(problem) {
    if (!obj_.is_object()) problem_.Note(where_, "must be an object");
  }

  const std::string& Where() const { return where_; }
  Problem& Trouble() { return problem_; }
  bool Has(const char* key) const { return obj_.is_object() && obj_.contains(key); }

  float Number(const char* key, float fallback, float lo, float hi) {
    const Json* v = Take(key);
    if (!v) return fallback;
    if (!v->is_number()) {
      problem_.Note(Join(where_, key), "must be a number");
      return fallback;
    }
    const double x = v->get<double>();
    if (!(x >= lo && x <= hi)) {
      problem_.Note(Join(where_, key), "must be from " + Show(lo) + " to " + Show(hi) + ", not " + Show(x));
      return fallback;
    }
    return float(x);
  }

  bool Flag(const char* key, bool fallback) {
    const Json* v = Take(key);
    if (!v) return fallback;
    if (!v->is_boolean()) problem_.Note(Join(where_, key), "must be true or false");
    return v->is_boolean() ? v->get<bool>() : fallback;
  }

  std::string Text(const char* key) {
    const Json* v = Take(key);
    if (!v) return {};
    if (!v->is_string()) problem_.Note(Join(where_, key), "must be a text");
    return v->is_string() ? v->get<std::string>() : std::string{};
  }

  const Json* Object(const char* key) { return Typed(key, true); }
  const Json* Array(const char* key) { return Typed(key, false); }

  void Finish() {
    if (!obj_.is_object()) return;
    for (auto it = obj_.begin(); it != obj_.end(); ++it)
      if (!known_.count(it.key())) problem_.Note(Join(where_, it.key()), "unknown field");
  }

private:
  const Json* Take(const char* key) {
    known_.insert(key);
    if (!obj_.is_object()) return nullptr;
    auto it = obj_.find(key);
    return it == obj_.end() ? nullptr : &*it;
  }

  const Json* Typed(const char* key, bool object) {
    const Json* v = Take(key);
    if (!v) return nullptr;
    if (object ? v->is_object() : v->is_array()) return v;
    problem_.Note(Join(where_, key), object ? "must be an object" : "must be a list");
    return nullptr;
  }

  const Json& obj_;
  std::string where_;
  Problem& problem_;
  std::set<std::string> known_;
};

bool ParseWave(const std::string& s, Wave& w) {
  static const std::pair<const char*, Wave> kWaves[] = {
      {"sine", Wave::Sine}, {"square", Wave::Square}, {"saw", Wave::Saw},
      {"triangle", Wave::Triangle}, {"noise", Wave::Noise}};
  for (const auto& [name, wave] : kWaves)
    if (s == name) { w = wave; return true; }
  return false;
}

bool ParseFilterType(const std::string& s, FilterType& t) {
  static const std::pair<const char*, FilterType> kTypes[] = {
      {"lowpass", FilterType::LowPass}, {"highpass", FilterType::HighPass}, {"bandpass", FilterType::BandPass}};
  for (const auto& [name, type] : kTypes)
    if (s == name) { t = type; return true; }
  return false;
}

Envelope ReadEnvelope(const Json& obj, const std::string& where, Problem& p) {
  Fields f(obj, where, p);
  Envelope e;
  e.attack = f.Number("attack", e.attack, 0, 10);
  e.decay = f.Number("decay", e.decay, 0, 10);
  e.sustain = f.Number("sustain", e.sustain, 0, 1);
  e.release = f.Number("release", e.release, 0, 10);
  f.Finish();
  return e;
}

FilterSpec ReadFilter(const Json& obj, const std::string& where, Problem& p) {
  Fields f(obj, where, p);
  FilterSpec s;
  const std::string type = f.Text("type");
  if (!ParseFilterType(type, s.type))
    p.Note(Join(where, "type"), "unknown filter \"" + type + "\" (lowpass, highpass, bandpass)");
  if (!f.Has("cutoff")) p.Note(Join(where, "cutoff"), "is required");
  s.cutoff = f.Number("cutoff", s.cutoff, 10, 20000);
  s.to = f.Number("to", 0, 10, 20000);
  s.sweep = f.Number("sweep", 0, 0, kMaxSeconds);
  s.q = f.Number("q", s.q, 0.3f, 20);
  s.lfoRate = f.Number("lfoRate", 0, 0, 40);
  s.lfoDepth = f.Number("lfoDepth", 0, 0, 6);
  f.Finish();
  return s;
}

std::vector<Partial> ReadPartials(const Json& list, const std::string& where, Problem& p) {
  std::vector<Partial> out;
  for (const Json& item : list) {
    const bool pair = item.is_array() && item.size() == 2 && item[0].is_number() && item[1].is_number();
    const float ratio = pair ? item[0].get<float>() : 0.0f;
    const float gain = pair ? item[1].get<float>() : 0.0f;
    if (!pair || ratio < 0.01f || ratio > 32.0f || gain < 0.0f || gain > 4.0f) {
      p.Note(where, "each entry must be [ratio 0.01..32, gain 0..4]");
      return {Partial{}};
    }
    out.push_back({ratio, gain});
  }
  if (out.empty()) p.Note(where, "must not be empty");
  return out.empty() ? std::vector<Partial>{Partial{}} : out;
}

void ReadModulation(Fields& f, const char* key, float maxRate, float maxDepth, float& rate, float& depth) {
  const Json* o = f.Object(key);
  if (!o) return;
  Fields m(*o, Join(f.Where(), key), f.Trouble());
  rate = m.Number("rate", 0, 0, maxRate);
  depth = m.Number("depth", 0, 0, maxDepth);
  m.Finish();
}

Voice ReadVoice(Fields& f) {
  Problem& p = f.Trouble();
  Voice v;
  const std::string wave = f.Text("wave");
  if (wave.empty()) p.Note(Join(f.Where(), "wave"), "is required");
  else if (!ParseWave(wave, v.wave))
    p.Note(Join(f.Where(), "wave"), "unknown wave \"" + wave + "\" (sine, square, saw, triangle, noise)");
  v.freq = f.Number("freq", 0, 0, 20000);
  v.to = f.Number("to", 0, 1, 20000);
  v.sweep = f.Number("sweep", 0, 0, kMaxSeconds);
  v.duty = f.Number("duty", v.duty, 0.05f, 0.95f);
  v.gain = f.Number("gain", v.gain, 0, 4);
  ReadModulation(f, "vibrato", 40, 12, v.vibratoRate, v.vibratoDepth);
  ReadModulation(f, "tremolo", 100, 1, v.tremoloRate, v.tremoloDepth);
  if (const Json* o = f.Object("env")) v.env = ReadEnvelope(*o, Join(f.Where(), "env"), p);
  if (const Json* o = f.Object("filter")) v.filter = ReadFilter(*o, Join(f.Where(), "filter"), p);
  if (const Json* o = f.Array("partials")) v.partials = ReadPartials(*o, Join(f.Where(), "partials"), p);
  if (v.wave == Wave::Noise && f.Has("partials")) p.Note(Join(f.Where(), "partials"), "noise has no partials");
  return v;
}

// What a layer or track needs from the recipe it belongs to.
struct Context {
  const Json* templates = nullptr;
  SynthRecipe* recipe = nullptr;
  Problem* problem = nullptr;
  float tempo = 0.0f;
  float barBeats = 4.0f;
  double loopBeats = 0.0;
  uint32_t seed = 1;
};

// A layer or track may start from a named voice of the book and change some of its fields.
Json WithTemplate(const Json& raw, const std::string& where, const Context& ctx) {
  if (!raw.is_object() || !raw.contains("voice")) return raw;
  const Json& name = raw["voice"];
  Json merged = raw;
  merged.erase("voice");
  if (!name.is_string() || !ctx.templates || !ctx.templates->contains(name.get<std::string>())) {
    ctx.problem->Note(Join(where, "voice"), "no voice named " + name.dump() + " in the book");
    return merged;
  }
  Json base = (*ctx.templates)[name.get<std::string>()];
  base.merge_patch(merged);
  return base;
}

uint32_t NextSeed(Context& ctx) {
  ctx.seed = ctx.seed * 1664525u + 1013904223u;
  return ctx.seed | 1u;
}

int AddVoice(Context& ctx, const Voice& v) {
  ctx.recipe->voices.push_back(v);
  return int(ctx.recipe->voices.size()) - 1;
}

struct LayerRepeat {
  int count = 1;
  float every = 0.1f, pitch = 0.0f, gain = 1.0f, accel = 1.0f;
};

LayerRepeat ReadRepeat(Fields& f) {
  LayerRepeat r;
  const Json* o = f.Object("repeat");
  if (!o) return r;
  Fields m(*o, Join(f.Where(), "repeat"), f.Trouble());
  r.count = int(m.Number("count", 1, 1, 256));
  r.every = m.Number("every", r.every, 0.001f, float(kMaxSeconds));
  r.pitch = m.Number("pitch", 0, -24, 24);
  r.gain = m.Number("gain", 1, 0, 2);
  r.accel = m.Number("accel", 1, 0.1f, 4);
  m.Finish();
  return r;
}

void ReadLayer(const Json& raw, const std::string& where, Context& ctx) {
  const Json obj = WithTemplate(raw, where, ctx);
  Fields f(obj, where, *ctx.problem);
  const float start = f.Number("start", 0, 0, float(kMaxSeconds));
  const bool hold = f.Flag("hold", false);
  const float length = f.Number("length", 0, 0.001f, float(kMaxSeconds));
  const LayerRepeat rep = ReadRepeat(f);
  const Voice v = ReadVoice(f);
  f.Finish();
  Problem& p = *ctx.problem;
  if (v.wave != Wave::Noise && v.freq <= 0) p.Note(Join(where, "freq"), "is required");
  if (hold && !ctx.recipe->loop) p.Note(Join(where, "hold"), "only a loop can hold a layer");
  if (hold && (f.Has("length") || f.Has("repeat"))) p.Note(where, "a held layer lasts the whole loop: no length or repeat");
  if (!hold && !f.Has("length")) p.Note(Join(where, "length"), "is required");
  if (p.Any()) return;
  const int voice = AddVoice(ctx, v);
  double t = start, every = rep.every;
  for (int k = 0; k < rep.count; ++k) {
    SynthEvent e{voice, t, length, v.freq * std::exp2(rep.pitch * k / 12.0f), std::pow(rep.gain, float(k)), hold,
                 NextSeed(ctx)};
    ctx.recipe->events.push_back(e);
    t += every;
    every *= rep.accel;
  }
}

// ------------------------------------------------------------ note text

// One struck note or chord of a track, in beats from the track's start.
struct Hit {
  double beat = 0.0, beats = 0.0;
  std::vector<float> freqs;
  float velocity = 1.0f;
};

bool ParsePitch(std::string_view s, float& hz) {
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return false;
  int semi = kSemis[s[0] - 'A'];
  size_t i = 1;
  if (s[i] == '#' || s[i] == 'b') semi += s[i++] == '#' ? 1 : -1;
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') return false;
  const int midi = (s[i] - '0' + 1) * 12 + semi;
  hz = float(440.0 * std::exp2((midi - 69) / 12.0));
  return true;
}

bool ParseChord(std::string_view s, std::vector<float>& freqs) {
  freqs.clear();
  while (!s.empty()) {
    const size_t plus = s.find('+');
    float hz = 0;
    if (!ParsePitch(s.substr(0, plus), hz)) return false;
    freqs.push_back(hz);
    s = plus == std::string_view::npos ? std::string_view{} : s.substr(plus + 1);
  }
  return !freqs.empty();
}

// "0.5", "2" or "1/3" beats.
bool ParseBeats(std::string_view s, double& beats) {
  const size_t slash = s.find('/');
  std::string num(s.substr(0, slash));
  char* end = nullptr;
  double v = std::strtod(num.c_str(), &end);
  if (num.empty() || *end) return false;
  if (slash != std::string_view::npos) {
    std::string den(s.substr(slash + 1));
    const double d = std::strtod(den.c_str(), &end);
    if (den.empty() || *end || d <= 0) return false;
    v /= d;
  }
  beats = v;
  return v > 0 && v <= 64;
}

std::vector<std::string_view> Tokens(std::string_view text) {
  std::vector<std::string_view> out;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && std::isspace((unsigned char)text[i])) ++i;
    const size_t b = i;
    while (i < text.size() && !std::isspace((unsigned char)text[i])) ++i;
    if (i > b) out.push_back(text.substr(b, i - b));
  }
  return out;
}

// A melody line: "E5:0.5 G5 C5+E5:2 -:1 |". "|" marks a bar line and must fall on one.
bool ParseNotes(std::string_view text, double step, double barBeats, std::vector<Hit>& out, std::string& fault) {
  double beat = 0.0;
  int bar = 1;
  for (std::string_view tok : Tokens(text)) {
    if (tok == "|") {
      const double rest = std::fmod(beat, barBeats);
      if (std::min(rest, barBeats - rest) > 1e-6) {
        fault = "bar " + std::to_string(bar) + " ends at beat " + Show(beat) + ", off the bar line";
        return false;
      }
      ++bar;
      continue;
    }
    const size_t colon = tok.find(':');
    double beats = step;
    if (colon != std::string_view::npos && !ParseBeats(tok.substr(colon + 1), beats)) {
      fault = "bad length in \"" + std::string(tok) + "\"";
      return false;
    }
    const std::string_view pitch = tok.substr(0, colon);
    Hit h{beat, beats, {}, 1.0f};
    if (pitch != "-" && !ParseChord(pitch, h.freqs)) {
      fault = "bad note \"" + std::string(tok) + "\" (like C4, F#3, Bb5, C4+E4, or - for a rest)";
      return false;
    }
    if (!h.freqs.empty()) out.push_back(h);
    beat += beats;
  }
  return true;
}

std::vector<float> ArpPick(const std::vector<float>& chord, Arp arp, int index) {
  const int n = int(chord.size());
  if (arp == Arp::None || n == 1) return chord;
  int k = index % n;
  if (arp == Arp::Down) k = n - 1 - k;
  if (arp == Arp::UpDown) {
    const int period = 2 * n - 2;
    k = index % period;
    if (k >= n) k = period - k;
  }
  return {chord[k]};
}

// A step grid: x hit, o soft hit, u hit an octave up, _ holds the previous hit, . rest.
bool ParsePattern(std::string_view pattern, double step, const std::vector<std::vector<float>>& bars, Arp arp,
                  int reps, std::vector<Hit>& out, std::string& fault) {
  double beat = 0.0;
  for (int r = 0; r < reps; ++r) {
    const std::vector<float>& chord = bars[bars.size() == 1 ? 0 : r];
    int hitIndex = 0;
    Hit* last = nullptr;
    for (char c : pattern) {
      if (c == ' ' || c == '|') continue;
      if (c == 'x' || c == 'o' || c == 'u') {
        Hit h{beat, step, ArpPick(chord, arp, hitIndex++), c == 'o' ? 0.55f : 1.0f};
        if (c == 'u') for (float& f : h.freqs) f *= 2.0f;
        out.push_back(h);
        last = &out.back();
      } else if (c == '_') {
        if (!last) { fault = "pattern: \"_\" needs a hit before it"; return false; }
        last->beats += step;
      } else if (c != '.') {
        fault = std::string("pattern: unexpected \"") + c + "\" (x o u _ .)";
        return false;
      } else {
        last = nullptr;
      }
      beat += step;
    }
  }
  return true;
}

bool ParseArp(const std::string& s, Arp& arp) {
  static const std::pair<const char*, Arp> kArps[] = {
      {"", Arp::None}, {"up", Arp::Up}, {"down", Arp::Down}, {"updown", Arp::UpDown}};
  for (const auto& [name, a] : kArps)
    if (s == name) { arp = a; return true; }
  return false;
}

double PatternBeats(std::string_view pattern, double step) {
  return double(std::count_if(pattern.begin(), pattern.end(), [](char c) { return c != ' ' && c != '|'; })) * step;
}

// The hits of a pattern track; the bars list gives each repeat its chord.
bool PatternHits(Fields& f, const Voice& v, const Context& ctx, double step, int repeat, std::vector<Hit>& hits,
                 std::string& fault) {
  const std::string pattern = f.Text("pattern");
  Arp arp = Arp::None;
  if (!ParseArp(f.Text("arp"), arp)) { fault = "arp must be up, down or updown"; return false; }
  std::vector<std::vector<float>> bars;
  if (const Json* list = f.Array("bars")) {
    for (const Json& b : *list) {
      std::vector<float> chord;
      if (!b.is_string() || !ParseChord(b.get<std::string>(), chord)) {
        fault = "bars: bad chord " + b.dump();
        return false;
      }
      bars.push_back(chord);
    }
  }
  if (bars.empty()) {
    if (v.wave != Wave::Noise && v.freq <= 0) { fault = "a pattern without bars needs freq"; return false; }
    bars.push_back({v.freq});
  }
  const double beats = PatternBeats(pattern, step);
  if (beats <= 0) { fault = "pattern is empty"; return false; }
  if (bars.size() > 1 && repeat > 0) { fault = "repeat does not go with a list of bars"; return false; }
  int reps = bars.size() > 1 ? int(bars.size()) : repeat;
  if (reps == 0) reps = ctx.loopBeats > 0 ? std::max(1, int(std::ceil(ctx.loopBeats / beats - 1e-9))) : 1;
  return ParsePattern(pattern, step, bars, arp, reps, hits, fault);
}

void ReadTrack(const Json& raw, const std::string& where, Context& ctx) {
  const Json obj = WithTemplate(raw, where, ctx);
  Fields f(obj, where, *ctx.problem);
  Problem& p = *ctx.problem;
  const bool isPattern = f.Has("pattern");
  if (isPattern == f.Has("notes")) p.Note(where, "needs either notes or pattern");
  const double step = f.Number("step", isPattern ? 0.25f : 1.0f, 1.0f / 64, 16);
  const double gate = f.Number("gate", 0.85f, 0.05f, 1);
  const double offset = f.Number("offset", 0, 0, 1024);
  const int repeat = int(f.Number("repeat", 0, 1, 256));
  const Voice v = ReadVoice(f);
  std::vector<Hit> hits;
  std::string fault;
  bool ok = isPattern ? PatternHits(f, v, ctx, step, repeat, hits, fault)
                      : ParseNotes(f.Text("notes"), step, ctx.barBeats, hits, fault);
  f.Finish();
  if (!ok) p.Note(where, fault);
  if (p.Any()) return;
  if (!isPattern && repeat > 1) {
    const double len = hits.empty() ? 0 : hits.back().beat + hits.back().beats;
    const size_t once = hits.size();
    for (int r = 1; r < repeat; ++r)
      for (size_t i = 0; i < once; ++i) {
        Hit h = hits[i];
        h.beat += r * std::ceil(len / ctx.barBeats - 1e-9) * ctx.barBeats;
        hits.push_back(h);
      }
  }
  const double end = hits.empty() ? 0 : offset + hits.back().beat + hits.back().beats;
  if (ctx.loopBeats > 0 && end > ctx.loopBeats + 1e-6)
    p.Note(where, "runs " + Show(end) + " beats, past the loop's " + Show(ctx.loopBeats));
  if (p.Any()) return;
  const int voice = AddVoice(ctx, v);
  const double spb = 60.0 / ctx.tempo;
  for (const Hit& h : hits)
    for (float hz : h.freqs)
      ctx.recipe->events.push_back(
          {voice, (offset + h.beat) * spb, h.beats * gate * spb, hz, h.velocity, false, NextSeed(ctx)});
}

void ReadEcho(Fields& f, Echo& echo) {
  const Json* o = f.Object("echo");
  if (!o) return;
  Fields e(*o, "echo", f.Trouble());
  echo.time = e.Number("time", 0.25f, 0.01f, 2);
  echo.feedback = e.Number("feedback", 0.3f, 0, 0.9f);
  echo.mix = e.Number("mix", 0.3f, 0, 1);
  e.Finish();
}

double EventEnd(const SynthRecipe& r, const SynthEvent& e) {
  return e.start + e.gate + std::max(r.voices[e.voice].env.release, kMinRelease);
}

void ReadParts(Fields& f, Context& ctx) {
  if (const Json* layers = f.Array("layers"))
    for (size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], "layers[" + std::to_string(i) + "]", ctx);
  if (const Json* tracks = f.Array("tracks")) {
    if (ctx.tempo <= 0) ctx.problem->Note("tracks", "need a tempo");
    for (size_t i = 0; i < tracks->size() && ctx.tempo > 0; ++i)
      ReadTrack((*tracks)[i], "tracks[" + std::to_string(i) + "]", ctx);
  }
}

void CheckTiming(const SynthRecipe& r, Problem& p) {
  if (r.events.empty()) p.Note("", "has no layers or tracks");
  for (const SynthEvent& e : r.events) {
    if (EventEnd(r, e) > kMaxSeconds) p.Note("", "lasts past " + Show(kMaxSeconds) + " s");
    if (r.loop && e.start >= r.loopLength) p.Note("", "a layer starts after the loop's end");
  }
}

std::shared_ptr<SynthRecipe> ReadRecipe(const std::string& name, const Json& raw, const Json* templates,
                                        Problem& p) {
  auto r = std::make_shared<SynthRecipe>();
  Fields f(raw, "", p);
  Context ctx{templates, r.get(), &p};
  ctx.seed = uint32_t(std::hash<std::string>{}(name));
  r->loop = f.Flag("loop", false);
  ctx.tempo = f.Number("tempo", 0, 20, 400);
  ctx.barBeats = f.Number("bar", 4, 1, 16);
  ctx.loopBeats = f.Number("beats", 0, 0.25f, 1024);
  const float length = f.Number("length", 0, 0.05f, float(kMaxSeconds));
  r->peak = f.Number("peak", r->peak, 0.05f, 0.98f);
  ReadEcho(f, r->echo);
  if (!r->loop && (f.Has("beats") || f.Has("length"))) p.Note("", "beats and length are for loops only");
  if (f.Has("beats") && ctx.tempo <= 0) p.Note("beats", "need a tempo");
  r->loopLength = ctx.loopBeats > 0 && ctx.tempo > 0 ? ctx.loopBeats * 60.0 / ctx.tempo : length;
  if (r->loop && ctx.loopBeats <= 0 && ctx.tempo > 0) ctx.loopBeats = length * ctx.tempo / 60.0;
  if (r->loop && r->loopLength <= 0) p.Note("", "a loop needs beats (with a tempo) or a length");
  if (r->loopLength > kMaxSeconds) p.Note("", "the loop is longer than " + Show(kMaxSeconds) + " s");
  ReadParts(f, ctx);
  f.Finish();
  if (!p.Any()) CheckTiming(*r, p);
  return p.Any() ? nullptr : r;
}

// --------------------------------------------------------------- rendering

constexpr int kBlock = 256;
constexpr int kControl = 16;  // samples between updates of slow modulations
constexpr int kSineSize = 4096;

const std::array<float, kSineSize + 1>& SineTable() {
  static const auto table = [] {
    std::array<float, kSineSize + 1> t{};
    for (int i = 0; i <= kSineSize; ++i) t[i] = float(std::sin(2.0 * 3.14159265358979323846 * i / kSineSize));
    return t;
  }();
  return table;
}

// sin(2 pi phase) for phase in [0, 1).
inline float Sin01(double phase) {
  static const auto& t = SineTable();
  const double x = phase * kSineSize;
  const int i = int(x);
  const float fr = float(x - i);
  return t[i] + (t[i + 1] - t[i]) * fr;
}

// Every step added to a phase is below one cycle, so one subtraction wraps it.
inline double Wrap01(double ph) { return ph >= 1.0 ? ph - 1.0 : ph; }

// Smooths the step of a hard edge over one sample so high notes do not alias.
inline float PolyBlep(double t, double dt) {
  if (t < dt) { t /= dt; return float(t + t - t * t - 1.0); }
  if (t > 1.0 - dt) { t = (t - 1.0) / dt; return float(t * t + t + t + 1.0); }
  return 0.0f;
}

template <Wave W>
inline float WaveAt(double t, double dt, float duty) {
  if constexpr (W == Wave::Sine) return Sin01(t);
  if constexpr (W == Wave::Triangle) return float(4.0 * std::fabs(t - 0.5) - 1.0);
  if constexpr (W == Wave::Saw) return float(2.0 * t - 1.0) - PolyBlep(t, dt);
  if constexpr (W == Wave::Square) {
    const float naive = t < duty ? 1.0f : -1.0f;
    return naive + PolyBlep(t, dt) - PolyBlep(Wrap01(t + 1.0 - duty), dt);
  }
  return 0.0f;
}

template <Wave W>
void AddPartial(const Partial& p, float duty, const float* freq, bool steady, int n, double& phase, float* out) {
  // Locals, not members: the writes to out could otherwise alias them and force reloads.
  const double scale = p.ratio / kRate;
  const float gain = p.gain;
  double ph = phase;
  if (steady) {
    const double dt = std::min(freq[0] * scale, 0.999);
    if (dt >= 0.5) return;  // above Nyquist a partial would only alias
    // Two phases a sample apart, each stepping two samples: two short chains instead of one long one.
    const double dt2 = dt + dt >= 1.0 ? dt + dt - 1.0 : dt + dt;
    double odd = Wrap01(ph + dt);
    int i = 0;
    for (; i + 1 < n; i += 2) {
      out[i] += gain * WaveAt<W>(ph, dt, duty);
      out[i + 1] += gain * WaveAt<W>(odd, dt, duty);
      ph = Wrap01(ph + dt2);
      odd = Wrap01(odd + dt2);
    }
    if (i < n) {
      out[i] += gain * WaveAt<W>(ph, dt, duty);
      ph = Wrap01(ph + dt);
    }
    phase = ph;
    return;
  }
  for (int i = 0; i < n; ++i) {
    const double dt = std::min(freq[i] * scale, 0.999);
    if (dt < 0.5) out[i] += gain * WaveAt<W>(ph, dt, duty);
    ph = Wrap01(ph + dt);
  }
  phase = ph;
}

// A state-variable filter whose cutoff may sweep and wobble; coefficients are
// refreshed every few samples, which is far below what an ear can follow.
class FilterRun {
public:
  FilterRun(const FilterSpec& s, double gateSeconds) : s_(s), cutoff_(s.cutoff) {
    if (s.to > 0) {
      const double t = s.sweep > 0 ? s.sweep : std::max(gateSeconds, 0.001);
      left_ = std::max<int64_t>(1, int64_t(t * kRate / kSub));
      mul_ = std::pow(double(s.to) / s.cutoff, 1.0 / double(left_));
    }
    k_ = 1.0f / s.q;
  }

  // Filters n samples taken from source(i) into out.
  template <class Source>
  void Process(float* out, int n, Source&& source) {
    switch (s_.type) {
      case FilterType::LowPass: return Run<FilterType::LowPass>(out, n, source);
      case FilterType::HighPass: return Run<FilterType::HighPass>(out, n, source);
      case FilterType::BandPass: return Run<FilterType::BandPass>(out, n, source);
      case FilterType::None:
        for (int i = 0; i < n; ++i) out[i] = source(i);
        return;
    }
  }

  void Process(float* io, int n) {
    if (s_.type != FilterType::None) Process(io, n, [io](int i) { return io[i]; });
  }

private:
  static constexpr int kSub = 32;

  void Coefficients() {
    const bool moving = s_.lfoRate > 0 || left_ > 0;
    if (!moving && a1_ != 0) return;  // a still filter keeps the coefficients it started with
    double fc = cutoff_;
    if (s_.lfoRate > 0) {
      fc *= std::exp2(s_.lfoDepth * Sin01(lfoPhase_));
      lfoPhase_ = Wrap01(lfoPhase_ + s_.lfoRate * kSub / kRate);
    }
    if (left_ > 0) {
      --left_;
      cutoff_ *= mul_;
    }
    fc = std::clamp(fc, 10.0, 0.45 * kRate);
    const float g = float(std::tan(kPi * fc / kRate));
    a1_ = 1.0f / (1.0f + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
  }

  template <FilterType T, class Source>
  void Run(float* out, int n, Source& source) {
    for (int b = 0; b < n; b += kSub) {
      Coefficients();
      const int end = std::min(n, b + kSub);
      // The filter's two states written as one 2x2 update, which keeps the
      // chain from one sample to the next short; the outputs come off the side.
      const float a1 = a1_, a2 = a2_, a3 = a3_, k = k_;
      const float m11 = 2 * a1 - 1, m12 = -2 * a2, m21 = 2 * a2, m22 = 1 - 2 * a3, b1 = 2 * a2, b2 = 2 * a3;
      float ic1 = ic1_, ic2 = ic2_;
      for (int i = b; i < end; ++i) {
        const float x = source(i);
        const float v1 = a1 * ic1 + a2 * (x - ic2);
        const float v2 = ic2 + a2 * ic1 + a3 * (x - ic2);
        const float n1 = (m11 * ic1 + b1 * x) + m12 * ic2;
        const float n2 = (m22 * ic2 + b2 * x) + m21 * ic1;
        ic1 = n1;
        ic2 = n2;
        if constexpr (T == FilterType::LowPass) out[i] = v2;
        if constexpr (T == FilterType::HighPass) out[i] = x - k * v1 - v2;
        if constexpr (T == FilterType::BandPass) out[i] = k * v1;
      }
      ic1_ = ic1;
      ic2_ = ic2;
    }
  }

  FilterSpec s_;
  double cutoff_;
  int64_t left_ = 0;
  double mul_ = 1.0, lfoPhase_ = 0.0;
  float k_, a1_ = 0, a2_ = 0, a3_ = 0, ic1_ = 0, ic2_ = 0;
};

class Oscillator {
public:
  Oscillator(const Voice& v, uint32_t seed) : v_(v), phases_(v.partials.size(), 0.0), noise_(seed) {}

  // steady: every entry of freq is the same.
  void Render(const float* freq, bool steady, int n, float* out) {
    std::fill(out, out + n, 0.0f);
    if (v_.wave == Wave::Noise) return Noise(freq, n, out);
    for (size_t k = 0; k < v_.partials.size(); ++k) {
      const Partial& p = v_.partials[k];
      double& ph = phases_[k];
      switch (v_.wave) {
        case Wave::Sine: AddPartial<Wave::Sine>(p, v_.duty, freq, steady, n, ph, out); break;
        case Wave::Square: AddPartial<Wave::Square>(p, v_.duty, freq, steady, n, ph, out); break;
        case Wave::Saw: AddPartial<Wave::Saw>(p, v_.duty, freq, steady, n, ph, out); break;
        case Wave::Triangle: AddPartial<Wave::Triangle>(p, v_.duty, freq, steady, n, ph, out); break;
        case Wave::Noise: break;
      }
    }
  }

  // One partial at one pitch is made inside the filter's own loop, so the two
  // work side by side rather than one after the other.
  bool CanFuse(bool steady) const { return steady && v_.partials.size() == 1; }

  void RenderThrough(FilterRun& filter, float freq, int n, float* out) {
    switch (v_.wave) {
      case Wave::Sine: return Fused<Wave::Sine>(filter, freq, n, out);
      case Wave::Square: return Fused<Wave::Square>(filter, freq, n, out);
      case Wave::Saw: return Fused<Wave::Saw>(filter, freq, n, out);
      case Wave::Triangle: return Fused<Wave::Triangle>(filter, freq, n, out);
      case Wave::Noise: return FusedNoise(filter, freq, n, out);
    }
  }

private:
  template <Wave W>
  void Fused(FilterRun& filter, float freq, int n, float* out) {
    const Partial p = v_.partials[0];
    const double dt = std::min(freq * p.ratio / kRate, 0.999);
    const float duty = v_.duty, gain = dt < 0.5 ? p.gain : 0.0f;
    double ph = phases_[0];
    filter.Process(out, n, [&](int) {
      const float y = gain * WaveAt<W>(ph, dt, duty);
      ph = Wrap01(ph + dt);
      return y;
    });
    phases_[0] = ph;
  }

  void FusedNoise(FilterRun& filter, float freq, int n, float* out) {
    if (freq <= 0) return filter.Process(out, n, [&](int) { return Random(); });
    const double dt = std::min(freq / kRate, 0.999);
    double ph = phases_[0];
    filter.Process(out, n, [&](int) {
      ph += dt;
      if (ph >= 1.0) { ph -= 1.0; held_ = Random(); }
      return held_;
    });
    phases_[0] = ph;
  }

  float Random() {
    noise_ ^= noise_ << 13;
    noise_ ^= noise_ >> 17;
    noise_ ^= noise_ << 5;
    return float(noise_ >> 8) * (2.0f / 16777216.0f) - 1.0f;
  }

  // White noise, or with a frequency a stepped noise that holds each value for one period.
  void Noise(const float* freq, int n, float* out) {
    if (freq[0] <= 0) {
      for (int i = 0; i < n; ++i) out[i] = Random();
      return;
    }
    double ph = phases_[0];
    for (int i = 0; i < n; ++i) {
      ph += std::min(freq[i] / kRate, 0.999);
      if (ph >= 1.0) { ph -= 1.0; held_ = Random(); }
      out[i] = held_;
    }
    phases_[0] = ph;
  }

  const Voice& v_;
  std::vector<double> phases_;
  uint32_t noise_;
  float held_ = 0.0f;
};

// The note's pitch over time: an exponential sweep, then vibrato on top.
class Pitch {
public:
  Pitch(const Voice& v, float freq, double gateSeconds) : freq_(freq) {
    if (v.to > 0 && v.freq > 0) {
      end_ = float(freq * v.to / v.freq);
      const double t = v.sweep > 0 ? v.sweep : std::max(gateSeconds, 0.001);
      left_ = std::max<int64_t>(1, int64_t(t * kRate));
      mul_ = std::pow(double(end_) / freq, 1.0 / double(left_));
    }
    vibDepth_ = float(std::exp2(v.vibratoDepth / 12.0) - 1.0);
    vibStep_ = v.vibratoRate / kRate;
  }

  // True when the block about to be filled holds one frequency throughout.
  bool Steady() const { return left_ == 0 && vibStep_ <= 0; }

  void Fill(float* out, int n) {
    int i = 0;
    for (; i < n && left_ > 0; ++i, --left_) {
      out[i] = float(freq_);
      freq_ = left_ == 1 ? end_ : freq_ * mul_;
    }
    std::fill(out + i, out + n, float(freq_));
    if (vibStep_ <= 0) return;
    // Vibrato is slow next to the sample rate: worked out every kControl samples, straight in between.
    for (int b = 0; b < n; b += kControl) {
      const int end = std::min(n, b + kControl);
      const float from = 1.0f + vibDepth_ * Sin01(vibPhase_);
      vibPhase_ = Wrap01(vibPhase_ + vibStep_ * (end - b));
      const float slope = (1.0f + vibDepth_ * Sin01(vibPhase_) - from) / float(end - b);
      for (i = b; i < end; ++i) out[i] *= from + slope * float(i - b);
    }
  }

private:
  double freq_;
  float end_ = 0.0f;
  int64_t left_ = 0;
  double mul_ = 1.0;
  float vibDepth_ = 0.0f;
  double vibStep_ = 0.0, vibPhase_ = 0.0;
};

// Attack and decay while the note is held, then a release that reaches silence exactly.
class EnvelopeRun {
public:
  EnvelopeRun(const Envelope& e, int64_t gate, bool hold) : hold_(hold), gate_(gate), sustain_(e.sustain) {
    attack_ = std::max<int64_t>(1, int64_t(std::max(e.attack, kMinAttack) * kRate));
    decayK_ = float(std::exp(-3.0 / (std::max(e.decay, kMinDecay) * kRate)));
    release_ = ReleaseSamples(e);
    releaseK_ = float(std::exp(-4.0 / double(release_)));
  }

  static int64_t ReleaseSamples(const Envelope& e) {
    return std::max<int64_t>(1, int64_t(std::max(e.release, kMinRelease) * kRate));
  }

  void Fill(float* out, int n) {
    if (hold_) { std::fill(out, out + n, 1.0f); return; }
    int k = 0;
    while (k < n) k += Segment(out + k, n - k);
  }

  // A note without sustain that has decayed below -70 dB adds nothing more worth computing.
  bool Silent() const { return !hold_ && sustain_ <= 0 && i_ > attack_ && level_ < 3e-4f; }

private:
  // Fills the samples up to the end of the current stage; returns how many.
  int Segment(float* out, int n) {
    const int64_t i0 = i_;
    if (i_ < gate_ && i_ < attack_) {
      const int c = int(std::min<int64_t>(n, std::min(gate_, attack_) - i_));
      const float step = 1.0f / float(attack_);
      for (int k = 0; k < c; ++k) out[k] = float(i0 + k) * step;
      level_ = float(i0 + c - 1) * step;
      i_ += c;
      return c;
    }
    if (i_ < gate_) {
      const int c = int(std::min<int64_t>(n, gate_ - i_));
      const float k0 = decayK_, s = sustain_;
      float d = decay_;
      if (d < 1e-6f) {
        std::fill(out, out + c, s);  // the decay has settled on the sustain level
      } else {
        for (int k = 0; k < c; ++k) {
          d *= k0;
          out[k] = s + (1.0f - s) * d;
        }
      }
      decay_ = d;
      level_ = out[c - 1];
      i_ += c;
      return c;
    }
    if (i_ == gate_) atGate_ = level_;
    const int64_t into = i_ - gate_;
    const int c = int(std::min<int64_t>(n, std::max<int64_t>(release_ - into, 0)));
    const float step = 1.0f / float(release_);
    const float k0 = releaseK_, from = atGate_;
    float r = rel_;
    for (int k = 0; k < c; ++k) {
      r *= k0;
      out[k] = from * r * (1.0f - float(into + k) * step);
    }
    rel_ = r;
    level_ = c > 0 ? out[c - 1] : 0.0f;
    std::fill(out + c, out + n, 0.0f);
    i_ += n;
    return n;
  }

  bool hold_;
  int64_t gate_, attack_ = 1, release_ = 1, i_ = 0;
  float sustain_, decayK_ = 0.0f, releaseK_ = 0.0f;
  float level_ = 0.0f, decay_ = 1.0f, atGate_ = 0.0f, rel_ = 1.0f;
};

// A slow swell of the level; it starts at the top of its wave, at full level.
class Tremolo {
public:
  explicit Tremolo(const Voice& v) : depth_(v.tremoloDepth), step_(v.tremoloRate / kRate) {}

  // The swell is slow next to the sample rate, so it is worked out every
  // kControl samples and drawn straight in between.
  void Apply(float* level, int n) {
    if (step_ <= 0) return;
    for (int b = 0; b < n; b += kControl) {
      const int end = std::min(n, b + kControl);
      const float from = Gain(phase_);
      phase_ = Wrap01(phase_ + step_ * (end - b));
      const float slope = (Gain(phase_) - from) / float(end - b);
      for (int i = b; i < end; ++i) level[i] *= from + slope * float(i - b);
    }
  }

private:
  float Gain(double ph) const { return 1.0f - depth_ * (0.5f - 0.5f * Sin01(ph)); }

  float depth_;
  double step_, phase_ = 0.25;
};

// Renders one event of a voice: pitch -> oscillator -> filter -> envelope.
// Returns how many samples it wrote; a decayed note stops early.
int64_t RenderVoice(const Voice& v, const SynthEvent& e, int64_t gate, int64_t total, float* dst) {
  Pitch pitch(v, e.freq, e.gate);
  Oscillator osc(v, e.seed);
  FilterRun filter(v.filter, e.gate);
  EnvelopeRun env(v.env, gate, e.hold);
  Tremolo tremolo(v);
  const float amp = v.gain * e.velocity;
  float freq[kBlock], sig[kBlock], level[kBlock];
  for (int64_t b = 0; b < total; b += kBlock) {
    const int n = int(std::min<int64_t>(kBlock, total - b));
    const bool steady = pitch.Steady();
    pitch.Fill(freq, n);
    if (osc.CanFuse(steady)) {
      osc.RenderThrough(filter, freq[0], n, sig);
    } else {
      osc.Render(freq, steady, n, sig);
      filter.Process(sig, n);
    }
    env.Fill(level, n);
    tremolo.Apply(level, n);
    float* out = dst + b;
    for (int i = 0; i < n; ++i) out[i] += sig[i] * level[i] * amp;
    if (env.Silent()) return b + n;
  }
  return total;
}

// A rate rounded to whole cycles per loop, so a held layer ends in the phase it began.
float WholeCycles(float rate, double seconds) {
  if (rate <= 0) return rate;
  return float(std::max(1.0, std::round(rate * seconds)) / seconds);
}

Voice Periodic(Voice v, double seconds) {
  v.freq = WholeCycles(v.freq, seconds);
  v.vibratoRate = WholeCycles(v.vibratoRate, seconds);
  v.tremoloRate = WholeCycles(v.tremoloRate, seconds);
  v.filter.lfoRate = WholeCycles(v.filter.lfoRate, seconds);
  return v;
}

// A held layer is rendered a little past the loop's end and that overhang is
// faded into the start, so the seam is the sound's own continuation.
void RenderHeld(const Voice& voice, SynthEvent e, int64_t loopN, float* out) {
  const double seconds = double(loopN) / kRate;
  const Voice v = Periodic(voice, seconds);
  e.freq = v.freq;
  e.gate = seconds;
  const int64_t fade = std::min<int64_t>(int64_t(0.25 * kRate), loopN / 4);
  std::vector<float> buf(size_t(loopN + fade), 0.0f);
  RenderVoice(v, e, loopN + fade, loopN + fade, buf.data());
  const bool noisy = v.wave == Wave::Noise;  // uncorrelated ends want an equal-power fade
  for (int64_t i = 0; i < fade; ++i) {
    const float w = float(i) / float(fade);
    const float in = noisy ? std::sin(w * kPi / 2) : w;
    const float off = noisy ? std::cos(w * kPi / 2) : 1.0f - w;
    out[i] += buf[i] * in + buf[loopN + i] * off;
  }
  for (int64_t i = fade; i < loopN; ++i) out[i] += buf[i];
}

int64_t EchoRepeats(const Echo& echo) {
  if (echo.feedback <= 0) return 1;
  const double needed = std::log(0.01 / std::max(echo.mix, 0.01f)) / std::log(echo.feedback);
  return std::max<int64_t>(1, int64_t(std::ceil(needed)));
}

void ApplyEcho(const Echo& echo, bool loop, std::vector<float>& buf) {
  const int64_t n = int64_t(buf.size());
  const int64_t d = int64_t(echo.time * kRate);
  if (echo.mix <= 0 || d <= 0 || d >= n) return;
  const std::vector<float> dry = buf;
  std::vector<float> line = dry;
  // A loop's echo wraps around; a few passes bring it to its steady state.
  const int64_t passes = loop ? std::min<int64_t>(8, EchoRepeats(echo) * d / n + 2) : 1;
  const int64_t from = loop ? 0 : d;  // a loop's start hears the echo of its own end
  for (int64_t p = 0; p < passes; ++p)
    for (int64_t i = from; i < n; ++i) line[i] = dry[i] + echo.feedback * line[i >= d ? i - d : i - d + n];
  for (int64_t i = from; i < n; ++i) buf[i] = dry[i] + echo.mix * line[i >= d ? i - d : i - d + n];
}

// Music strikes the same note of the same voice again and again (bass lines,
// chord stabs, every drum hit), so each distinct note is rendered once and
// mixed in as often as it is played, scaled by its velocity. Repeated noise
// hits therefore share one sample, as a drum machine's do.
class NoteCache {
public:
  const std::vector<float>& Get(const Voice& v, const SynthEvent& e, int64_t gate) {
    const Key key{e.voice, e.freq, gate};
    auto it = notes_.find(key);
    if (it != notes_.end()) return it->second;
    SynthEvent unit = e;
    unit.velocity = 1.0f;
    std::vector<float> buf(size_t(gate + EnvelopeRun::ReleaseSamples(v.env)), 0.0f);
    buf.resize(size_t(RenderVoice(v, unit, gate, int64_t(buf.size()), buf.data())));
    return notes_.emplace(key, std::move(buf)).first->second;
  }

private:
  using Key = std::tuple<int, float, int64_t>;
  std::map<Key, std::vector<float>> notes_;
};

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

std::vector<float> RenderOnce(const SynthRecipe& r) {
  const int64_t echoTail = r.echo.mix > 0 ? std::min<int64_t>(int64_t(4 * kRate),
                                                              EchoRepeats(r.echo) * int64_t(r.echo.time * kRate))
                                          : 0;
  std::vector<float> mix(size_t(MixLength(r) + echoTail), 0.0f);
  RenderEvents(r, mix);
  ApplyEcho(r.echo, false, mix);
  const size_t fade = std::min<size_t>(mix.size(), size_t(0.005 * kRate));
  for (size_t i = 0; i < fade; ++i) mix[mix.size() - 1 - i] *= float(i) / float(fade);
  return mix;
}

std::vector<int16_t> Normalised(const std::vector<float>& mix, float peakLevel) {
  float lanes[4] = {0, 0, 0, 0};  // four running maxima, so the scan is not one long chain
  size_t i = 0;
  for (; i + 4 <= mix.size(); i += 4)
    for (int k = 0; k < 4; ++k) lanes[k] = std::max(lanes[k], std::fabs(mix[i + k]));
  for (; i < mix.size(); ++i) lanes[0] = std::max(lanes[0], std::fabs(mix[i]));
  const float peak = std::max(std::max(lanes[0], lanes[1]), std::max(lanes[2], lanes[3]));
  const float scale = peak > 1e-9f ? peakLevel / peak * 32767.0f : 0.0f;
  // Scaled to the peak, every sample lies within the peak level: no clamp needed.
  std::vector<int16_t> out(mix.size());
  for (size_t j = 0; j < mix.size(); ++j)
    out[j] = int16_t(int32_t(mix[j] * scale + 32768.5f) - 32768);  // nearest; the sum is never negative
  return out;
}

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = bool(in);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

}  // namespace

SoundSynth::SoundSynth(const std::string& recipeJson) { Parse(recipeJson); }

SoundSynth SoundSynth::FromFile(const std::string& path) {
  bool ok = false;
  const std::string text = ReadFile(path, ok);
  if (ok) return SoundSynth(text);
  SoundSynth none;
  none.errors_.push_back("sound recipes: cannot read " + path);
  return none;
}

std::string SoundSynth::DefaultRecipePath() { return std::string(STRIDE_ASSET_DIR) + "/sound/recipes.json"; }

void SoundSynth::Parse(const std::string& recipeJson) {
  Json book;
  try {
    book = Json::parse(recipeJson);
  } catch (const Json::parse_error& e) {
    errors_.push_back(std::string("sound recipes: ") + e.what());
    return;
  }
  if (!book.is_object() || !book.contains("clips") || !book["clips"].is_object()) {
    errors_.push_back("sound recipes: not a JSON object with a \"clips\" object");
    return;
  }
  for (auto it = book.begin(); it != book.end(); ++it)
    if (it.key() != "clips" && it.key() != "voices") errors_.push_back("sound recipes: unknown field " + it.key());
  const Json* templates = book.contains("voices") && book["voices"].is_object() ? &book["voices"] : nullptr;
  const Json& clips = book["clips"];
  for (auto it = clips.begin(); it != clips.end(); ++it) {
    Problem problem;
    auto recipe = ReadRecipe(it.key(), it.value(), templates, problem);
    if (!recipe) {
      errors_.push_back("sound \"" + it.key() + "\": " + problem.Text());
      continue;
    }
    names_.push_back(it.key());
    recipes_[it.key()] = std::move(recipe);
  }
}

bool SoundSynth::HasRecipe(const std::string& name) const { return recipes_.count(name) != 0; }

bool SoundSynth::RecipeIsLoop(const std::string& name) const {
  auto it = recipes_.find(name);
  return it != recipes_.end() && it->second->loop;
}

PcmClip SoundSynth::Render(const std::string& name) const {
  PcmClip clip;
  clip.name = name;
  clip.sampleRate = kSampleRate;
  auto it = recipes_.find(name);
  if (it == recipes_.end()) return clip;
  const SynthRecipe& r = *it->second;
  clip.samples = Normalised(r.loop ? RenderLoop(r) : RenderOnce(r), r.peak);
  return clip;
}

std::vector<PcmClip> SoundSynth::RenderAll() const {
  std::vector<PcmClip> out;
  out.reserve(names_.size());
  for (const std::string& name : names_) out.push_back(Render(name));
  return out;
}

int SoundSynth::AddAllTo(AudioDevice& device) const {
  int added = 0;
  for (const std::string& name : names_) {
    device.AddClip(Render(name));
    ++added;
  }
  return added;
}

}  // namespace platform
