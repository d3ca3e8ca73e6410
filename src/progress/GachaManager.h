#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/Bar.h"
#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace progress {

class GachaParticleManager;

// The gacha panel (entry 4 of the panel list): gems buy batches of 1, 11 or 55 draws of
// hair, costume, shoes or relics; item gachas have a level from 1 to 20 that rises with
// paid draws and shifts the seven grades a draw can roll; a free draw after a video
// every 600 s; auto mode, re-draw, the result reveal and the probability panel.
class GachaManager : public engine::CurrentInstance<GachaManager> {
public:
  static constexpr int kMaxLevel = 20;
  static constexpr int kKinds = 4;
  static constexpr float kRevealTime = 1.2f;

  int gachaCostBasic = 10;
  int relicCost = 50;
  int gachaCost = 0;
  int gachaKind = 0;
  int luckyKind = 0;
  int gachaNumForRe = 1;
  int gachaNumForParticle = 1;
  bool isParticle = false;
  bool isGachaOpen = false;
  bool isGachaAuto = false;
  int adsGachaMaxCoolTime = 600;
  int relicGachaLimit = 0;
  std::vector<int> gachaLvSum;
  std::array<std::string, 7> grade{};
  std::string gachaKindString;
  int gachaLv = 1;
  std::string OnImage, OffImage;

  // --- the panel, index = kind ---
  std::array<engine::Text*, kKinds> GachaNameText{}, GachaAdsInfoText{}, Gacha1InfoText{}, Gacha11InfoText{},
      Gacha55InfoText{};
  std::array<engine::Text*, kKinds> GachaAdsBtnText{}, Gacha1BtnText{}, Gacha11BtnText{}, Gacha55BtnText{};
  std::array<engine::Image*, kKinds> GachaAdsBtnImage{}, Gacha1BtnImage{}, Gacha11BtnImage{}, Gacha55BtnImage{};
  std::array<engine::Object*, kKinds> GachaAdsImageObj{};

  // --- the result panel and its three layouts ---
  engine::Object *GachaResultPanel = nullptr, *Gacha1ResultPanel = nullptr, *Gacha11ResultPanel = nullptr,
                 *Gacha55ResultPanel = nullptr;
  engine::Image *Gacha1BgImage = nullptr, *Gacha1ResultImage = nullptr;
  engine::Text* Gacha1ResultGradeText = nullptr;
  GachaParticleManager* Gacha1Particle = nullptr;
  std::vector<engine::Image*> Gacha11BgImage, Gacha11ResultImage, Gacha55BgImage, Gacha55ResultImage;
  std::vector<engine::Text*> Gacha11ResultGradeText, Gacha55ResultGradeText;
  std::vector<GachaParticleManager*> Gacha11Particle, Gacha55Particle;
  engine::Image *Gacha1ReBtnImage = nullptr, *Gacha11ReBtnImage = nullptr, *Gacha55ReBtnImage = nullptr;
  engine::Text *Gacha1ReBtnText = nullptr, *Gacha11ReBtnText = nullptr, *Gacha55ReBtnText = nullptr;
  // What each re-draw button buys, in the words of the panel's buttons.
  std::array<engine::Text*, 3> ReBtnInfoText{};
  engine::Text *Gacha1OkBtnText = nullptr, *Gacha11OkBtnText = nullptr, *Gacha55OkBtnText = nullptr;
  std::array<engine::Image*, 3> AutoGachaCheckImage{};
  std::array<engine::Text*, 3> GachaAutoText{};

  // --- level bar and probability panel ---
  engine::Object* LvSliderObj = nullptr;
  engine::Bar* LvSlider = nullptr;
  engine::Text *CurrentLvText = nullptr, *NextLvText = nullptr;
  engine::Object* GachaProbabilityPanel = nullptr;
  engine::Text *GachaProbabilityInfoText01 = nullptr, *GachaProbabilityInfoText02 = nullptr,
               *GachaProbabilityPanelOffBtn = nullptr;
  engine::Object *Particle_Big = nullptr, *Particle_Medium = nullptr, *Particle_Small = nullptr;

  void Start() override;
  void Update(float dt) override;

  // --- buying and drawing ---
  void GachaHairBtn(int gachaNum);
  void GachaCostumeBtn(int gachaNum);
  void GachaShoseBtn(int gachaNum);
  void GachaRelicBtn(int gachaNum);
  void GachaFun(int gachaNum);
  void GachaRelicFun(int gachaNum);
  void ReBtn(int gachaNum);
  void GachaAutoBtn();
  void IsGachaOpenFalse();
  void GachaResultPanelOff();

  // --- free draws after a video ---
  void AdsGachaBtn(int adsKind);
  // The reward of a watched video of kinds 7 to 10: the free draw of the kind asked for.
  void AdsGachaResult();
  // The free draw of that reward kind (7 to 10) waits adsGachaMaxCoolTime from now.
  void StartAdCoolDown(int adsKind);
  void AdsCoolTime();

  // --- level, probability panel, redraw ---
  void GachaLvSumSetting();
  void UpdateGachaLv();
  // The level of an item kind from its paid-draw counter.
  int LevelFor(int drawCount) const;
  int KindLevel(int kind) const;
  void GachaProbabilityPanelOnOff(int num);
  void GachaProbabilityPanelOff();
  void LvSliderOnOff();
  void UpdateGachaPanelText();
  void UpdateBtnColorText();
  void UpdateAutoGachaCheck();
  void UpdateLvSlider();

  // The price of a batch of a kind: the unit, 10 units for 11 draws, 50 for 55.
  int BatchPrice(int kind, int gachaNum) const;
  // The grade offset of a roll of 1 to 1000: -1 to +5.
  static int RollOffset(int roll);
  int AdCoolDown(int kind) const;

private:
  void PaidBatch(int kind, int gachaNum);
  void BeginReveal(int gachaNum);
  void EndReveal(int gachaNum, bool levelBar);
  // Slot i of the layout for n draws, or false when n has no layout.
  bool Slot(int gachaNum, int i, engine::Image*& bg, engine::Image*& picture, engine::Text*& gradeText,
            GachaParticleManager*& effect) const;
  void FillSlot(int gachaNum, int i, const std::string& sprite, engine::Color bg, const std::string& letter, bool effect);
  bool PanelShown() const;
};

}  // namespace progress
