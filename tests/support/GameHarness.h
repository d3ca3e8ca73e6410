#pragma once
// The real game headless on fake services, with the moves a player makes: taps, keys,
// clicks on shown buttons, and reads of what the screen shows.
#include <stdexcept>
#include <string>

#include "app/FakeServiceGame.h"
#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/SceneQuery.h"
#include "engine/Text.h"

namespace test {

class GameHarness : public app::FakeServiceGame {
public:
  static constexpr float kDt = app::FakeServiceGame::kDt;
  // The middle of the stage, where a player taps to run.
  static constexpr engine::Vec2 kStage{540.0f, 890.0f};

  // Loads a scene; preset the store and device before calling this.
  GameHarness& Start(const std::string& sceneName = "Main", bool testMode = false) {
    FakeServiceGame::Start(sceneName, testMode);
    return *this;
  }

  // Whole frames of kDt covering the given game time.
  void Seconds(double seconds, float dt = kDt) { Frames(int(seconds / dt + 0.5), dt); }

  // A tap that reaches whatever a finger at that point would reach (delivered next frame).
  void Tap(engine::Vec2 at = kStage) { game->input.Tap(at); }
  // Pressed during the next frame only.
  void Key(const std::string& name) {
    game->input.KeyDown(name);
    Frames(1);
    game->input.KeyUp(name);
  }
  // Finds the shown button bound to the method (and argument) and taps its centre, so a
  // covered button is not reached. Throws when none is shown.
  engine::Button& Click(const std::string& binding, const std::string* arg = nullptr) {
    engine::Scene& s = *game->ActiveScene();
    auto buttons = engine::FindBoundButtons(s, binding, arg);
    if (buttons.empty()) throw std::runtime_error("no shown button bound to " + binding);
    engine::Button& b = *buttons.front();
    Tap(engine::ScreenBounds(b, s.camera).Center());
    Frames(1);
    return b;
  }
  engine::Button& Click(const std::string& binding, const std::string& arg) { return Click(binding, &arg); }

  engine::Scene& Scene() { return *game->ActiveScene(); }
  template <class T>
  T* Find(const std::string& path) {
    engine::Object* o = game->ActiveScene()->Canvas().Find(path);
    if (!o) o = game->ActiveScene()->World().Find(path);
    return dynamic_cast<T*>(o);
  }
  // The text of a shown text widget whose path ends with the given name, or "" when none shows.
  std::string TextOf(const std::string& pathSuffix) {
    for (auto& [path, text] : engine::ShownTexts(*game->ActiveScene())) {
      if (path == pathSuffix || (path.size() > pathSuffix.size() &&
                                 path.compare(path.size() - pathSuffix.size(), pathSuffix.size(), pathSuffix) == 0 &&
                                 path[path.size() - pathSuffix.size() - 1] == '/'))
        return text;
    }
    return "";
  }
};

}  // namespace test
