#pragma once
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace ui { class HoldToRepeat; }

namespace progress {

// The seven permanent ability upgrades of the upgrade panel. Six are paid in gold at a
// price that grows with every purchase; the super-sprint speed costs a flat 10 gems. A
// purchase changes only the record's base values, levels and prices; the ability sums
// are recomputed right after.
class UpgradeManager : public engine::CurrentInstance<UpgradeManager> {
public:
  static constexpr int kRowCount = 7;
  static constexpr int kChanceTop = 1000;  // per mille: 100 %

  enum Row { Speed, SprintSpeed, SprintChance, MaxHp, RestoreHp, SuperSprintSpeed, SuperSprintChance };

  std::array<engine::Text*, kRowCount> NameText{}, InfoText01{}, InfoText02{}, BtnText{};
  std::array<engine::Image*, kRowCount> BtnImage{};
  std::vector<engine::Object*> LcokImage;  // entries 0 and 1 cover rows 5 and 6
  std::vector<engine::Text*> LockFrameText;
  // The panel the rows sit on: it redraws every frame while shown.
  engine::Object* UpgradePanel = nullptr;
  // One hold-to-repeat per row button, wired by the scene.
  std::array<ui::HoldToRepeat*, kRowCount> UpgradeHold{};

  std::string BtnWhite, BtnRed, BtnYellow;
  std::vector<std::string> UpgradeName, UpgradeInfo;
  float upgradePow = 1.03f;
  float upgradeProbabilityPow = 1.07f;
  int sprintGemCost = 10;
  std::vector<double> upgradeCost;
  std::string speedCurrentString, speedNextString;

  void Start() override;
  void Update(float dt) override;

  void UpgradeBtn(int num);
  void UpdateUpgradeCost();
  void UpdateText();
  void UpdateUpgradePanelText();
  void UpgradeNameInfoSetting();
  // Asked before each repeated purchase of a held button: false ends the hold, so a
  // hold stops in the frame the money runs out or the chance reaches its top.
  bool UpdateUpgradeContinue(int num) const;
  // Ends every hold (the scene start, and whoever needs the buttons quiet).
  void AllBoolFalse();
  bool isUpgradeBtnDown(int num) const;

  // The stored, unscaled price of a gold row. A price below the row's first-run price
  // can only come from an edited record (prices only grow) and reads as the first-run
  // price, so a zero or negative price never pays out or sells for nothing.
  double StoredCost(int num) const;
  // Whether the row would sell right now.
  bool CanBuy(int num) const;

private:
  // A row text and what it was made from: the panel redraws every frame, but a row's
  // numbers change only when something is bought or the sums move.
  struct RowLine {
    std::optional<std::array<double, 2>> key;
    std::string text;
  };
  template <class Make>
  static const std::string& Cached(RowLine& line, std::array<double, 2> key, Make make);

  void BuyWithGold(int num);
  void BuyWithGems();
  void ValueLines();
  void Looks();
  bool ChanceAtTop(int num) const;

  std::array<RowLine, kRowCount> nameLine_, valueLine_, priceLine_;
};

}  // namespace progress
