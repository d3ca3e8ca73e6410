#pragma once
#include <string>
#include <string_view>
#include <vector>

// The music side of the book: melody lines written as note names, and step
// grids played over chords. Both come out as hits, in beats.
namespace platform {
namespace sound {

// One struck note or chord of a track, in beats from the track's start.
struct Hit {
  double beat = 0.0, beats = 0.0;
  std::vector<float> freqs;
  float velocity = 1.0f;
};

enum class Arp { None, Up, Down, UpDown };

// "C4+E4+G4" into the frequencies of its notes.
bool ParseChord(std::string_view s, std::vector<float>& freqs);
// "", "up", "down" or "updown".
bool ParseArp(const std::string& s, Arp& arp);

// A melody line: "E5:0.5 G5 C5+E5:2 -:1 |". "|" marks a bar line and must fall on one.
bool ParseNotes(std::string_view text, double step, double barBeats, std::vector<Hit>& out, std::string& fault);

// How many beats one pass of a step grid lasts.
double PatternBeats(std::string_view pattern, double step);
// A step grid, played reps times: x hit, o soft hit, u hit an octave up, _ holds the previous hit, . rest.
// Each pass takes its chord from bars (one chord serves every pass); arp picks one note of it per hit.
bool ParsePattern(std::string_view pattern, double step, const std::vector<std::vector<float>>& bars, Arp arp,
                  int reps, std::vector<Hit>& out, std::string& fault);

}  // namespace sound
}  // namespace platform
