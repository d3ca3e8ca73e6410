#pragma once
#include <string>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"

namespace progress {

// The player's wearable items (hair, costume, shoes in 26 grades) and relics: their
// stored counts and levels, the grade buffs, the count bonuses and the relic factors
// that the ability sums multiply in.
class ItemManager : public engine::Behaviour {
public:
  static ItemManager* instance;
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

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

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
  std::string ItemSumKey(int itemKind, int grade) const;
  static std::string RelicSumKey(int relic);
  static std::string RelicLvKey(int relic);

private:
  void LoadCounts(int itemKind, std::vector<int>& into);
  void StoreCounts(int itemKind, const std::vector<int>& from);
  void AllocateArrays();
};

}  // namespace progress
