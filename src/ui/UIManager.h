#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Bar.h"
#include "engine/Behaviour.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Scheduler.h"
#include "engine/Text.h"
#include "ui/UnitNumber.h"

namespace ui {

// The main screen's heads-up display, the shared button looks, the fever meter and the
// number printer.
class UIManager : public engine::Behaviour {
public:
  static UIManager* instance;
  // Keeps experience beyond single precision inside the bar from level 120 on.
  static constexpr float kExpSliderScale = 1.0000004733688172e-30f;
  static constexpr int kExpScaleLevel = 120;

  // Shared button looks (sprite names of the UI kit); every panel copies them.
  std::string BtnBlue = "BtnBlue", BtnRed = "BtnRed", BtnGreen = "BtnGreen", BtnYellow = "BtnYellow",
              BtnWhite = "BtnWhite", BtnGray = "BtnGray";

  engine::Object* ExpAddAmountTextTransfom = nullptr;
  engine::Object* GoldAddAmountTextTransform = nullptr;
  engine::Text* ExpAddAmountText = nullptr;
  engine::Text* GoldAddAmountText = nullptr;
  engine::Text* LvText = nullptr;
  engine::Text* GoldText = nullptr;
  engine::Text* GemText = nullptr;
  engine::Text* GemTextSub = nullptr;

  engine::Object* ChallengeSlider = nullptr;
  engine::Object* DistanceChallengeSlider = nullptr;
  engine::Object* WaterChallengeSlider = nullptr;
  engine::Bar* PlayerSlider = nullptr;
  engine::Bar* OpponentSlider = nullptr;
  engine::Bar* PlayerSliderInDistance = nullptr;
  engine::Bar* PlayerSliderInWater = nullptr;
  engine::Bar* HpSlider = nullptr;
  engine::Bar* ExpSlider = nullptr;
  engine::Bar* FeverSldier = nullptr;
  engine::Bar* DistanceChallengeTimeSlider = nullptr;
  engine::Bar* WaterChallengeTimeSlider = nullptr;
  engine::Image* ChallengeOpponentIconImage = nullptr;
  engine::Image* ChanllengePlayerIconImage = nullptr;
  engine::Image* DistanceChallengePlayerIconImage = nullptr;
  engine::Image* WaterChallengePlayerIconImage = nullptr;
  engine::Text* DistanceChallengeTimeText = nullptr;
  engine::Text* WaterChallengeTimeText = nullptr;
  float DistanceChallengeRemainTime = 0.0f;
  float DistanceChallengeRemainTimeMax = 30.0f;
  float WaterChallengeRemainTime = 0.0f;
  float WaterChallengeRemainTimeMax = 30.0f;

  engine::Object* AutoBtn = nullptr;
  engine::Object* AdsBuffx2Btn = nullptr;
  engine::Object* AdsGoldExpBtn = nullptr;
  engine::Image* AutoBtnSlider = nullptr;
  engine::Image* AdsBuffx2BtnSlider = nullptr;
  engine::Image* AdsGoldExpBtnSlider = nullptr;

  // The fills drawn over the stamina and fever bars; they follow their bar's fraction.
  engine::Image* FeverSliderFill = nullptr;
  engine::Image* HpSliderFill = nullptr;
  engine::Color HpSliderColor;
  engine::Color FeverSliderColor;
  engine::Text* HpSliderText = nullptr;
  engine::Text* DistanceText = nullptr;

  engine::Text* ChallengeBtnText = nullptr;
  engine::Text* DistanceChallengeBtnText = nullptr;
  engine::Text* WaterChallengeBtnText = nullptr;
  engine::Object* RightArrow = nullptr;
  engine::Object* LeftArrow = nullptr;
  engine::Text* RightArrowInfoText = nullptr;
  engine::Text* LeftArrowInfoText = nullptr;
  engine::Object* RunnersHighTextObj = nullptr;
  engine::Text* RunnersHighText = nullptr;
  engine::Image* ChallengeBarImage = nullptr;
  engine::Image* DistanceChallegeBarImage = nullptr;
  engine::Image* WaterChallengeBarImage = nullptr;
  std::array<engine::Color, 5> stageColor{};
  engine::Color WaterColor;
  engine::Image* ChallengeBtnImage = nullptr;
  engine::Image* DistanceChallengeBtnImage = nullptr;
  engine::Image* WaterChallengeBtnImage = nullptr;
  // The challenge buttons are usable blue; giving up a running race is red.
  std::string ChallengeBtnSprite = "BtnBlue", DistanceChallengeSprite = "BtnBlue", WaterChallengeSprite = "BtnBlue",
              GiveUpSprite = "BtnRed";
  engine::Color feverColor;
  std::array<std::string, 2> FeverEffectSprite{"fx_super_sprint_2", "fx_super_sprint_3"};
  engine::Image* FeverImage = nullptr;
  // The unit table of the last ChangeNumber call.
  mutable const UnitTable* unit = nullptr;
  std::string currentDistanceString, GoalDistanceString, distanceString;
  // Fixed captions: entry k shows Tk.
  std::vector<engine::Text*> BtnText;

  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  // Called by others.
  void SliderSetting();
  void LvTextUpdate();
  void ChallengeSliderValueSetting();
  void UIOff();
  void UIOffInvoke();
  void UpdateText();
  // Prints plain digits ("{0:#0}" of an amount) in the unit notation of the current language.
  std::string ChangeNumber(std::string_view digits) const;
  // The usual way in: the amount printed "{0:#0}" and passed through ChangeNumber.
  std::string ChangeNumber(double amount) const;

  // The fever meter.
  void AddFeverCount();
  bool IsFeverModeRunning() const;

  // Every frame, in this order.
  void UpdateGoldGemText();
  void AddAmountTextScaleUpdate();
  void UpdateDistanceText();
  void SliderUpdate();
  void UpdateChallengeBtnText();
  void UpdateAdsUiBtnSliderUpdate();
  void UpdateArrowText();

private:
  float FeverModeStep();
  void StartFeverMode();
  void FeverFlagFromMeter();
  void UpdateChallengeSliders();
  void UpdateRacerIcons(int opponentNum);
  double ExpNeed() const;
  double ExpBarScaled(double exp) const;
  engine::Scheduler::RoutineId feverMode_ = 0;
  bool expBarAsFraction_ = false;
};

}  // namespace ui
