/*
 * Times turning amounts into text, first each formatting step on its own and then both chained,
 * with the whole-number text feeding the unit notation.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "ui/NumberFormat.h"
#include "ui/UnitNumber.h"

namespace {

void BM_ChangeNumber30Digits(benchmark::State& state) {
  const std::string digits = "123456789012345678901234567890";
  const int language = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(ui::ChangeNumber(digits, language));
}
BENCHMARK(BM_ChangeNumber30Digits)->Arg(0)->Arg(1)->Arg(2);

void BM_FormatWhole(benchmark::State& state) {
  double amount = 123456789.375;
  for (auto _ : state) {
    benchmark::DoNotOptimize(ui::FormatWhole(amount));
    // The input differs on each pass, and the .375 fraction stays exact at this size.
    amount += 1.0;
  }
}
BENCHMARK(BM_FormatWhole);

void BM_FormatWholeHuge(benchmark::State& state) {
  // Held constant, since doubles near 1.2e29 lie about 1.8e13 apart and adding 1.0 would change
  // nothing.
  double amount = 1.2345678901234567e29;
  for (auto _ : state) benchmark::DoNotOptimize(ui::FormatWhole(amount));
}
BENCHMARK(BM_FormatWholeHuge);

// What the HUD does for every amount it shows.
void BM_WholeThenChangeNumber(benchmark::State& state) {
  double amount = 1.2345678901234567e29;
  for (auto _ : state) benchmark::DoNotOptimize(ui::ChangeNumber(ui::FormatWhole(amount), 0));
}
BENCHMARK(BM_WholeThenChangeNumber);

}  // namespace
