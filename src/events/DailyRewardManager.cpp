#include "events/DailyRewardManager.h"

#include <limits>

#include "engine/Game.h"
#include "record/DataCtrl.h"
#include "record/Services.h"

namespace events {

DailyRewardManager* DailyRewardManager::instance = nullptr;

int DailyRewardManager::SecondsSince2022(int64_t utcSeconds) {
  const int64_t s = utcSeconds - kEpoch2022;
  // The record keeps a 32-bit count; a clock set far off must not wrap it.
  if (s > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return s < 0 ? 0 : int(s);
}

void DailyRewardManager::SaveRecordTimeStamp() {
  platform::Platform& services = record::Services(*this);
  if (services.device->IsReachable() && record::DataCtrl::dataCtrl)
    record::DataCtrl::dataCtrl->set_recordTimeStamp(SecondsSince2022(services.device->UtcSeconds()));
  scene->GetGame().Quit();
}

}  // namespace events
