// A game killed at any moment keeps whole frames: each frame writes k0..k49
// with its number, so a torn commit would show as keys that disagree.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <string>
#include <thread>

#include "TempDir.h"
#include "platform/DataFolder.h"

using platform::DataFolder;
using platform::DataFolderStatus;

namespace {

constexpr int kKeys = 50;

std::string Key(int index) { return std::string("k").append(std::to_string(index)); }

// The child: runs frames until killed, telling the parent each frame that
// Commit() has returned for.
[[noreturn]] void RunFrames(const TempDir& temp, int reportFd) {
  auto opened = DataFolder::Open(temp.Path());
  if (!opened.folder) _exit(10);
  platform::SqliteStore& store = opened.folder->Store();
  for (int frame = 1;; ++frame) {
    for (int key = 0; key < kKeys; ++key) store.SetInt(Key(key), frame);
    store.Commit();
    if (!store.LastError().empty()) _exit(11);
    if (write(reportFd, &frame, sizeof frame) != sizeof frame) _exit(12);
  }
}

TEST(StoreCrash, AKilledGameKeepsExactlyTheFramesItCommitted) {
  std::mt19937 random(20261222);  // varied but repeatable kill points
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    TempDir temp;
    int reports[2];
    ASSERT_EQ(pipe(reports), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(reports[0]);
      RunFrames(temp, reports[1]);
    }
    close(reports[1]);

    const int enough = std::uniform_int_distribution<int>(3, 150)(random);
    int committed = 0, frame = 0;
    while (committed < enough && read(reports[0], &frame, sizeof frame) == sizeof frame) committed = frame;
    // Somewhere inside a later frame, not just after a report.
    std::this_thread::sleep_for(std::chrono::microseconds(std::uniform_int_distribution<int>(0, 3000)(random)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself with " << WEXITSTATUS(status);
    while (read(reports[0], &frame, sizeof frame) == sizeof frame) committed = frame;
    close(reports[0]);
    ASSERT_GE(committed, enough);

    auto reopened = DataFolder::Open(temp.Path());
    ASSERT_EQ(reopened.status, DataFolderStatus::Ready) << reopened.message << " / " << reopened.detail;
    platform::SqliteStore& store = reopened.folder->Store();
    const int kept = store.GetInt(Key(0), -1);
    for (int key = 1; key < kKeys; ++key) ASSERT_EQ(store.GetInt(Key(key), -1), kept) << Key(key);
    // Every reported commit survived; at most the frame that was being
    // reported when the kill came is there beyond them.
    EXPECT_GE(kept, committed);
    EXPECT_LE(kept, committed + 1);
  }
}

}  // namespace
