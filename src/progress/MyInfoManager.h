#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace progress {

// The player statistics panel: the runner's abilities as one text block, the worn items
// with their grades and set marks, and the relics with their levels. It only reads.
class MyInfoManager : public engine::CurrentInstance<MyInfoManager> {
public:

  engine::Text* InfoText = nullptr;
  std::vector<engine::Object*> LockedRelic;  // entry 0: relic 11, shown once the sprint chance is at its top
  std::array<engine::Image*, 3> ItemBgImag{}, ItemImage{};
  std::array<engine::Text*, 3> ItemGradeText{};
  std::array<engine::Object*, 3> SetBuffImage{};
  std::vector<engine::Image*> RelicBgImage, RelicImage;
  std::vector<engine::Text*> RelicLvText;
  // The item and relic pictures (the item tables' art), one per grade and one per relic.
  std::vector<std::string> HairSprite, CostumeSprite, ShoseSprite, RelicSprite;
  // The panel: it redraws every frame while shown.
  engine::Object* MyInfoPanel = nullptr;

  std::string speedString, restoreHpString;

  void Update(float dt) override;

  void UpdatePanel();

private:
  void UpdateInfoText();
  void UpdateWornItems();
  void UpdateRelics();
};

}  // namespace progress
