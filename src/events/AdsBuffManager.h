#pragma once
#include <array>
#include <string>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Text.h"

namespace events {

// The one owner of rewarded-video rewards: a feature stores its reward kind in adsKind
// and asks for a video; a video watched to the end comes back to AdsResult. Also the
// ad-buff panel (free gems, auto touch, doubled abilities, doubled gold and experience)
// and the one-second routine that counts its buffs down while the game scene runs.
class AdsBuffManager : public engine::CurrentInstance<AdsBuffManager> {
public:
  // The reward kinds of adsKind.
  enum Kind {
    None = 0, Gems = 1, AbilityBuff = 3, GoldExpBuff = 4, TripleRaceReward = 5, AdCoupon = 6,
    GachaHair = 7, GachaCostume = 8, GachaShose = 9, GachaRelic = 10, RandomReward = 11, OffLineReward = 12
  };

  std::array<engine::Image*, 4> AdsBtnImage{};
  std::string OnImage, ApplyImage;
  bool isAuto = false;
  bool isAbilityBuff = false;
  bool isGoldExpBuff = false;
  int adsAbilityBuff = 1;
  int adsGoldExpBuff = 1;
  std::array<engine::Text*, 4> AdsNameText{}, AdsInfoText{}, AdsBtnText{};
  int adsKind = 0;
  int adsGem = 0;
  int adsCoolTimeMax = 300;

  void Start() override;
  void Update(float dt) override;

  // Bound to the four panel buttons (1 to 4).
  void AdsBtn(int num);
  // Called by the video service after a video watched to the end.
  void AdsResult();
  void UpdateAdsBuff();
  // Bound to the auto button of the HUD.
  void AutoOnOff();
  void TurnOffSound();
  void UpdateText();
  void UpdateBtnText();

private:
  void AdsCoolTime();
  // Rewards paid by features that are not in the game yet (see the .cpp).
  void FeatureReward(int kind);
  bool PanelShown() const;
};

}  // namespace events
