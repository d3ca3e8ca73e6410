#pragma once

namespace CLI {
class App;
}

namespace tools {

// Adds `simulate`: hours of play by a bot on the real game, headless, with the progression
// written as timeline.csv, milestones.csv, charts and index.html (see README).
void AddSimulateCommand(CLI::App& tools, int& exitCode);

}  // namespace tools
