#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/CurrentInstance.h"
#include "engine/Button.h"
#include "engine/Image.h"
#include "engine/Math.h"
#include "engine/Text.h"
#include "ui/RowPages.h"

namespace progress {

// The player's wearable items (hair, costume, shoes in 26 grades) and relics: their
// stored counts and levels, the grade buffs, the count bonuses and the relic factors
// that the ability sums multiply in; wearing, combining and refining, and the item panel
// (entry 3 of the panel list) with its four tabs.
class ItemManager : public engine::CurrentInstance<ItemManager> {
public:
  static constexpr int kGradeCount = 26;
  static constexpr int kRelicCount = 11;

  int itemNum = kGradeCount;
  int relicNum = kRelicCount;
  std::vector<std::string> ItemGrade;
  std::vector<engine::Color> lvColor;
  std::vector<engine::Color> gradeColor;
  std::vector<int> itemSum, hairSum, costumeSum, shoseSum;
  int currentItemKind = 0;
  std::vector<float> hairBuff, costumeBuff, shoseBuff;
  float hairNumBuff = 1.0f, costumeNumBuff = 1.0f, shoseNumBuff = 1.0f;
  std::vector<int> relicSum, relicLv;
  std::vector<float> relicBuff;
  float relicBuffPow = 0.1f;
  float relicBuffForInfo = 10.0f;
  std::string BtnWhite, BtnYellow, BtnGreen, BtnRed, BtnBlue;

  // --- the panel ---
  int currentEquipItem = 0;
  std::string itemEffect;
  std::vector<float> hairItemNumBuff, costumeItemNumBuff, shoseItemNumBuff;
  std::string hairBuffString, costumeBuffString, shoseBuffString;
  std::array<engine::Image*, 4> TabBtnImage{};
  std::array<engine::Text*, 4> TabBtnText{};
  std::vector<engine::Image*> ItemImage, ItemBgImage, EquipBtnImage, CombineBtnImage;
  std::vector<engine::Text*> GradeText, InfoText, NumText, EquipBtnText, CombineBtnText;
  engine::Text* CombineAllBtnText = nullptr;
  engine::Image* CombineAllBtnImage = nullptr;
  std::array<engine::Object*, 3> CallIconItem{};
  std::vector<std::string> HairSprite, CostumeSprite, ShoseSprite, PlayerIconSprite;
  // The item list and the relic list, a page at a time.
  ui::RowPages itemPages, relicPages;

  // --- the relic tab ---
  std::vector<std::string> RelicSprite;
  std::vector<engine::Image*> RelicImage, RelicRefineBtnImage;
  std::vector<engine::Text*> RelicLvText, RelicNumText, RelicInfoText, RelicRefineBtnText;
  engine::Text* RefineInfoText = nullptr;
  std::vector<engine::Object*> SprintRelic;

  void Start() override;
  void Update(float dt) override;

  // --- wearing and combining ---
  void TabChange(int num);
  void EquipItem(int num);
  void CombineItem(int num);
  void CombineAllBtn();
  void ItemCallIconCheck();
  // Whether CombineItem(num) would combine now, for a held combine button.
  bool CanCombine(int num) const;
  // The list's page buttons: -1 back, +1 on.
  void PageBtn(int step);

  // --- relics ---
  void RefineRelicBtn(int num);
  bool CanRefine(int num) const;
  // Chance in percent of refining a relic at this level.
  static int RefineChance(int level);
  std::string RelicInfo(int relic) const;

  // --- per-frame redraw ---
  void TapBtnUpdate();
  void UpdatePanel();
  void UpdateRelicPanel();
  // The panel's opening step.
  void PanelOpened();

  void GradeBuffSetting();
  void ItemNumBuffSum();
  void UpdateRelicBuff();
  void ItemSumGet(int itemKind);
  void ItemSumSet(int itemKind);
  void HairSumGet();
  void CostumeSumGet();
  void ShoseSumGet();

  // The worn grade of each kind, as stored ("currentHair", "currentCostume", "currentShose").
  int currentHair() const;
  int currentCostume() const;
  int currentShose() const;
  void set_currentHair(int grade);
  void set_currentCostume(int grade);
  void set_currentShose(int grade);
  // The worn grade of a kind brought into the grade range, for every table lookup:
  // a hand-edited record can hold any number there.
  int WornGrade(int itemKind) const;

  // Store keys: "hairSumE" … "shoseSumYY", "relicSum01" … "relicLv11".
  static std::string ItemSumKey(int itemKind, int grade);
  static std::string RelicSumKey(int relic);
  static std::string RelicLvKey(int relic);

  // Grade g's picture of kind k (0 hair, 1 costume, 2 shoes).
  const std::string& KindSprite(int itemKind, int grade) const;
  void SetWornGrade(int itemKind, int grade);

private:
  void LoadCounts(int itemKind, std::vector<int>& into);
  void StoreCounts(int itemKind, const std::vector<int>& from);
  void AllocateArrays();
  void RefineAll();
  void AfterItemChange();
  bool ItemPanelShown() const;
  int ShownRelicRows() const;
};

}  // namespace progress
