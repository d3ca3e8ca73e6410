#pragma once
#include <iosfwd>

#include "app/Options.h"

namespace app {

// stride record list|export|import FILE|reset: the save, offline, in the dump format.
int RunRecordCommand(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace app
