#pragma once
#include <cstdint>

#include "engine/Behaviour.h"

namespace events {

// Daily attendance and offline earnings. For now the quit time stamp that the offline
// earnings will be computed from.
class DailyRewardManager : public engine::Behaviour {
public:
  static DailyRewardManager* instance;
  // 2022-01-01 00:00:00 UTC in seconds since 1970.
  static constexpr int64_t kEpoch2022 = 1640995200;

  void Awake() override { instance = this; }
  void OnDestroy() override { if (instance == this) instance = nullptr; }

  // Stores the quit moment (when the device is online) and quits.
  void SaveRecordTimeStamp();
  static int SecondsSince2022(int64_t utcSeconds);
};

}  // namespace events
