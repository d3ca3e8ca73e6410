#include "app/CommandLine.h"

#include <iostream>

#include <CLI/CLI.hpp>

#include "BuildInfo.h"

namespace app {

ParsedCommandLine ParseCommandLine(int argc, char** argv) {
  ParsedCommandLine out;
  Options& o = out.options;
  CLI::App cli{"Stride: a runner on a treadmill. Tap to run, sprint, and reach the goal."};
  cli.set_version_flag("--version", std::string("stride ") + STRIDE_VERSION);
  cli.add_option("--data-dir", o.dataDir, "Folder of the save (default $XDG_DATA_HOME/stride or ~/.local/share/stride)");
  cli.add_option("--settings", o.settingsFile, "Settings file (JSON)")->check(CLI::ExistingFile);
  cli.add_option("--seed", o.seed, "Seed of the random numbers")->each([&](const std::string&) { o.seedGiven = true; });
  cli.add_flag("--test-mode", o.testMode, "Show the test marker and enable the test keys");
  cli.add_flag("--fullscreen", o.fullscreen, "Full screen window");
  cli.add_flag("--headless", o.headless, "No window and no sound; the same game loop");
  cli.add_option("--dt", o.dt, "Fixed frame time in seconds (default 1/60 headless)")->check(CLI::PositiveNumber);
  auto* frames = cli.add_option("--frames", o.frames, "Run this many frames, then quit")->check(CLI::NonNegativeNumber);
  cli.add_option("--seconds", o.seconds, "Run this much game time, then quit")->check(CLI::NonNegativeNumber)->excludes(frames);
  cli.add_option("--scene", o.startScene, "Scene to start in")->check(CLI::IsMember({"Title", "Main"}));
  cli.add_option("--script", o.scriptFile, "Input to play at game times")->check(CLI::ExistingFile);
  cli.add_flag("--dump-record", o.dumpRecord, "At quit, print the record: key<TAB>type<TAB>value");
  cli.add_flag("--dump-texts", o.dumpTexts, "At quit, print every shown text: path<TAB>text");
  cli.add_flag("--frame-stats", o.frameStats, "At quit, print count, median, p95 and max of the frame's update, draw, present and whole time");

  auto* record = cli.add_subcommand("record", "Read or change the save offline");
  record->require_subcommand(1);
  record->add_option("--data-dir", o.dataDir, "Folder of the save");
  record->fallthrough();
  // --data-dir may come before or after the action.
  auto action = [&](const char* name, const char* help) {
    auto* sub = record->add_subcommand(name, help);
    sub->fallthrough();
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
    out.exitCode = cli.exit(e);
  }
  return out;
}

}  // namespace app
