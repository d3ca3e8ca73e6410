#include "platform/sound/TrackReader.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/sound/NoteSequence.h"
#include "platform/sound/VoiceReader.h"

namespace platform {
namespace sound {
namespace {

struct TrackTiming {
  double step = 1.0;    // beats of a note without a length, or of a grid step
  double gate = 0.85;   // the part of its length a note is held
  double offset = 0.0;  // beats before the track starts
  int repeat = 0;       // 0 = once, or for a grid as often as the loop has room
};

TrackTiming ReadTiming(Fields& f) {
  TrackTiming t;
  t.step = f.Number("step", f.Has("pattern") ? 0.25f : 1.0f, 1.0f / 64, 16);
  t.gate = f.Number("gate", 0.85f, 0.05f, 1);
  t.offset = f.Number("offset", 0, 0, 1024);
  t.repeat = int(f.Number("repeat", 0, 1, 256));
  return t;
}

// How many whole bars or passes x comes to, forgiving the rounding of beats.
double WholeCount(double x) { return std::ceil(x - 1e-9); }

// Where the last hit stops sounding, in beats from `from`.
double HitsEnd(const std::vector<Hit>& hits, double from) {
  return hits.empty() ? 0 : from + hits.back().beat + hits.back().beats;
}

// The chords of a grid, one a pass; without bars the voice's own pitch serves every pass.
bool ReadBars(Fields& f, const Voice& v, std::vector<std::vector<float>>& bars, std::string& fault) {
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
  if (!bars.empty()) return true;
  if (v.wave != Wave::Noise && v.freq <= 0) {
    fault = "a pattern without bars needs freq";
    return false;
  }
  bars.push_back({v.freq});
  return true;
}

// How many passes of the grid to play: one a bar, as asked, or enough to fill the loop.
bool PatternReps(size_t barCount, int repeat, double passBeats, double loopBeats, int& reps, std::string& fault) {
  if (passBeats <= 0) { fault = "pattern is empty"; return false; }
  if (barCount > 1 && repeat > 0) { fault = "repeat does not go with a list of bars"; return false; }
  reps = barCount > 1 ? int(barCount) : repeat;
  if (reps == 0) reps = loopBeats > 0 ? std::max(1, int(WholeCount(loopBeats / passBeats))) : 1;
  return true;
}

bool PatternHits(Fields& f, const Voice& v, const RecipeContext& ctx, const TrackTiming& t, std::vector<Hit>& hits,
                 std::string& fault) {
  const std::string pattern = f.Text("pattern");
  Arp arp = Arp::None;
  if (!ParseArp(f.Text("arp"), arp)) { fault = "arp must be up, down or updown"; return false; }
  std::vector<std::vector<float>> bars;
  if (!ReadBars(f, v, bars, fault)) return false;
  int reps = 0;
  if (!PatternReps(bars.size(), t.repeat, PatternBeats(pattern, t.step), ctx.loopBeats, reps, fault)) return false;
  return ParsePattern(pattern, t.step, bars, arp, reps, hits, fault);
}

// Reads the notes or the grid and checks the track's keys; false when the track is faulty.
bool ReadHits(Fields& f, const Voice& v, const RecipeContext& ctx, const TrackTiming& t, std::vector<Hit>& hits) {
  std::string fault;
  const bool ok = f.Has("pattern") ? PatternHits(f, v, ctx, t, hits, fault)
                                   : ParseNotes(f.Text("notes"), t.step, ctx.barBeats, hits, fault);
  f.Finish();
  if (!ok) f.Trouble().Note(f.Where(), fault);
  return !f.Trouble().Any();
}

// A repeated melody line starts each time on the bar after it ended.
void RepeatLine(std::vector<Hit>& hits, int repeat, double barBeats) {
  const double len = HitsEnd(hits, 0);
  const size_t once = hits.size();
  for (int r = 1; r < repeat; ++r)
    for (size_t i = 0; i < once; ++i) {
      Hit h = hits[i];
      h.beat += r * WholeCount(len / barBeats) * barBeats;
      hits.push_back(h);
    }
}

void AddNotes(RecipeContext& ctx, const Voice& v, const TrackTiming& t, const std::vector<Hit>& hits) {
  const int voice = ctx.AddVoice(v);
  const double spb = 60.0 / ctx.tempo;
  for (const Hit& h : hits)
    for (float hz : h.freqs)
      ctx.recipe->events.push_back(
          {voice, (t.offset + h.beat) * spb, h.beats * t.gate * spb, hz, h.velocity, false, ctx.NextSeed()});
}

}  // namespace

void ReadTrack(const Json& raw, const std::string& where, RecipeContext& ctx) {
  const Json obj = ctx.WithTemplate(raw, where);
  Fields f(obj, where, *ctx.problem);
  const bool isPattern = f.Has("pattern");
  if (isPattern == f.Has("notes")) ctx.problem->Note(where, "needs either notes or pattern");
  const TrackTiming t = ReadTiming(f);
  const Voice v = ReadVoice(f);
  std::vector<Hit> hits;
  if (!ReadHits(f, v, ctx, t, hits)) return;
  if (!isPattern && t.repeat > 1) RepeatLine(hits, t.repeat, ctx.barBeats);
  const double end = HitsEnd(hits, t.offset);
  if (ctx.loopBeats > 0 && end > ctx.loopBeats + 1e-6)
    ctx.problem->Note(where, "runs " + Show(end) + " beats, past the loop's " + Show(ctx.loopBeats));
  if (!ctx.problem->Any()) AddNotes(ctx, v, t, hits);
}

}  // namespace sound
}  // namespace platform
