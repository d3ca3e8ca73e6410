#pragma once
#include <cstdint>

namespace record { class DataCtrl; }

namespace events {

// Gems paid by the rewards of this folder. The balance is a 32-bit count: a payment that
// would pass its top stops there instead of wrapping to a negative balance (which the
// gem check would take for tampering and stop the game).
void AddGems(record::DataCtrl& d, int64_t gems);

}  // namespace events
