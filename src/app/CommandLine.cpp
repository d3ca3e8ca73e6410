/*
 * Turns argv into Options, or into an exit code when the run must stop here. The options are bound
 * to fields of one Options object, which CLI11 fills during parse; the record actions share it and
 * leave their name in recordAction. A caller has to look at exitCode first, because after a faulty
 * command line the options may be only partly filled.
 */
#include "app/CommandLine.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "BuildInfo.h"
#include "app/Settings.h"

namespace app {

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  ParsedCommandLine out;
  Options& o = out.options;
  CLI::App cli{"Stride: a runner on a treadmill. Tap to run, sprint, and reach the goal."};
  cli.set_version_flag("--version", std::string("stride ") + STRIDE_VERSION);
  auto* dataDir = cli.add_option("--data-dir", o.dataDir, "Folder of the save (default $XDG_DATA_HOME/stride or ~/.local/share/stride)");
  cli.add_option("--settings", o.settingsFile, "Settings file (JSON)")->check(CLI::ExistingFile);
  // The callback notes that a seed was given at all, so --seed 0 is told apart from no seed, for
  // which the game draws one from the clock.
  cli.add_option("--seed", o.seed, "Seed of the random numbers")->each([&](const std::string&) { o.seedGiven = true; });
  cli.add_flag("--test-mode", o.testMode, "Show the test marker and enable the test keys");
  cli.add_flag("--fullscreen", o.fullscreen, "Full screen window");
  cli.add_flag("--headless", o.headless, "No window and no sound; the same game loop");
  // Zero is turned down here, since the game loop takes only a dt above zero as a given frame
  // time.
  cli.add_option("--dt", o.dt, "Fixed frame time in seconds (default 1/60 headless)")->check(CLI::PositiveNumber);
  auto* frames = cli.add_option("--frames", o.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds, "Run this much game time, then quit")->check(CLI::NonNegativeNumber)->excludes(frames);
  cli.add_option("--scene", o.startScene, "Scene to start in")->check(CLI::IsMember({"Title", "Main"}));
  // A script that cannot be read is a script fault (exit 2), told by the game itself.
  cli.add_option("--script", o.scriptFile, "Input to play at game times");
  cli.add_flag("--dump-record", o.dumpRecord, "At quit, print the record: key<TAB>type<TAB>value");
  cli.add_flag("--dump-texts", o.dumpTexts, "At quit, print every shown text: path<TAB>text");
  cli.add_option("--record-input", o.recordInputFile,
                 "Write this session's input as a script (with the seed) that replays it headless");
  cli.add_option("--screenshot", o.screenshotFile, "At quit, save a picture of the last frame (PNG)");

  cli.footer("Settings file: a JSON object with any of these keys (others are named in a warning and ignored):\n" +
             SettingsReference());
  auto* record = cli.add_subcommand("record", "Read or change the save offline");
  // Exactly one action must follow, so a bare "record" is a faulty command line.
  record->require_subcommand(1);
  auto* recordDataDir = record->add_option("--data-dir", o.dataDir, "Folder of the save");
  // Fallthrough hands an option the action does not know up to its parent: in "record list
  // --data-dir X" it is record that takes --data-dir.
  record->fallthrough();
  // --data-dir may come before or after the action.
  auto action = [&](const char* name, const char* help) {
    auto* sub = record->add_subcommand(name, help);
    sub->fallthrough();
    // This runs during cli.parse, after action() has returned, so name is captured by value; it
    // points at a string literal, which lives on.
    sub->callback([&o, name] { o.recordAction = name; });
    return sub;
  };
  action("list", "Print the record");
  action("export", "Print the record in the import format");
  action("import", "Replace the whole record from a file, or change nothing")
      ->add_option("FILE", o.recordFile, "File in the dump format")->required()->check(CLI::ExistingFile);
  action("reset", "Erase the whole record");

  try {
    cli.parse(argc, argv);
  } catch (const CLI::ParseError& e) {
    // --help and --version answer 0; every faulty command line is the documented failure, 1.
    out.exitCode = cli.exit(e) == 0 ? 0 : 1;
    return out;
  }
  // An empty value must not quietly mean the default folder: "record reset" would erase the real save.
  if ((dataDir->count() > 0 || recordDataDir->count() > 0) && o.dataDir.empty()) {
    std::cerr << "--data-dir is empty: name the save folder, or leave the option out for the default one\n";
    out.exitCode = 1;
  }
  return out;
}

}  // namespace app
