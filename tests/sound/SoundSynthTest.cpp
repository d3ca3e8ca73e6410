// The synthesiser on small hand-written books: pitch, level, loops, and
// recipes that are wrong in one way or another.
#include <gtest/gtest.h>

#include <string>

#include "platform/NullAudioDevice.h"
#include "platform/SoundSynth.h"
#include "sound/SignalMeasures.h"

namespace {

using platform::PcmClip;
using platform::SoundSynth;
namespace sm = signal_measures;

// Turns seconds into sample positions throughout these tests, so it has to equal the rate at which
// the synthesiser renders.
constexpr int kRate = 44100;

// Takes the inside of the "clips" object, one or more named recipes separated by commas, and adds
// the outer braces. A book that also needs "voices" has to be written out whole.
std::string Book(const std::string& clips) { return R"({"clips": {)" + clips + "}}"; }

TEST(SoundSynthTest, NotesSoundAtTheirPitch) {
  // Natural, sharp and flat notes in several octaves. C5 lies just above A4, which checks that the
  // octave number changes at C and not at A.
  const struct {
    const char* note;
    double hz;
  } cases[] = {{"A4", 440.0}, {"C5", 523.25}, {"F#3", 185.0}, {"Bb2", 116.54}, {"C#6", 1108.73}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.note);
    // At tempo 60 a beat lasts one second, so ":2" is a two-second note, and a gate of 1 sounds it
    // for its full length.
    const SoundSynth synth(Book(R"("Tone": {"tempo": 60, "tracks": [{"wave": "sine", "gate": 1,
        "env": {"attack": 0.01, "sustain": 1}, "notes": ")" + std::string(c.note) + R"(:2"}]})"));
    ASSERT_TRUE(synth.Errors().empty()) << synth.Errors()[0];
    const PcmClip clip = synth.Render("Tone");
    // Measures from 0.1 to 1.9 s, clear of the attack and the end. Over 1.8 s one crossing more or
    // less shifts the result by about 0.56 Hz, which the tolerance of 1 covers.
    EXPECT_NEAR(sm::CrossingsPerSecond(clip.samples, kRate / 10, kRate * 19 / 10, kRate), c.hz, 1.0);
  }
}

TEST(SoundSynthTest, PitchSweepsFromStartToTarget) {
  const SoundSynth synth(Book(R"("Sweep": {"layers": [{"wave": "sine", "freq": 200, "to": 800, "sweep": 1,
      "length": 1.5, "env": {"sustain": 1}}]})"));
  const PcmClip clip = synth.Render("Sweep");
  // For a sweep rising by equal ratios the pitch is 200 x 4^t, whose mean over the first 0.05 s is
  // about 1.035 x 200 = 207 Hz. One crossing in so short a window counts for 20 Hz, hence the wide
  // tolerance.
  EXPECT_NEAR(sm::CrossingsPerSecond(clip.samples, 0, kRate / 20, kRate), 200 * 1.035, 25);
  // From 1.1 to 1.4 s the one-second sweep is over and the layer has not yet ended, so the pitch
  // must rest at the target.
  EXPECT_NEAR(sm::CrossingsPerSecond(clip.samples, kRate * 11 / 10, kRate * 14 / 10, kRate), 800, 10);
}

TEST(SoundSynthTest, EachClipIsNormalisedToItsPeak) {
  for (double peak : {0.3, 0.5, 0.9}) {
    // The layer gains are far below the wanted peaks, so the clip passes only if the finished mix
    // is scaled up. A peak of 0.5 means 16383.5, and the tolerance of 2 absorbs rounding.
    const SoundSynth synth(Book(R"("Quiet": {"peak": )" + std::to_string(peak) + R"(, "layers": [
        {"wave": "saw", "freq": 330, "length": 0.3, "gain": 0.05},
        {"wave": "noise", "length": 0.2, "start": 0.1, "gain": 0.02}]})"));
    EXPECT_NEAR(sm::Peak(synth.Render("Quiet").samples), peak * 32767, 2) << peak;
  }
}

// A note that stops with a step clicks; its release must land on silence.
TEST(SoundSynthTest, AReleasedNoteFadesOutToSilence) {
  // The first note ends at 0.2 s and its release at 0.3 s. The second starts at 0.5 s, which
  // leaves a gap to inspect and makes the clip long enough for the ranges below.
  const SoundSynth synth(Book(R"("Two": {"layers": [
      {"wave": "sine", "freq": 440, "length": 0.2, "env": {"sustain": 1, "release": 0.1}},
      {"wave": "sine", "freq": 440, "start": 0.5, "length": 0.2}]})"));
  const PcmClip clip = synth.Render("Two");
  const size_t releaseEnd = size_t(0.3 * kRate);
  // With the release ending at sample 13230 this covers 13186 up to 13228, and the next range
  // starts at 13232. The two samples left out on each side allow for rounding of the end point.
  const std::vector<int16_t> lastMs(clip.samples.begin() + releaseEnd - kRate / 1000,
                                    clip.samples.begin() + releaseEnd - 2);
  const std::vector<int16_t> after(clip.samples.begin() + releaseEnd + 2, clip.samples.begin() + kRate / 2);
  // A straight-line fade over 0.1 s could still reach 1 percent in its last millisecond; the limit
  // here is half a percent.
  EXPECT_LT(sm::Peak(lastMs), sm::Peak(clip.samples) / 200);
  EXPECT_EQ(sm::Peak(after), 0);
}

