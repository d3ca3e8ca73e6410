#pragma once
#include <array>
#include <string>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace ui { class HoldToRepeat; }

namespace progress {

// Eight endless achievement lines, each a lifetime counter of the record against a
// stored threshold. A line whose counter has reached its threshold pays gems and moves
// its threshold on; a held claim button keeps claiming once a frame while it can.
class AchieveManager : public engine::CurrentInstance<AchieveManager> {
public:
  static constexpr int kLineCount = 8;

  enum Line { Level, TotalDistance, Rivals, GachaDraws, Videos, PlayTime, Refines, DistanceCourses };

  std::array<engine::Image*, kLineCount> BtnImage{};
  std::array<engine::Text*, kLineCount> NameText{}, InfoText{}, BtnText{};
  std::string OnImage, OffImage, CompleteImage;
  // The panel the lines sit on: it redraws every frame while shown.
  engine::Object* AchievePanel = nullptr;
  // One hold-to-repeat per claim button, wired by the scene.
  std::array<ui::HoldToRepeat*, kLineCount> AchieveHold{};

  int achieveTotalDistancePow = 10000;
  int rewardGem = 10;
  std::string totalDistanceString, achieveTotalDistanceString, achieveDistanceChallengeLvString;

  void Start() override;
  void Update(float dt) override;

  void GetAchieveRewardBtn(int num);
  // Asked before each repeated claim of a held button: the hold ends as soon as the
  // line is no longer claimable.
  bool UpdateAchieveContinue(int num) const;
  void AllBoolFalse();
  bool isAchieveBtnDown(int num) const;
  void UpdateAchievePanelText();

  bool IsClaimable(int num) const;
  // The threshold after one claim of the total-distance line.
  double NextTotalDistance(double threshold) const;
  // The gems a claim of the line pays.
  int RewardOf(int num) const { return num == PlayTime ? 100 : rewardGem; }

  // The stored thresholds as the lines use them. Thresholds only ever grow from their
  // first-run values, so a lower one (an edited record) reads as the first-run value:
  // a zero or negative distance threshold would otherwise stay claimable for ever.
  int achieveLv() const;
  double achieveTotalDistance() const;
  int achieveChallengeLv() const;
  int achieveGachaSum() const;
  int achieveAdsSum() const;
  int achievePlayTime() const;
  int achieveRefineSum() const;
  int achieveDistanceChallengeLv() const;

private:
  void AdvanceThreshold(int num);
  std::string ProgressText(int num) const;
  std::string PlayTimeText() const;
  std::string CountText(int counter, int threshold) const;
  void ButtonLooks();
};

}  // namespace progress
