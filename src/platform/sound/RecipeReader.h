#pragma once
#include <memory>
#include <string>

#include "platform/sound/Fields.h"
#include "platform/sound/SynthRecipe.h"

namespace platform {
namespace sound {

// Reads and checks the recipe of the clip name. templates are the book's named
// voices (null when it has none). Returns null, with the fault in problem, when
// anything in it is wrong.
std::shared_ptr<SynthRecipe> ReadRecipe(const std::string& name, const Json& raw, const Json* templates,
                                        Problem& problem);

}  // namespace sound
}  // namespace platform
