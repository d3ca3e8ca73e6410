/*
 * Runs the built game as a separate process through RunStride and judges it by exit code, printed
 * output and the record it leaves. Runs that share a TempDir share its stored record, so their
 * order within a test matters: an earlier run sets up what a later one finds. A normal end gives
 * code 0, a script fault 2 and a folder in use 3.
 */
#include <gtest/gtest.h>

#include <sys/file.h>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <unistd.h>

#include "support/RunStride.h"

using test::DumpValue;
using test::RunStride;
using test::TempDir;

TEST(Headless, PlayTimeCountsAndContinuesFromTheStoredValue) {
  TempDir dir;
  auto first = RunStride("--headless --scene Main --seconds 3.5 --dump-record " + dir.Arg());
  ASSERT_EQ(first.code, 0) << first.out;
  EXPECT_EQ(DumpValue(first.out, "playTime"), "3") << first.out;
  auto second = RunStride("--headless --scene Main --seconds 3.5 --dump-record " + dir.Arg());
  ASSERT_EQ(second.code, 0) << second.out;
  // Each run adds three whole seconds; the leftover half second is not carried over, or two runs
  // of 3.5 would give 7.
  EXPECT_EQ(DumpValue(second.out, "playTime"), "6");
}

TEST(Headless, ASecondGameOnTheSameFolderIsRefusedWithCodeThree) {
  TempDir dir;
  ASSERT_EQ(RunStride("--headless --frames 1 " + dir.Arg()).code, 0);
  // Hold the folder's lock the way a running game does.
  const int fd = open((dir.path / "record.lock").c_str(), O_RDWR | O_CREAT, 0644);
  ASSERT_GE(fd, 0);
  // LOCK_NB makes a lock held elsewhere fail here instead of blocking the test. The descriptor
  // stays open until the second game has ended, as closing it frees the lock.
  ASSERT_EQ(flock(fd, LOCK_EX | LOCK_NB), 0);
  auto refused = RunStride("--headless --frames 1 " + dir.Arg());
  close(fd);
  EXPECT_EQ(refused.code, 3) << refused.out;
  EXPECT_NE(refused.out.find("already"), std::string::npos) << refused.out;
}

TEST(Headless, ScriptFaultsEndTheRunWithCodeTwoAndNameTheProblem) {
  TempDir dir;
  const struct { const char* script; const char* says; } cases[] = {
      {"0.5 click Nobody.Method\n", "Nobody.Method"},
      {"abc tap\n", "line 1"},
      {"0 tap\n1 jump\n", "line 2"},
  };
  // The unbound name is reported as itself, the two unreadable lines by their line number; 2
  // seconds lets the click at 0.5 come due.
  for (const auto& c : cases) {
    auto r = RunStride("--headless --scene Main --seconds 2 --script " + dir.File("s.txt", c.script) + " " + dir.Arg());
    EXPECT_EQ(r.code, 2) << c.script << r.out;
    EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
  }
}

TEST(Headless, TheBackKeyTwiceQuitsAndStoresTheQuitTime) {
  TempDir dir;
  auto r = RunStride("--headless --scene Main --seconds 30 --dump-record --script " +
               dir.File("s.txt", "0.5 key Escape\n1 key Escape\n") + " " + dir.Arg());
  ASSERT_EQ(r.code, 0) << r.out;
  // Quit at one second of play, long before the thirty the run allowed.
  EXPECT_LE(std::stoi(DumpValue(r.out, "playTime")), 2);
  // The quit time: whole seconds since 2022-01-01 00:00 UTC, for the offline earnings.
  const long since2022 = long(std::time(nullptr)) - 1640995200L;
  const std::string stamp = DumpValue(r.out, "recordTimeStamp");
  ASSERT_FALSE(stamp.empty()) << r.out;
  // The minute allows for the time between the game's quit and the clock read here.
  EXPECT_NEAR(double(std::stol(stamp)), double(since2022), 60);
}

