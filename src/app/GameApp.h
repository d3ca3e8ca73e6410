#pragma once
#include "app/Options.h"

namespace app {

// Exit codes of the game.
enum ExitCode { kOk = 0, kFailed = 1, kScriptFault = 2, kFolderInUse = 3 };

// Opens the platform, runs the game loop until the player or the script quits, then
// commits the record and prints the dumps asked for.
int RunGame(const Options& options);

}  // namespace app
