// The built game run as a player or a script would run it, where a run used to lie or hang.
#include <gtest/gtest.h>

#include <string>

#include "support/RunStride.h"

using test::DumpValue;
using test::RunStride;
using test::TempDir;

namespace {

bool Says(const test::Result& r, const std::string& words) { return r.out.find(words) != std::string::npos; }

// With a file size limit the saves failed, yet the run showed the unsaved play time and
// exited 0 (and without the game ignoring SIGXFSZ the process was simply killed).
TEST(HeadlessRun, AFailingSaveIsShownLoggedAndFailsTheRun) {
  TempDir dir;
  ASSERT_EQ(RunStride("--headless --scene Main --seconds 3 " + dir.Arg()).code, 0);
  auto r = RunStride("--headless --scene Main --seconds 300 --dump-record --dump-texts " + dir.Arg(), "ulimit -f 200;");
  EXPECT_EQ(r.code, 1) << r.out.substr(0, 2000);
  EXPECT_TRUE(Says(r, "SaveNotice/NoticeBox/NoticeText\tYour progress is not being saved: could not save to"))
      << "the player sees it in the game";
  EXPECT_TRUE(Says(r, "[warning] could not save to")) << "and the log has it";
  EXPECT_TRUE(Says(r, "--dump-record: the record below is the game's memory;"));
  EXPECT_EQ(DumpValue(r.out, "playTime"), "303");
  const auto stored = RunStride("record list " + dir.Arg());
  EXPECT_LT(std::stoi(DumpValue(stored.out, "playTime")), 303) << "the file really is behind";
}

// An empty folder name used to mean the default folder: "record reset" erased the real save.
TEST(HeadlessRun, AnEmptyDataFolderIsAnErrorAndTouchesNothing) {
  TempDir home;
  const std::string env = "HOME=" + home.path.string() + " XDG_DATA_HOME=" + home.path.string() + "/xdg";
  const std::string save = home.File("save.txt", "gem\tint\t5\n");
  ASSERT_EQ(RunStride("record import " + save, env).code, 0);
  for (const char* args : {"record reset --data-dir \"\"", "record reset --data-dir=", "--headless --frames 1 --data-dir \"\""}) {
    auto r = RunStride(args, env);
    EXPECT_EQ(r.code, 1) << args << "\n" << r.out;
    EXPECT_TRUE(Says(r, "--data-dir")) << r.out;
  }
  EXPECT_EQ(DumpValue(RunStride("record list", env).out, "gem"), "5");
}

TEST(HeadlessRun, AnUnknownKeyNameOrAMissingScriptIsAScriptFault) {
  TempDir dir;
  auto unknown = RunStride("--headless --scene Main --seconds 1 --script " + dir.File("s.txt", "0 tap\n0.5 key Esc\n") +
                           " " + dir.Arg());
  EXPECT_EQ(unknown.code, 2) << unknown.out;
  EXPECT_TRUE(Says(unknown, "line 2: unknown key \"Esc\" (the keys are Escape, Space,")) << unknown.out;
  auto missing = RunStride("--headless --seconds 1 --script " + (dir.path / "nothing.txt").string() + " " + dir.Arg());
  EXPECT_EQ(missing.code, 2) << missing.out;
  EXPECT_TRUE(Says(missing, "nothing.txt: cannot be read")) << missing.out;
}

// A negative gem balance stops the game's clock; a run given a length then never ended.
TEST(HeadlessRun, ARunEndsWhenTheGameClockStandsStill) {
  TempDir dir;
  ASSERT_EQ(RunStride("record import " + dir.File("r.txt", "gem\tint\t-1\n") + " " + dir.Arg()).code, 0);
  for (const char* length : {"--seconds 2", "--frames 120"}) {
    auto r = RunStride(std::string("--headless --scene Main ") + length + " --dump-record " + dir.Arg(), "timeout 20");
    EXPECT_EQ(r.code, 0) << length << "\n" << r.out;
    EXPECT_EQ(DumpValue(r.out, "gem"), "-1");
  }
}

TEST(HeadlessRun, AnImportIsCheckedAgainstTheKeyTable) {
  TempDir dir;
  ASSERT_EQ(RunStride("record import " + dir.File("ok.txt", "gem\tint\t5\nmyNote\tfloat\t2\n") + " " + dir.Arg()).code, 0);
  const std::string before = RunStride("record list " + dir.Arg()).out;
  for (const auto& [line, says] : {std::pair<std::string, std::string>{"gold\tint\t5", "\"gold\" is a double written as a string in the game, not int"},
                                   {"BGMVolume\tstring\tloud", "\"BGMVolume\" is a float in the game, not string"},
                                   {"userCode\tfloat\t123456", "\"userCode\" is an int in the game, not float"}}) {
    auto r = RunStride("record import " + dir.File("bad.txt", "gem\tint\t6\n" + line + "\n") + " " + dir.Arg());
    EXPECT_EQ(r.code, 1) << r.out;
    EXPECT_TRUE(Says(r, "line 2: " + says)) << r.out;
  }
  EXPECT_EQ(RunStride("record list " + dir.Arg()).out, before);
}

}  // namespace
