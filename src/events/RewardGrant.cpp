#include "events/RewardGrant.h"

#include <algorithm>
#include <limits>

#include "record/DataCtrl.h"

namespace events {

int SaturatedAdd(int a, int64_t b) {
  const int64_t sum = int64_t(a) + b;
  return int(std::clamp<int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void AddGems(record::DataCtrl& d, int64_t gems) { d.set_gem(SaturatedAdd(d.gem(), gems)); }

}  // namespace events
