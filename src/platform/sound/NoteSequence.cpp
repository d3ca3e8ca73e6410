/*
 * Turns written music into hits timed in beats. ParseNotes splits a line into tokens and moves a
 * running beat on by the length of each note or rest; ParsePattern plays a grid once per
 * repetition, with one beat running on through the passes. Both append to out and stop at the
 * first thing they cannot read, with a fault text; hits appended before that stay in out.
 */
#include "platform/sound/NoteSequence.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <utility>

#include "platform/sound/NameTable.h"
#include "platform/sound/Problem.h"

namespace platform {
namespace sound {
namespace {

bool ParsePitch(std::string_view s, float& hz) {
  // Semitones above the C of the same octave; A and B come last because the octave number changes
  // at C.
  static const int kSemis[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return false;
  int semi = kSemis[s[0] - 'A'];
  size_t i = 1;
  if (s[i] == '#' || s[i] == 'b') semi += s[i++] == '#' ? 1 : -1;
  // Exactly one octave digit must remain. The length is tested first, so "C#" is refused before
  // s[i] would read past the end.
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '8') return false;
  // C4 gives (4 + 1) * 12 + 0 = 60, and A4 gives 69, which is 440 Hz.
  const int midi = (s[i] - '0' + 1) * 12 + semi;
  hz = float(440.0 * std::exp2((midi - 69) / 12.0));
  return true;
}

// "0.5", "2" or "1/3" beats.
bool ParseBeats(std::string_view s, double& beats) {
  const size_t slash = s.find('/');
  std::string num(s.substr(0, slash));
  char* end = nullptr;
  double v = std::strtod(num.c_str(), &end);
  // strtod stops at the first character it cannot use, so anything left over, as in "2x", is a
  // fault.
  if (num.empty() || *end) return false;
  if (slash != std::string_view::npos) {
    std::string den(s.substr(slash + 1));
    const double d = std::strtod(den.c_str(), &end);
    if (den.empty() || *end || d <= 0) return false;
    v /= d;
  }
  beats = v;
  // NaN fails the first comparison and is refused as well. beats is written even when the result
  // is false.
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

bool OnBarLine(double beat, double barBeats) {
  // Added fractions such as thirds may end just under a bar line as well as just over it:
  // 3.9999999 in a bar of 4 leaves a rest near 4, so the distance is measured to both sides.
  const double rest = std::fmod(beat, barBeats);
  return std::min(rest, barBeats - rest) <= 1e-6;
}

// One "pitch[:length]" of a melody line, struck at beat; a rest leaves freqs empty.
bool ParseNote(std::string_view tok, double beat, double step, Hit& hit, std::string& fault) {
  const size_t colon = tok.find(':');
  double beats = step;
  if (colon != std::string_view::npos && !ParseBeats(tok.substr(colon + 1), beats)) {
    fault = "bad length in \"" + std::string(tok) + "\"";
    return false;
  }
  const std::string_view pitch = tok.substr(0, colon);
  hit = Hit{beat, beats, {}, 1.0f};
  if (pitch != "-" && !ParseChord(pitch, hit.freqs)) {
    fault = "bad note \"" + std::string(tok) + "\" (like C4, F#3, Bb5, C4+E4, or - for a rest)";
    return false;
  }
  return true;
}

std::vector<float> ArpPick(const std::vector<float>& chord, Arp arp, int index) {
  const int n = int(chord.size());
  if (arp == Arp::None || n == 1) return chord;
  int k = index % n;
  if (arp == Arp::Down) k = n - 1 - k;
  if (arp == Arp::UpDown) {
    // The turning notes are not repeated: three notes have a period of 4 and go 0, 1, 2, 1. A
    // single note has returned above, as its period would be 0.
    const int period = 2 * n - 2;
    k = index % period;
    if (k >= n) k = period - k;
  }
  return {chord[k]};
}

bool IsGridSpace(char c) { return c == ' ' || c == '|'; }

// One pass of a step grid over one chord, from beat on; beat ends where the pass does.
bool ParsePass(std::string_view pattern, double step, const std::vector<float>& chord, Arp arp, double& beat,
               std::vector<Hit>& out, std::string& fault) {
  // Counts hits only, so rests and holds do not use up an arpeggio note, and each pass starts the
  // arpeggio afresh.
  int hitIndex = 0;
  // Points into out, so it is taken anew after each push_back, which may move the elements. It
  // starts null, so a hold cannot reach back into the previous pass.
  Hit* last = nullptr;
  for (char c : pattern) {
    if (IsGridSpace(c)) continue;
    if (c == 'x' || c == 'o' || c == 'u') {
      Hit h{beat, step, ArpPick(chord, arp, hitIndex++), c == 'o' ? 0.55f : 1.0f};
      if (c == 'u') for (float& f : h.freqs) f *= 2.0f;
      out.push_back(h);
      last = &out.back();
    } else if (c == '_') {
      if (!last) { fault = "pattern: \"_\" needs a hit before it"; return false; }
      // "x__" at a step of 0.5 makes one hit of 1.5 beats.
      last->beats += step;
    } else if (c != '.') {
      fault = std::string("pattern: unexpected \"") + c + "\" (x o u _ .)";
      return false;
    } else {
      // After a rest there is no hit to hold.
      last = nullptr;
    }
    beat += step;
  }
  return true;
}

}  // namespace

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

bool ParseArp(const std::string& s, Arp& arp) {
  static const std::pair<const char*, Arp> kArps[] = {
      {"", Arp::None}, {"up", Arp::Up}, {"down", Arp::Down}, {"updown", Arp::UpDown}};
  return FindByName(kArps, s, arp);
}

bool ParseNotes(std::string_view text, double step, double barBeats, std::vector<Hit>& out, std::string& fault) {
  double beat = 0.0;
  int bar = 1;
  for (std::string_view tok : Tokens(text)) {
    if (tok == "|") {
      // Any whole number of bars passes, so a note may span several. In bars of 4, a line after
      // 3.5 beats is refused.
      if (!OnBarLine(beat, barBeats)) {
        fault = "bar " + std::to_string(bar) + " ends at beat " + Show(beat) + ", off the bar line";
        return false;
      }
      ++bar;
      continue;
    }
    Hit h;
    if (!ParseNote(tok, beat, step, h, fault)) return false;
    if (!h.freqs.empty()) out.push_back(h);
    beat += h.beats;
  }
  return true;
}

double PatternBeats(std::string_view pattern, double step) {
  // Counts the same characters that move the beat in ParsePass: 16 of them at a step of 0.25 last
  // 4 beats.
  return double(std::count_if(pattern.begin(), pattern.end(), [](char c) { return !IsGridSpace(c); })) * step;
}

bool ParsePattern(std::string_view pattern, double step, const std::vector<std::vector<float>>& bars, Arp arp,
                  int reps, std::vector<Hit>& out, std::string& fault) {
  double beat = 0.0;
  // Pass r takes bars[r] when there is more than one chord, so bars must then hold at least reps
  // of them.
  for (int r = 0; r < reps; ++r)
    if (!ParsePass(pattern, step, bars[bars.size() == 1 ? 0 : r], arp, beat, out, fault)) return false;
  return true;
}

}  // namespace sound
}  // namespace platform
