#pragma once
// The real Main scene headless, with shortcuts to the progress panels: open a panel, press
// and release a bound button like a finger, and read what the panels and messages show.
#include <string>

#include "engine/HitTest.h"
#include "engine/SceneQuery.h"
#include "progress/AchieveManager.h"
#include "progress/MyInfoManager.h"
#include "progress/ProgressText.h"
#include "progress/ShopManager.h"
#include "progress/UpgradeManager.h"
#include "screens/ScreensWorld.h"

namespace test {

class ProgressWorld : public ScreensWorld {
public:
  static constexpr int kMsg = ui::AudioManager::MessageSource;
  static constexpr int kEfx = ui::AudioManager::EfxSound;

  // Starts Main with the record as preset and opens one panel of the list.
  ProgressWorld& Open(int panel) {
    Start("Main");
    Frames(1);
    Click("PanelOnOffManager.PanelOnOff", panel);
    Frames(1);
    audio.ClearLog();
    return *this;
  }

  progress::UpgradeManager& up() { return *progress::UpgradeManager::instance; }
  progress::ShopManager& shop() { return *progress::ShopManager::instance; }
  progress::AchieveManager& ach() { return *progress::AchieveManager::instance; }
  progress::MyInfoManager& info() { return *progress::MyInfoManager::instance; }

  // The centre of the shown button bound to the method and argument.
  engine::Vec2 At(const std::string& binding, int arg) {
    const std::string a = std::to_string(arg);
    auto buttons = engine::FindBoundButtons(Scene(), binding, &a);
    if (buttons.empty()) throw std::runtime_error("no shown button bound to " + binding + " " + a);
    return engine::ScreenBounds(*buttons.front(), Scene().camera).Center();
  }
  // A finger going down on the button (and staying there until Release).
  void Press(const std::string& binding, int arg) {
    held_ = At(binding, arg);
    game->input.Pointer({engine::PointerEvent::Kind::Down, held_});
  }
  void Release() { game->input.Pointer({engine::PointerEvent::Kind::Up, held_}); }

  std::string MessageShown() { return messages().MessageText ? messages().MessageText->text : ""; }
  void Gold(double g) { store.SetString("gold", Text(g)); }
  static std::string Text(double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.17g", v);
    return buf;
  }

private:
  engine::Vec2 held_{};
};

}  // namespace test
