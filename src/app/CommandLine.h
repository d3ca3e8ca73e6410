#pragma once
#include <optional>

#include "app/Options.h"

namespace app {

// Parses the command line. Returns the options, or an exit code when the parser
// already answered (--help, --version, a bad flag).
struct ParsedCommandLine {
  Options options;
  std::optional<int> exitCode;
};
ParsedCommandLine ParseCommandLine(int argc, char** argv);

}  // namespace app
