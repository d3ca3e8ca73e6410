#pragma once
#include <vector>

#include "engine/CurrentInstance.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace record {

// Start-up and housekeeping of the game scene: the level table, play time, the back
// key, the developer test keys, the game reset and the gem-balance check.
class GameManager : public engine::CurrentInstance<GameManager> {
public:
  static constexpr int kDefaultMaxLevel = 1000;

  std::vector<double> lvExp;
  bool isTest = false;
  engine::Text* TestText = nullptr;
  // Shown when the gem check fails; says why the game stopped.
  engine::Text* GemCheckText = nullptr;

  void Start() override;
  void Update(float dt) override;

  void LvExpSetting();
  void ResetGame();
  void ItemAddCheatBtn();
  // False when the gem balance has been tampered with; the game clock is stopped then.
  bool GemCheck();
  bool IsGemCheckFailed() const { return gemCheckFailed_; }

  // The experience needed from level lv to lv + 1, with lv clamped into the table.
  double LvExpAt(int lv) const;

private:
  void TestKeys();
  void BackKey();
  bool gemCheckFailed_ = false;
};

}  // namespace record
