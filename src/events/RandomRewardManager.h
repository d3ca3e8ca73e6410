#pragma once
#include <string>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"

namespace events {

// The floating reward: every five to ten minutes of ordinary training a token is thrown
// onto the stage; tapping it offers a little gold or a few gems, five times as much after
// a video.
class RandomRewardManager : public engine::CurrentInstance<RandomRewardManager> {
public:
  static constexpr int kSpawnMin = 300, kSpawnMaxExclusive = 600;

  engine::Object* RandomRewardPanel = nullptr;
  engine::Object* RandomRewardObj = nullptr;  // the token template, hidden
  engine::Object* SpawnPos = nullptr;
  engine::Text* RandomRewardInfoText = nullptr;
  engine::Text *GetRewardBtnText = nullptr, *AdsRewardBtnText = nullptr;
  engine::Image* RewardImage = nullptr;
  std::string GoldRewardSprite = "fx_coin", GemRewardSprite = "fx_gem";
  double randomReward = 0.0;
  int rewardKind = 0;
  bool isRandomReward = false;

  void Start() override;

  void RandomRewardSpawn();
  void RandomRewardPanelUpdate(int num);
  void GetRewardBtn();
  void GetAdsRewardBtn();
  void GetAdsRewardFun();
  // The training background is up (no race replaced it).
  bool TrainingShown() const;
  // The gold of the smallest gem-to-gold offer, which the gold reward is a share of.
  double SmallestGoldOffer() const;

private:
  float RandomRewardSpawnFun();
  void TakeReward(int m);
  bool waiting_ = false;
};

// Sits on each token: draws its kind as it is created, throws it up, and takes it away
// when a race replaces the training stage.
class RandomRewardMoveManager : public engine::Behaviour {
public:
  int randomRewardKind = 0;
  engine::Object* rb = nullptr;  // the token's 2D body

  void Start() override;
  void Update(float dt) override;
  // Bound to tapping the token.
  void RandomRewardPanelOn();

private:
  float age_ = 0.0f;
};

}  // namespace events
