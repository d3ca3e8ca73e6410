/*
 * Pays gems as one read, one clamped add and one store.
 */
#include "events/RewardGrant.h"

#include "record/DataCtrl.h"
#include "record/SaturatingInt.h"

namespace events {

void AddGems(record::DataCtrl& d, int64_t gems) { d.set_gem(record::AddClamped(d.gem(), gems)); }

}  // namespace events