TEST(SoundSynthTest, LoopLengthComesFromBeatsAndTempo) {
  const SoundSynth synth(Book(R"("Loop": {"loop": true, "tempo": 120, "beats": 8,
      "tracks": [{"wave": "triangle", "notes": "C4 E4 G4 C5 | C4 E4 G4 C5 |"}]})"));
  ASSERT_TRUE(synth.Errors().empty()) << synth.Errors()[0];
  EXPECT_TRUE(synth.RecipeIsLoop("Loop"));
  // 8 beats at 120 a minute last 4 s, or 176400 samples. The match is exact because even a small
  // surplus would put the loop off its beat each time round.
  EXPECT_EQ(synth.Render("Loop").samples.size(), size_t(4 * kRate));
}

// A note that rings past the loop's end must be heard at its start, or every
// time round the tail would be cut off.
TEST(SoundSynthTest, LoopCarriesALateNoteIntoItsStart) {
  // The loop lasts 2 s. The rest takes 1.5 s and the note fills the remainder, so its release runs
  // from 2.0 to 2.5 s and must wrap round to 0 to 0.5 s.
  const SoundSynth synth(Book(R"("Tail": {"loop": true, "tempo": 60, "beats": 2, "tracks": [
      {"wave": "sine", "gate": 1, "env": {"release": 0.5}, "notes": "-:1.5 A4:0.5"}]})"));
  const PcmClip clip = synth.Render("Tail");
  const std::vector<int16_t> head(clip.samples.begin(), clip.samples.begin() + kRate / 10);
  const std::vector<int16_t> middle(clip.samples.begin() + kRate / 2, clip.samples.begin() + kRate);
  EXPECT_GT(sm::Rms(head), 0.05);
  // The wrapped release is over by 0.5 s and the note starts again only at 1.5 s, so the half
  // second between them must be silent.
  EXPECT_EQ(sm::Peak(middle), 0);
}

// A held tone whose pitch does not fit the loop a whole number of times still
// meets itself at the seam.
TEST(SoundSynthTest, HeldLayerMeetsItselfAtTheSeam) {
  for (const char* wave : {"sine", "saw", "noise"}) {
    SCOPED_TRACE(wave);
    // 441.37 Hz over 1.013 s is about 447.11 cycles. The tremolo and the filter's sweep do not fit
    // a whole number of times either, so each of them could cause a jump at the seam.
    const SoundSynth synth(Book(R"("Hum": {"loop": true, "length": 1.013, "layers": [
        {"wave": ")" + std::string(wave) + R"(", "freq": 441.37, "hold": true,
         "tremolo": {"rate": 3.3, "depth": 0.5}, "filter": {"type": "lowpass", "cutoff": 2000, "lfoRate": 0.7, "lfoDepth": 1}}]})"));
    ASSERT_TRUE(synth.Errors().empty()) << synth.Errors()[0];
    const PcmClip clip = synth.Render("Hum");
    // Compared with the clip's own largest step instead of a fixed limit, because saw and noise
    // jump sharply between samples anyway.
    EXPECT_LE(sm::SeamStep(clip.samples), sm::MaxStep(clip.samples));
    // Held means held: no fade-in at the start.
    const std::vector<int16_t> head(clip.samples.begin(), clip.samples.begin() + kRate / 50);
    EXPECT_GT(sm::Rms(head), 0.05);
  }
}

TEST(SoundSynthTest, NamedVoicesAreSharedAndOverridden) {
  // Both clips use one voice. "Low" overrides its frequency and "High" does not, so "High" at 1000
  // Hz also shows that the override did not alter the shared voice.
  const SoundSynth synth(R"({"voices": {"beep": {"wave": "sine", "freq": 1000, "length": 0.5, "env": {"sustain": 1}}},
      "clips": {"Low": {"layers": [{"voice": "beep", "freq": 250}]}, "High": {"layers": [{"voice": "beep"}]}}})");
  ASSERT_TRUE(synth.Errors().empty()) << synth.Errors()[0];
  EXPECT_NEAR(sm::CrossingsPerSecond(synth.Render("Low").samples, 0, kRate / 2, kRate), 250, 4);
  EXPECT_NEAR(sm::CrossingsPerSecond(synth.Render("High").samples, 0, kRate / 2, kRate), 1000, 4);
}

