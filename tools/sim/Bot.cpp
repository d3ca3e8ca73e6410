/*
 * Turns a policy's wishes into taps on the game's input. Find looks up a button by its binding and
 * accepts it only if a hit test at its centre gives back that same button; CanClick, Click and the
 * panel methods build on it. Positions are worked out again for each call, since the scene may
 * have changed between frames.
 */
#include "sim/Bot.h"

#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/SceneQuery.h"
#include "ui/PanelOnOffManager.h"

namespace sim {

namespace {
constexpr engine::Vec2 kStage{540.0f, 890.0f};
const char* const kStageTap = "ClickScreen.ScreenClick";
}

engine::Button* Bot::Find(const std::string& binding, const std::string& arg) const {
  engine::Scene* scene = game_.ActiveScene();
  if (!scene) return nullptr;
  for (engine::Button* b : engine::FindBoundButtons(*scene, binding, arg.empty() ? nullptr : &arg)) {
    if (!b->interactable) continue;
    // A button with something else over its centre fails this test, and the search goes on to the
    // next one with the same binding.
    const engine::Vec2 c = engine::ScreenBounds(*b, scene->camera).Center();
    if (game_.ButtonAt(c) == b) return b;
  }
  return nullptr;
}

bool Bot::CanClick(const std::string& binding, const std::string& arg) const { return Find(binding, arg) != nullptr; }

bool Bot::Click(const std::string& binding, const std::string& arg) {
  engine::Button* b = Find(binding, arg);
  if (!b) return false;
  game_.input.Tap(engine::ScreenBounds(*b, game_.ActiveScene()->camera).Center());
  ++clicks;
  return true;
}

bool Bot::TapStage() {
  engine::Button* b = game_.ButtonAt(kStage);
  // With something else at that point the tap is held back, so it cannot press a button by
  // accident.
  if (!b || b->binding != kStageTap) return false;
  game_.input.Tap(kStage);
  return true;
}

bool Bot::OpenPanel(int number) {
  const ui::PanelOnOffManager* panels = ui::PanelOnOffManager::instance;
  // A panel that is already shown counts as success without a press.
  if (panels && panels->IsShown(number)) return true;
  return Click("PanelOnOffManager.PanelOnOff", std::to_string(number));
}

void Bot::ClosePanels() { Click("PanelOnOffManager.AllPanelOff"); }

}  // namespace sim
