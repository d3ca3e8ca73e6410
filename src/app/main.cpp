#include <csignal>
#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/RecordCommand.h"

int main(int argc, char** argv) {
  // Past a file size limit a write then fails (and the game says so) instead of the
  // process being killed with the frame's progress unsaved.
  std::signal(SIGXFSZ, SIG_IGN);
  app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  if (!parsed.options.recordAction.empty()) return app::RunRecordCommand(parsed.options, std::cout, std::cerr);
  return app::RunGame(parsed.options);
}
