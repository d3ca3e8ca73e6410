#include <iostream>

#include "app/CommandLine.h"
#include "app/GameApp.h"
#include "app/RecordCommand.h"

int main(int argc, char** argv) {
  app::ParsedCommandLine parsed = app::ParseCommandLine(argc, argv);
  if (parsed.exitCode) return *parsed.exitCode;
  if (!parsed.options.recordAction.empty()) return app::RunRecordCommand(parsed.options, std::cout, std::cerr);
  return app::RunGame(parsed.options);
}
