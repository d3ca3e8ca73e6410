// A session played in a real window and recorded replays headless to the same record.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "support/RunStride.h"
#include "window/XvfbDisplay.h"

namespace {

namespace fs = std::filesystem;
using test::Slurp;
using test::TempDir;

// The dump without the keys that hold wall-clock times.
std::string WithoutClock(const std::string& dump) {
  std::istringstream in(dump);
  std::string out;
  for (std::string line; std::getline(in, line);)
    if (line.rfind("recordTimeStamp\t", 0) != 0) out += line + "\n";
  return out;
}

}  // namespace

// Runs the program three times: live with recording, an import of the record saved beside the
// recording, and a headless replay. Both game runs use seed 11, since a different random sequence
// could change the outcome even with identical input.
TEST(Replay, AWindowSessionRecordedReplaysHeadlessToTheSameRecord) {
  window_test::XvfbDisplay display;
  // Without a usable display the live half cannot run, so the test is skipped rather than failed.
  if (!display.Ready()) GTEST_SKIP() << display.WhyNot();
  TempDir dir("stride-replay-");
  const fs::path recording = dir.path / "session.txt";
  // Title, game, taps into a sprint, a panel opened and closed, a key: the moves a player makes.
  std::ostringstream play;
  play << "0.3 tap\n";
  // Sixteen taps run from 1.5 s to 1.5 + 0.2 * 15 = 4.5 s, so the last one is over before the
  // panel is clicked at 5.0 s.
  for (int i = 0; i < 16; ++i) play << 1.5 + 0.2 * i << " tap\n";
  // The same click is sent twice because it toggles: the first opens panel 2 and the second closes
  // it.
  play << "5.0 click PanelOnOffManager.PanelOnOff 2\n5.6 click PanelOnOffManager.PanelOnOff 2\n6.0 key Space\n";
  const std::string script = dir.File("play.txt", play.str());

  const test::Result live = test::RunStride("--seed 11 --seconds 7 --dump-record --script " + script + " --record-input " +
                                                recording.string() + " --data-dir " + (dir.path / "live").string(),
                                            "DISPLAY=" + display.Name() + " SDL_AUDIODRIVER=dummy");
  ASSERT_EQ(live.code, 0) << live.out;
  const std::string recorded = Slurp(recording);
  EXPECT_NE(recorded.find("# seed 11"), std::string::npos) << recorded;
  // The script only says "tap" at 0.3 s, but on the title screen the recording names the button
  // that was hit. Taps in the game stay plain taps.
  EXPECT_NE(recorded.find("click TitleManager.ScreenClick"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find("click PanelOnOffManager.PanelOnOff 2"), std::string::npos) << recorded;
  EXPECT_NE(recorded.find(" tap\n"), std::string::npos) << recorded;
  ASSERT_TRUE(fs::exists(recording.string() + ".record.txt"));

  const std::string replayDir = (dir.path / "replay").string();
  // The import must come before the replay: the replay's data directory is separate from the live
  // one, and the dumps can only agree if both sessions begin from the same record.
  const test::Result imported =
      test::RunStride("record import " + recording.string() + ".record.txt --data-dir " + replayDir);
  ASSERT_EQ(imported.code, 0) << imported.out;
  const test::Result replay =
      test::RunStride("--headless --seed 11 --dump-record --script " + recording.string() + " --data-dir " + replayDir);
  ASSERT_EQ(replay.code, 0) << replay.out;
  // Time stamps depend on the real clock and differ between the runs, so they are removed from
  // both sides first.
  EXPECT_EQ(WithoutClock(replay.out), WithoutClock(live.out));
  EXPECT_NE(test::DumpValue(live.out, "totalDistance"), "") << "the session ran nowhere";
}

TEST(Replay, ScreenshotAtQuitSavesTheLastFrame) {
  TempDir dir("stride-shot-");
  const fs::path shot = dir.path / "last.png";
  const test::Result run = test::RunStride("--headless --scene Main --seconds 1 --screenshot " + shot.string() + " " + dir.Arg());
  ASSERT_EQ(run.code, 0) << run.out;
  ASSERT_TRUE(fs::exists(shot));
  // File existence alone would also accept a blank image, which compresses to very little as PNG;
  // the size bound rules that out.
  EXPECT_GT(fs::file_size(shot), 10000u);  // a drawn stage, not an empty picture
  // The target directory does not exist, so saving fails, and the failure has to show in the exit
  // code.
  const test::Result bad = test::RunStride("--headless --frames 2 --screenshot /nonexistent/dir/x.png " + dir.Arg());
  EXPECT_EQ(bad.code, 1) << bad.out;
}

TEST(Replay, HeldButtonsAndKeysAreRecordedAsPressReleaseAndKeyUpDown) {
  TempDir dir("stride-rec-");
  const std::string script = dir.File("s.txt",
                                      "0.5 press PanelOnOffManager.PanelOnOff 1\n0.9 release PanelOnOffManager.PanelOnOff 1\n"
                                      "1.0 key Space down\n1.5 key Space up\n");
  const fs::path recording = dir.path / "rec.txt";
  const test::Result run = test::RunStride("--headless --scene Main --seconds 2 --script " + script + " --record-input " +
                                           recording.string() + " " + dir.Arg());
  ASSERT_EQ(run.code, 0) << run.out;
  const std::string recorded = Slurp(recording);
  // Times are recorded with six decimals whatever the script wrote, so "0.5" comes back as
  // "0.500000". The quit line is not in the script; it comes from the two-second limit and lets a
  // recording end its own replay.
  for (const char* line : {"0.500000 press PanelOnOffManager.PanelOnOff 1\n", "0.900000 release PanelOnOffManager.PanelOnOff 1\n",
                           "1.000000 key Space down\n", "1.500000 key Space up\n", "2.000000 quit\n"})
    EXPECT_NE(recorded.find(line), std::string::npos) << line << "missing from:\n" << recorded;
  // A recording file that cannot be opened makes the run exit with 1 even though the game itself
  // could be played.
  const test::Result unwritable =
      test::RunStride("--headless --frames 1 --record-input /nonexistent/dir/r.txt " + dir.Arg());
  EXPECT_EQ(unwritable.code, 1) << unwritable.out;
}

TEST(Replay, SliderGesturesAndTypedTextAreRecordedAndReplayed) {
  TempDir dir("stride-rec-type-");
  // The options panel is opened before its slider is moved. The slider value is recorded with four
  // decimals, so 0.25 becomes 0.2500.
  const std::string script = dir.File("s.txt",
                                      "0.5 click OptionManager.OptionPanelOnOff\n0.8 slide OptionManager.BGMSlider 0.25\n"
                                      "1.0 type inputField HELLO 1\n");
  const fs::path recording = dir.path / "rec.txt";
  const test::Result live = test::RunStride("--headless --scene Main --seconds 1.5 --dump-record --script " + script +
                                            " --record-input " + recording.string() + " --data-dir " + (dir.path / "a").string());
  ASSERT_EQ(live.code, 0) << live.out;
  const std::string recorded = Slurp(recording);
  for (const char* line : {"0.500000 click OptionManager.OptionPanelOnOff\n", "0.800000 slide OptionManager.BGMSlider 0.2500\n",
                           "1.000000 type inputField HELLO 1\n"})
    EXPECT_NE(recorded.find(line), std::string::npos) << line << "missing from:\n" << recorded;
  // No time limit is passed, because the recording carries its own quit. The fresh directory "b"
  // means the volume can only come from the replayed slide.
  const test::Result replay = test::RunStride("--headless --scene Main --dump-record --script " + recording.string() +
                                              " --data-dir " + (dir.path / "b").string());
  ASSERT_EQ(replay.code, 0) << replay.out;
  EXPECT_EQ(test::DumpValue(replay.out, "BGMVolume"), test::DumpValue(live.out, "BGMVolume"));
  // Guards the comparison above, which would also hold if both dumps lacked the key.
  EXPECT_NE(test::DumpValue(live.out, "BGMVolume"), "");
}
