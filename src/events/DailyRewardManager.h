#pragma once
#include <array>
#include <cstdint>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace events {

// Rewards for coming back: the daily attendance gems of a ten-day cycle (the date from
// the network time source, in UTC+9), and the offline earnings of the time between a
// quit through the game's own exit and the next start.
class DailyRewardManager : public engine::CurrentInstance<DailyRewardManager> {
public:
  // 2022-01-01 00:00:00 UTC in seconds since 1970.
  static constexpr int64_t kEpoch2022 = 1640995200;
  // Less time away than this earns nothing.
  static constexpr int kOfflineMinSeconds = 300;

  engine::Object* DailyRewardPanel = nullptr;
  std::array<engine::Text*, 10> RewardText{}, DayText{};
  std::array<engine::Object*, 10> CheckImage{};
  // The day buttons' looks: the day to claim today stands out.
  std::array<engine::Image*, 10> DayBtnImage{};
  std::array<int, 10> dailyReward{};
  engine::Text* NameText = nullptr;
  engine::Text* OkBtnText = nullptr;

  engine::Object* OffLineRewardPanel = nullptr;
  engine::Text *OffLineRewardText = nullptr, *OffLineRewardInfo01Text = nullptr, *OffLineRewardInfo02Text = nullptr,
               *OffLineRewardInfo03Text = nullptr;
  engine::Text *GoldRewardText = nullptr, *ExpRewardText = nullptr;
  engine::Text *OffLineOkBtnText = nullptr, *OffLineAdsBtnText = nullptr;
  int offlineTime = 0;
  double offLineGoldReward = 0.0;
  double offLineExpReward = 0.0;
  bool isOffLineReward = false;

  void Start() override;
  void Update(float dt) override;

  // Bound to buttons.
  void DailyRewardPanelOnOff();
  void GetRewardBtn(int num);
  void GetOffLineReward();
  void GetOffLineAdsReward();
  // Called by others.
  void GetOffLineAdsRewardResult();
  // Stores the quit moment (when the device is online) and quits.
  void SaveRecordTimeStamp();

  static int SecondsSince2022(int64_t utcSeconds);

private:
  void OffLineCheck();
  void OffLinePanelOn();
  void TakeOffLineReward(double factor);
  void OnTimeAnswer(bool success);
  void UpdateDailyRewardPanel();
};

}  // namespace events
