#pragma once
#include <cstdint>
#include <string>

namespace app {

// Everything the command line can set. Keep the flags stable: tests and scripts use them.
struct Options {
  std::string dataDir;        // empty = the default data folder
  std::string settingsFile;
  uint64_t seed = 0;
  bool seedGiven = false;
  bool testMode = false;
  bool fullscreen = false;
  bool headless = false;
  double dt = 0.0;            // 0 = 1/60 headless, real time in a window
  long frames = -1;
  double seconds = -1.0;
  std::string startScene = "Title";
  std::string scriptFile;
  bool dumpRecord = false;
  bool dumpTexts = false;
  std::string recordInputFile;  // writes the session's input as a replayable script
  std::string screenshotFile;   // one picture of the last frame at quit
  bool frameStats = false;

  // stride record list|export|import FILE|reset
  std::string recordAction;
  std::string recordFile;
};

}  // namespace app
