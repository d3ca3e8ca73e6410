#pragma once
#include <array>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace ui {

// The options and the exit panel. For now the exit confirmation: the back key and the
// quit button lead here; the options panel itself refuses politely until it is built.
class OptionManager : public engine::Behaviour {
public:
  static OptionManager* instance;

  engine::Object* OptionPanel = nullptr;
  engine::Object* ExitPanel = nullptr;
  std::array<engine::Text*, 3> ExitText{};

  void Awake() override { instance = this; }
  void OnDestroy() override { if (instance == this) instance = nullptr; }
  void Update(float dt) override;

  void OptionPanelOnOff();
  void ExitPanelBtn();
  void CancleExit();
  void ExitBtn();
  void UpdateExitPanelText();
};

}  // namespace ui
