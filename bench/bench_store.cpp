// Reads must cost next to nothing (the HUD and the run read the record many
// times a frame); a frame's commit must fit easily in a 60 fps frame.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/SqliteStore.h"

namespace {

class StoreBench : public benchmark::Fixture {
public:
  void SetUp(const benchmark::State&) override {
    std::string pattern = (std::filesystem::temp_directory_path() / "stride-bench-XXXXXX").string();
    dir_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
    store = platform::SqliteStore::Open(dir_ + "/record.db").store;
    if (!store) return;
    // About the size of a played record: the record keys plus the item keys.
    for (int i = 0; i < 250; ++i) store->SetInt("hairSum" + std::to_string(i), i);
    store->SetString("gold", "123456789012345");
    store->SetString("playerCurrentHp", "10");
    store->Commit();
  }
  void TearDown(const benchmark::State&) override {
    store.reset();
    std::error_code ignored;
    if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
  }

  std::unique_ptr<platform::SqliteStore> store;

private:
  std::string dir_;
};

BENCHMARK_F(StoreBench, GetStringOfAPresentKey)(benchmark::State& state) {
  if (!store) return state.SkipWithError("store did not open");
  const std::string key = "gold";
  const std::string fallback = "0";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetString(key, fallback));
}

BENCHMARK_F(StoreBench, CommitOfAFrameWithTwentyChangedKeys)(benchmark::State& state) {
  if (!store) return state.SkipWithError("store did not open");
  int frame = 0;
  for (auto _ : state) {
    ++frame;
    for (int i = 0; i < 18; ++i) store->SetInt("hairSum" + std::to_string(i * 7), frame);
    store->SetString("gold", std::to_string(frame * 1000.5));
    store->SetString("playerCurrentHp", std::to_string(frame % 10));
    store->Commit();
  }
  if (!store->LastError().empty()) state.SkipWithError(store->LastError().c_str());
}

}  // namespace
