// The economy simulator end to end: every policy plays, writes what it promises and makes
// progress; a record that breaks a check stops the run with a dump that replays.
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "support/RunStride.h"

namespace {

namespace fs = std::filesystem;
using test::Slurp;
using test::TempDir;

// Runs the tools binary and returns its exit code and output. The timeout command ends a hung
// simulation after 120 s with a code of its own (124), so the test fails instead of blocking the
// suite.
test::Result Tools(const std::string& args) {
  return test::RunCommand("timeout 120 " + std::string(STRIDE_TOOLS_BINARY) + " " + args);
}

// The cells of the last line of a CSV, by column name.
std::map<std::string, double> LastRow(const std::string& csv) {
  std::istringstream in(csv);
  std::string header, line, last;
  std::getline(in, header);
  // Each non-empty line replaces the one before. A file with only a header leaves last empty and
  // the map without columns, and the at() calls in the tests then throw.
  while (std::getline(in, line))
    if (!line.empty()) last = line;
  std::map<std::string, double> row;
  std::istringstream names(header), cells(last);
  // Names and cells are read in step, stopping at the shorter line. Every cell must be a number,
  // since stod throws on anything else, and quoted commas are not handled.
  for (std::string name, cell; std::getline(names, name, ',') && std::getline(cells, cell, ',');) row[name] = std::stod(cell);
  return row;
}

// The parameter is the policy's name. The collector is not in the list below and has a test of its
// own, which starts from a record with gems.
class EveryPolicy : public ::testing::TestWithParam<const char*> {};

TEST_P(EveryPolicy, PlaysAndWritesItsTimelineMilestonesAndCharts) {
  TempDir dir("stride-sim-");
  const std::string out = (dir.path / "out").string();
  // 0.2 hours are 12 minutes, which fixes both the 13 rows and the last minute checked below.
  const test::Result r = Tools(std::string("simulate --hours 0.2 --seed 5 --policy ") + GetParam() + " --out " + out);
  ASSERT_EQ(r.code, 0) << r.out;
  // A minimum of 100 bytes rules out files that were created but left almost empty. file_size
  // throws when a file is missing, which fails the test as well.
  for (const char* file : {"timeline.csv", "milestones.csv", "index.html", "gold.png", "level.png", "speed.png", "goal.png"})
    EXPECT_GT(fs::file_size(fs::path(out) / file), 100u) << file;
  const std::string timeline = Slurp(fs::path(out) / "timeline.csv");
  EXPECT_EQ(std::count(timeline.begin(), timeline.end(), '\n'), 1 + 13) << "a row a minute, 0 to 12";
  const auto last = LastRow(timeline);
  EXPECT_EQ(last.at("minute"), 12);
  // A policy that spends everything may end with no gold, so purchases count as proof of earnings
  // too.
  EXPECT_GT(last.at("gold") + last.at("purchases"), 0) << "no gold was earned";
  EXPECT_GT(last.at("level"), 1) << "no level was gained";
  EXPECT_GT(last.at("total_distance"), 100);
  EXPECT_NE(Slurp(fs::path(out) / "milestones.csv").find("level,2,"), std::string::npos);
  EXPECT_NE(Slurp(fs::path(out) / "index.html").find("<img src=\"gold.png\""), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Policies, EveryPolicy, ::testing::Values("idle", "tapper", "spender", "racer", "all"));

TEST(Simulate, ACollectorSpendsItsGemsOnDrawsAndWearsWhatItGot) {
  TempDir dir("stride-sim-collect-");
  // A record line is name, type and value separated by tabs. The 3000 gems let the collector draw
  // from the start, and ending below that number shows that it did.
  const std::string record = dir.File("gems.txt", "gem\tint\t3000\nuserCode\tint\t111111\n");
  const std::string out = (dir.path / "out").string();
  const test::Result r = Tools("simulate --hours 0.1 --seed 4 --policy collector --from-record " + record + " --out " + out);
  ASSERT_EQ(r.code, 0) << r.out;
  const auto last = LastRow(Slurp(fs::path(out) / "timeline.csv"));
  EXPECT_LT(last.at("gems"), 3000);
  // Going by the failure text, grade E counts as 0, so one better piece in any of the three
  // columns is enough.
  EXPECT_GT(last.at("hair") + last.at("costume") + last.at("shoes"), 0) << "nothing better than E is worn";
  const std::string inputs = Slurp(fs::path(out) / "inputs.txt");
  // The equip press must be in the recorded inputs, which shows that the item was put on through
  // the game's own button.
  EXPECT_NE(inputs.find("click ItemManager.EquipItem"), std::string::npos);
}

TEST(Simulate, ASweepChartsTheSpreadOfItsRuns) {
  TempDir dir("stride-sweep-");
  const std::string out = (dir.path / "out").string();
  const test::Result r = Tools("simulate --hours 0.05 --runs 3 --seed 9 --policy tapper --out " + out);
  ASSERT_EQ(r.code, 0) << r.out;
  // The runs are numbered from 1, each with its own folder and timeline, while index.html for the
  // whole sweep sits above them.
  for (int i = 1; i <= 3; ++i) EXPECT_TRUE(fs::exists(fs::path(out) / ("run-" + std::to_string(i)) / "timeline.csv"));
  EXPECT_NE(Slurp(fs::path(out) / "index.html").find("3 runs"), std::string::npos);
}

TEST(Simulate, ABrokenRecordStopsTheRunWithADumpThatReplays) {
  TempDir dir("stride-sim-broken-");
  // Worn hair of grade AA with none of it owned.
  const std::string record = dir.File("broken.txt", "currentHair\tint\t5\nuserCode\tint\t424242\n");
  const std::string out = (dir.path / "out").string();
  const test::Result r = Tools("simulate --hours 0.1 --policy tapper --seed 2 --out " + out + " --from-record " + record);
  // Code 1 is a run stopped by a failed check, as opposed to 2 for the unknown policy at the end
  // of this test.
  EXPECT_EQ(r.code, 1) << r.out;
  EXPECT_NE(r.out.find("currentHair"), std::string::npos) << r.out;
  const fs::path failure = fs::path(out) / "failure";
  // Fatal, because the steps below read the files in this folder.
  ASSERT_TRUE(fs::exists(failure / "failure.txt"));
  EXPECT_NE(Slurp(failure / "failure.txt").find("stride --headless"), std::string::npos);

  // The dump replays with the game itself and shows the same record.
  const std::string data = (dir.path / "replay").string();
  // The replay has its own data directory. The record must be imported there first, because the
  // recorded inputs only make sense on top of the state they started from.
  const test::Result imported = test::RunStride("record import " + (failure / "start-record.txt").string() + " --data-dir " + data);
  ASSERT_EQ(imported.code, 0) << imported.out;
  const test::Result replay =
      test::RunStride("--headless --scene Main --dump-record --script " + (failure / "inputs.txt").string() + " --data-dir " + data);
  ASSERT_EQ(replay.code, 0) << replay.out;
  // 5 is the value written to broken.txt above, so it has come through the dump, the import and
  // the replay unchanged.
  EXPECT_EQ(test::DumpValue(replay.out, "currentHair"), "5");

  const test::Result unknown = Tools("simulate --hours 0.1 --policy sleeper --out " + out);
  EXPECT_EQ(unknown.code, 2);
  EXPECT_NE(unknown.out.find("known: idle, tapper, spender, collector, racer, all"), std::string::npos) << unknown.out;
}

}  // namespace

namespace {

TEST(Simulate, AKeenPlayerBuysRacesAndComesBackForItsOfflineEarnings) {
  TempDir dir("stride-sim-all-");
  const std::string out = (dir.path / "out").string();
  // Two short sittings with an hour away between them.
  const test::Result r = Tools("simulate --hours 0.5 --session-hours 0.25 --away-hours 1 --seed 3 --policy all --out " + out);
  ASSERT_EQ(r.code, 0) << r.out;
  const std::string inputs = Slurp(fs::path(out) / "inputs.txt");
  // The offline reward can only be claimed after time away, so its press shows that the second
  // sitting really began with a return.
  for (const char* press : {"click UpgradeManager.UpgradeBtn", "click ChallengeManager.ChallengeStart",
                            "click DailyRewardManager.GetOffLineAdsReward", "video finish"})
    EXPECT_NE(inputs.find(press), std::string::npos) << press;
  // 0.5 hours in sittings of 0.25 make two sittings with one break, and the one hour away is
  // logged as 3600 s.
  EXPECT_NE(inputs.find("# the game was closed for 3600 s"), std::string::npos);
  const auto last = LastRow(Slurp(fs::path(out) / "timeline.csv"));
  // The level counts from 1, so 2 means that at least one race was won.
  EXPECT_GE(last.at("challenge_lv"), 2) << "the first race was never won";
}

}  // namespace
