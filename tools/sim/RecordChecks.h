#pragma once
#include <string>

#include "platform/KeyValueStore.h"

namespace sim {

// What must hold of the record at every moment of a long game: no NaN or infinity,
// balances never negative, worn grades owned, levels in range, and the record reading
// back exactly what was written. Returns the first fault found, or "".
std::string CheckRecord(const platform::KeyValueStore& store);

}  // namespace sim
