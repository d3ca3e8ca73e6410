// The game synthesises every sound at start, so the whole recipe book has to
// render quickly.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "platform/SoundSynth.h"

namespace {

std::string RecipeText() {
  std::ifstream in(platform::SoundSynth::DefaultRecipePath());
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void BM_ParseRecipeBook(benchmark::State& state) {
  const std::string text = RecipeText();
  for (auto _ : state) benchmark::DoNotOptimize(platform::SoundSynth(text).ClipNames().size());
}
BENCHMARK(BM_ParseRecipeBook)->Unit(benchmark::kMillisecond);

// What the start of the game pays: read, check and render every clip.
void BM_SynthesiseAllSounds(benchmark::State& state) {
  const std::string text = RecipeText();
  size_t samples = 0;
  for (auto _ : state) {
    const platform::SoundSynth synth(text);
    samples = 0;
    for (const platform::PcmClip& clip : synth.RenderAll()) samples += clip.samples.size();
    benchmark::DoNotOptimize(samples);
  }
  state.counters["clips"] = double(platform::SoundSynth(text).ClipNames().size());
  state.counters["audio_seconds"] = double(samples) / platform::SoundSynth::kSampleRate;
}
BENCHMARK(BM_SynthesiseAllSounds)->Unit(benchmark::kMillisecond);

void BM_SynthesiseMusic(benchmark::State& state) {
  const platform::SoundSynth synth(RecipeText());
  for (auto _ : state)
    for (const char* music : {"MainBGM", "ChallengeBGM", "FeverBGM", "GoldModeBGM", "TitleBGM"})
      benchmark::DoNotOptimize(synth.Render(music).samples.data());
}
BENCHMARK(BM_SynthesiseMusic)->Unit(benchmark::kMillisecond);

}  // namespace
