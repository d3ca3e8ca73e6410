// stride-tools: authoring commands that run outside the game.
#include <CLI/CLI.hpp>

#include "GalleryCommand.h"
#include "SimulateCommand.h"

#include "RaceShotCommand.h"
#include "app/GetLangCommand.h"

int main(int argc, char** argv) {
  CLI::App tools{"Stride authoring tools"};
  tools.require_subcommand(1);
  int exitCode = 0;
  app::AddGetLangCommand(tools, exitCode);
  tools::AddGalleryCommand(tools, exitCode);
  tools::AddSimulateCommand(tools, exitCode);
  tools::AddRaceShotCommand(tools, exitCode);
  // On a parse error or a help request this macro returns from main itself, so exitCode, which the
  // commands were given above, counts only after a successful parse.
  CLI11_PARSE(tools, argc, argv);
  return exitCode;
}
