// Double properties are read many times a frame (HUD, runner, ability sums), and every
// read parses the stored text: reads must answer from memory in well under 0.2 us.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "app/FakeServiceGame.h"
#include "platform/DataFolder.h"
#include "record/DataCtrl.h"

namespace {

std::filesystem::path BenchFolder() {
  auto dir = std::filesystem::temp_directory_path() / "stride-bench-record";
  std::filesystem::remove_all(dir);
  return dir;
}

}  // namespace

static void BM_DoublePropertyRead(benchmark::State& state) {
  auto opened = platform::DataFolder::Open(BenchFolder());
  // The title scene on the data folder's record, so the properties go through the SQLite store.
  app::FakeServiceGame boot(opened.folder->Store());
  boot.Start("Title");
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  d.set_gold(123456789012345.0);
  for (auto _ : state) benchmark::DoNotOptimize(d.gold());
}
BENCHMARK(BM_DoublePropertyRead);

static void BM_DoublePropertyWriteAndFrameCommit(benchmark::State& state) {
  auto opened = platform::DataFolder::Open(BenchFolder());
  app::FakeServiceGame boot(opened.folder->Store());
  boot.Start("Title");
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  double gold = 0;
  for (auto _ : state) {
    // A busy frame: gold, distances, stamina and experience change together.
    d.set_gold(gold += 5);
    d.set_currentDistance(gold * 0.5);
    d.set_totalDistance(gold * 2);
    d.set_playerCurrentHp(gold * 0.1);
    d.set_currentExp(gold * 0.3);
    opened.folder->Store().Commit();
  }
}
BENCHMARK(BM_DoublePropertyWriteAndFrameCommit);