TEST(RecordCommand, ImportReplacesAllOrNothingAndNamesTheBadLine) {
  TempDir dir;
  const std::string good = dir.File("good.txt", "gold\tstring\t1E+20\nplayerLv\tint\t12\nBGMVolume\tfloat\t0.5\n");
  auto imported = RunStride("record import " + good + " " + dir.Arg());
  ASSERT_EQ(imported.code, 0) << imported.out;
  auto listed = RunStride("record list " + dir.Arg());
  // The list comes back sorted by key with capitals first, not in the order of the file.
  EXPECT_EQ(listed.out, "BGMVolume\tfloat\t0.5\ngold\tstring\t1E+20\nplayerLv\tint\t12\n");

  const std::string bad = dir.File("bad.txt", "gold\tstring\t5\nplayerLv\tnumber\t3\n");
  auto refused = RunStride("record import " + bad + " " + dir.Arg());
  EXPECT_NE(refused.code, 0);
  EXPECT_NE(refused.out.find("line 2"), std::string::npos) << refused.out;
  EXPECT_EQ(RunStride("record list " + dir.Arg()).out, listed.out);

  ASSERT_EQ(RunStride("record reset " + dir.Arg()).code, 0);
  EXPECT_EQ(RunStride("record list " + dir.Arg()).out, "");
}

TEST(Headless, AKilledGameLeavesARecordThatOpensAsItWasCommitted) {
  TempDir dir;
  // The run is long enough to be still going when kill -9 ends it without any clean-up. The loop
  // waits up to about 30 seconds (300 * 0.1) for a non-empty write-ahead log, and the final wait
  // reaps the process so that its folder lock is gone before the next start.
  const std::string command = std::string(STRIDE_BINARY) + " --headless --scene Main --dt 0.0166 --seconds 100000 " +
                              dir.Arg() +
                              " >/dev/null 2>&1 & pid=$!; "
                              // Killed a second after its first commit reached the file, however slow the start.
                              "for i in $(seq 300); do [ -s " + (dir.path / "record.db-wal").string() +
                              " ] && break; sleep 0.1; done; sleep 1; kill -9 $pid; wait $pid";
  // -1 means that no shell could be started; other results are accepted, as the killed game gives
  // a non-zero status.
  ASSERT_NE(std::system(("bash -c '" + command + "'").c_str()), -1);
  // The next start finds a readable record (nothing to recover) holding what the run committed.
  auto next = RunStride("--headless --frames 1 --dump-record " + dir.Arg());
  ASSERT_EQ(next.code, 0) << next.out;
  EXPECT_EQ(next.out.find("could not be read"), std::string::npos) << next.out;
  EXPECT_GT(std::stod(DumpValue(next.out, "totalDistance")), 0.0) << next.out;
}

TEST(Headless, ACorruptRecordIsKeptAsideAndThePlayerIsTold) {
  TempDir dir;
  ASSERT_EQ(RunStride("--headless --scene Main --seconds 2 " + dir.Arg()).code, 0);
  ASSERT_EQ(RunStride("--headless --frames 1 " + dir.Arg()).code, 0);  // a clean start keeps a backup
  dir.File("record.db", "this is not a database at all, but garbage written over the save");
  auto r = RunStride("--headless --scene Main --frames 2 --dump-texts --dump-record " + dir.Arg());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_NE(r.out.find("StartupNotice/NoticeBox/NoticeText\tYour save could not be read"), std::string::npos) << r.out;
  EXPECT_NE(DumpValue(r.out, "playTime"), "") << r.out;  // the backup's record came back
  bool kept = false;
  // rfind from position 0 matches just at the start of the name, so the part after the dash is
  // free to vary.
  for (auto& entry : std::filesystem::directory_iterator(dir.path))
    kept |= entry.path().filename().string().rfind("record.db.corrupt-", 0) == 0;
  EXPECT_TRUE(kept);
}
