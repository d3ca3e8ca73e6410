#pragma once
#include <array>
#include <string>
#include <vector>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace ui {

// The panel list of the main scene: the bottom-bar buttons open one full panel at a
// time over a backdrop with a close button; the open panel's button closes it again.
class PanelOnOffManager : public engine::CurrentInstance<PanelOnOffManager> {
public:

  enum PanelNumber {
    Statistics, Upgrades, RunningMachine, ItemsAndRelics, Gacha, Shop,
    PlainChallenges, DistanceChallenges, AdBuffs, Achievements, WaterChallenges, kPanelCount
  };

  engine::Object* PanelImage = nullptr;
  engine::Object* Xbtn = nullptr;
  std::vector<engine::Object*> Panel;
  std::array<engine::Object*, 2> ItemPanel{};
  std::vector<engine::Image*> BottomBtn;
  std::string WhiteImage, SelectImage;
  bool isStart = false;
  // Panel titles that no panel of their own writes yet, with the text entry each shows.
  struct Title {
    engine::Text* text = nullptr;
    size_t entry = 0;
  };
  std::vector<Title> PanelTitle;

  void Start() override;

  void PanelOnOff(int num);
  void AllPanelOff();
  void ShopPanelOpen();

  bool IsShown(int num) const;

private:
  void OpenPanel(int num);
  void UpdateTitles();
  static bool AnyRace();
};

}  // namespace ui
