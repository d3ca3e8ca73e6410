#pragma once
// Boots the real game headless with fake services: a memory store, a fake device,
// a seeded generator with queueable draws, a null audio device and canned HTTP.
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/SceneQuery.h"
#include "engine/Text.h"
#include "platform/Device.h"
#include "platform/FakeHttpClient.h"
#include "platform/MemoryStore.h"
#include "platform/NullAudioDevice.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "scene/MainScene.h"

namespace test {

class GameHarness {
public:
  static constexpr float kDt = 1.0f / 60.0f;
  // The middle of the stage, where a player taps to run.
  static constexpr engine::Vec2 kStage{540.0f, 890.0f};

  GameHarness() {
    services.store = &store;
    services.device = &device;
    services.random = &random;
    services.audio = &audio;
    services.http = &http;
    services.assetDir = STRIDE_ASSETS;
    services.headless = true;
    game = std::make_unique<engine::Game>();
    game->context = &services;
    scene::RegisterScenes(*game);
  }
  ~GameHarness() { game.reset(); }

  // Loads a scene; preset the store and device before calling this.
  GameHarness& Start(const std::string& sceneName = "Main", bool testMode = false) {
    services.testMode = testMode;
    game->LoadScene(sceneName);
    return *this;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) {
      game->Frame(dt);
      store.Commit();
    }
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

  platform::MemoryStore store;
  platform::FakeDevice device;
  platform::Random random{1};
  platform::NullAudioDevice audio;
  platform::FakeHttpClient http;
  platform::Platform services;
  std::unique_ptr<engine::Game> game;
};

}  // namespace test
