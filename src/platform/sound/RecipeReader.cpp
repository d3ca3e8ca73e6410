/*
 * Turns the JSON of one clip into a SynthRecipe, collecting faults in a shared Problem instead of
 * stopping at the first. ReadRecipe creates the recipe and lends it to a RecipeContext, which
 * carries tempo, bar and loop length from the head to the parts, so ReadHead must run before
 * ReadParts. The timing checks come last, on a recipe without faults, and any fault turns the
 * result into null.
 */
#include "platform/sound/RecipeReader.h"

#include <functional>

#include "platform/sound/LayerReader.h"
#include "platform/sound/RecipeContext.h"
#include "platform/sound/TrackReader.h"

namespace platform {
namespace sound {
namespace {

void ReadEcho(Fields& f, Echo& echo) {
  f.Nested("echo", [&](Fields& e) {
    echo.time = e.Number("time", 0.25f, 0.01f, 2);
    echo.feedback = e.Number("feedback", 0.3f, 0, 0.9f);
    echo.mix = e.Number("mix", 0.3f, 0, 1);
  });
}

// A loop lasts beats at the tempo, or a length in seconds; either gives the other.
void ReadLoopLength(Fields& f, RecipeContext& ctx, float length) {
  SynthRecipe& r = *ctx.recipe;
  Problem& p = f.Trouble();
  if (!r.loop && (f.Has("beats") || f.Has("length"))) p.Note("", "beats and length are for loops only");
  if (f.Has("beats") && ctx.tempo <= 0) p.Note("beats", "need a tempo");
  // Beats win over length when both are given with a tempo: 8 beats at tempo 120 make 8 * 60 / 120
  // = 4 seconds.
  r.loopLength = ctx.loopBeats > 0 && ctx.tempo > 0 ? ctx.loopBeats * 60.0 / ctx.tempo : length;
  // The reverse step gives tracks a beat count to fill and to be checked against: 4 seconds at
  // tempo 120 make 8 beats.
  if (r.loop && ctx.loopBeats <= 0 && ctx.tempo > 0) ctx.loopBeats = length * ctx.tempo / 60.0;
  if (r.loop && r.loopLength <= 0) p.Note("", "a loop needs beats (with a tempo) or a length");
  if (r.loopLength > kMaxSeconds) p.Note("", "the loop is longer than " + Show(kMaxSeconds) + " s");
}

// The fields of the recipe itself, before its layers and tracks.
void ReadHead(Fields& f, RecipeContext& ctx) {
  SynthRecipe& r = *ctx.recipe;
  r.loop = f.Flag("loop", false);
  ctx.tempo = f.Number("tempo", 0, 20, 400);
  ctx.barBeats = f.Number("bar", 4, 1, 16);
  ctx.loopBeats = f.Number("beats", 0, 0.25f, 1024);
  const float length = f.Number("length", 0, 0.05f, float(kMaxSeconds));
  r.peak = f.Number("peak", r.peak, 0.05f, 0.98f);
  ReadEcho(f, r.echo);
  ReadLoopLength(f, ctx, length);
}

void ReadParts(Fields& f, RecipeContext& ctx) {
  if (const Json* layers = f.Array("layers"))
    for (size_t i = 0; i < layers->size(); ++i) ReadLayer((*layers)[i], "layers[" + std::to_string(i) + "]", ctx);
  if (const Json* tracks = f.Array("tracks")) {
    if (ctx.tempo <= 0) ctx.problem->Note("tracks", "need a tempo");
    // Without a tempo no track is read, since a track's seconds per beat are 60 / tempo.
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

}  // namespace

std::shared_ptr<SynthRecipe> ReadRecipe(const std::string& name, const Json& raw, const Json* templates,
                                        Problem& problem) {
  auto r = std::make_shared<SynthRecipe>();
  Fields f(raw, "", problem);
  RecipeContext ctx{templates, r.get(), &problem};
  ctx.seed = uint32_t(std::hash<std::string>{}(name));
  ReadHead(f, ctx);
  ReadParts(f, ctx);
  f.Finish();
  // Skipped after a fault: a faulty track adds no events, and the empty list would then raise a
  // second, misleading fault.
  if (!problem.Any()) CheckTiming(*r, problem);
  return problem.Any() ? nullptr : r;
}

}  // namespace sound
}  // namespace platform