// Each faulty recipe is reported under its own name with what is wrong, and
// the good clip beside it still renders.
TEST(SoundSynthTest, AFaultyRecipeIsReportedAndLeftOutAlone) {
  // Each recipe has a single fault, paired with a piece of the expected message. In the timing
  // cases, three one-beat notes put the bar line at beat 3, and notes of 3 and 2 beats make 5 in a
  // loop of 4.
  const struct {
    const char* recipe;
    const char* says;
  } cases[] = {
      {R"({"layers": [{"wave": "sinus", "freq": 440, "length": 0.1}]})", "layers[0].wave: unknown wave \"sinus\""},
      {R"({"layers": [{"wave": "sine", "length": 0.1}]})", "layers[0].freq: is required"},
      {R"({"layers": [{"wave": "sine", "freq": 440}]})", "layers[0].length: is required"},
      {R"({"layers": [{"wave": "sine", "freq": "high", "length": 0.1}]})", "layers[0].freq: must be a number"},
      {R"({"layers": [{"wave": "sine", "freq": 440, "length": 0.1, "env": {"atack": 0.1}}]})",
       "layers[0].env.atack: unknown field"},
      {R"({"layers": [{"wave": "sine", "freq": 440, "length": 0.1, "gain": 9}]})", "must be from 0 to 4, not 9"},
      {R"({"tempo": 120, "tracks": [{"wave": "sine", "notes": "C4 H4"}]})", "bad note \"H4\""},
      {R"({"tempo": 120, "tracks": [{"wave": "sine", "notes": "C4 D4 E4 | F4 |"}]})", "bar 1 ends at beat 3"},
      {R"({"loop": true, "tempo": 120, "beats": 4, "tracks": [{"wave": "sine", "notes": "C4:3 D4:2"}]})",
       "runs 5 beats, past the loop's 4"},
      {R"({"tracks": [{"wave": "sine", "notes": "C4"}]})", "tracks: need a tempo"},
      {R"({"loop": true, "layers": [{"wave": "noise", "hold": true}]})", "a loop needs beats"},
      {R"({"layers": [{"wave": "noise", "hold": true}]})", "only a loop can hold a layer"},
      {R"({"layers": [{"voice": "nobody", "length": 0.1}]})", "no voice named \"nobody\""},
      {R"({"tempo": 120, "tracks": [{"wave": "sine", "pattern": "x.y.", "bars": ["C4"]}]})", "unexpected \"y\""},
      {R"({"layers": []})", "has no layers or tracks"},
      {R"([1, 2])", "must be an object"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.recipe);
    const SoundSynth synth(Book(R"("Good": {"layers": [{"wave": "sine", "freq": 440, "length": 0.1}]},
                                   "Bad": )" + std::string(c.recipe)));
    // One fault must give exactly one error, without follow-on complaints. The test stops here on
    // a mismatch because the next lines read the first entry.
    ASSERT_EQ(synth.Errors().size(), 1u);
    EXPECT_NE(synth.Errors()[0].find("sound \"Bad\": "), std::string::npos) << synth.Errors()[0];
    EXPECT_NE(synth.Errors()[0].find(c.says), std::string::npos) << synth.Errors()[0];
    EXPECT_FALSE(synth.HasRecipe("Bad"));
    EXPECT_TRUE(synth.Render("Bad").samples.empty());
    EXPECT_GT(sm::Peak(synth.Render("Good").samples), 10000);
  }
}

TEST(SoundSynthTest, AnUnreadableBookGivesOneErrorAndNoClips) {
  // The text breaks off inside a clip, so the whole book is given up; a fault within well-formed
  // text costs only its own recipe.
  const SoundSynth broken(R"({"clips": {"A": {"layers": [)");
  ASSERT_EQ(broken.Errors().size(), 1u);
  EXPECT_NE(broken.Errors()[0].find("parse error"), std::string::npos) << broken.Errors()[0];
  EXPECT_TRUE(broken.ClipNames().empty());

  // A file that cannot be read is reported through the same error list, with its path in the
  // message, and the resulting object can still be used.
  const SoundSynth missing = SoundSynth::FromFile("/nonexistent/recipes.json");
  ASSERT_EQ(missing.Errors().size(), 1u);
  EXPECT_NE(missing.Errors()[0].find("/nonexistent/recipes.json"), std::string::npos);
  EXPECT_TRUE(missing.RenderAll().empty());
}

TEST(SoundSynthTest, AddAllToRegistersEveryUsableClip) {
  const SoundSynth synth(Book(R"("A": {"layers": [{"wave": "sine", "freq": 440, "length": 0.1}]},
                                 "B": {"layers": [{"wave": "noise", "length": 0.1}]},
                                 "Broken": {"layers": [{"wave": "sine"}]})"));
  platform::NullAudioDevice device;
  // The result counts the clips handed over, 2 of the 3 here: "Broken" lacks a frequency and a
  // length and is passed over without stopping the others.
  EXPECT_EQ(synth.AddAllTo(device), 2);
  EXPECT_TRUE(device.HasClip("A"));
  EXPECT_TRUE(device.HasClip("B"));
  EXPECT_FALSE(device.HasClip("Broken"));
}

}  // namespace
