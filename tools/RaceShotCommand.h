#pragma once
#include <CLI/CLI.hpp>

namespace tools {

// Adds `race-shot --kind plain|distance|water --num N --out FILE.png`: the Main scene
// headless in a race of that kind, the runner tapping for a while, then the two runners
// set apart by --gap (a fraction of the course) and a picture of the stage taken once
// the camera and the opponent have settled. Exit code 1 when the picture cannot be made.
void AddRaceShotCommand(CLI::App& tools, int& exitCode);

}  // namespace tools
