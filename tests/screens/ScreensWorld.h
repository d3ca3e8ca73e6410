#pragma once
// The Title and Main scenes as the game builds them: every manager of the Main scene
// in its start order, the stage, the interface and the exit panel, over fake services.
// The audio device records what each channel was asked to play.
#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/Button.h"
#include "engine/Game.h"
#include "engine/HitTest.h"
#include "engine/SceneQuery.h"
#include "engine/Text.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/DailyRewardManager.h"
#include "events/GoldModeManager.h"
#include "events/OpponentData.h"
#include "platform/AudioDevice.h"
#include "platform/Device.h"
#include "platform/MemoryStore.h"
#include "platform/Platform.h"
#include "platform/Random.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "scene/ExitPanel.h"
#include "scene/HudLayout.h"
#include "scene/MainRefs.h"
#include "scene/MainScene.h"
#include "scene/RunnerStage.h"
#include "scene/TitleScene.h"
#include "ui/AudioManager.h"
#include "ui/CallIconManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/TitleManager.h"
#include "ui/UIManager.h"

namespace test {

class RecordingAudio : public platform::AudioDevice {
public:
  std::vector<std::pair<int, std::string>> played;
  std::vector<int> stopped;

  int ChannelCount() const override { return 10; }
  void AddClip(const platform::PcmClip&) override {}
  bool HasClip(const std::string&) const override { return true; }
  void Play(int channel, const std::string& clip, bool) override { played.emplace_back(channel, clip); }
  void Stop(int channel) override { stopped.push_back(channel); }
  void SetVolume(int, float) override {}
  float Volume(int) const override { return 1.0f; }
  bool IsPlaying(int) const override { return false; }
  std::string CurrentClip(int) const override { return ""; }

  int Count(int channel, const std::string& clip) const {
    return int(std::count(played.begin(), played.end(), std::make_pair(channel, clip)));
  }
};

class ScreensWorld {
public:
  static constexpr float kDt = 1.0f / 60.0f;

  ScreensWorld() {
    services.store = &store;
    services.device = &device;
    services.random = &random;
    services.audio = &audio;
    services.assetDir = STRIDE_ASSETS;
    services.headless = true;
    store.SetInt("userCode", 123456);
    game = std::make_unique<engine::Game>();
    game->context = &services;
    game->RegisterScene("Title", 0, scene::BuildTitleScene);
    game->RegisterScene("Main", 1, [this](engine::Scene& s) { BuildMain(s); });
  }
  ~ScreensWorld() { game.reset(); }

  // Loads a scene; preset the store and device first. Auto touch is switched off so
  // only the taps a test makes run the runner.
  ScreensWorld& Start(const std::string& name = "Main") {
    const bool switching = game->ActiveScene() != nullptr;
    game->LoadScene(name);
    if (switching) Frames(1);  // a scene change happens at the end of a frame
    if (name == "Main" && events::AdsBuffManager::instance) events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) game->Frame(dt);
  }
  void Seconds(double s, float dt = kDt) { Frames(int(s / dt + 0.5), dt); }
  void Tap(engine::Vec2 at = {540, 890}) { game->input.Tap(at); }

  // Taps the centre of the shown button bound to the method (and argument), as a finger
  // would, and runs the frame that delivers it.
  engine::Button& Click(const std::string& binding, const std::string* arg = nullptr) {
    engine::Scene& s = *game->ActiveScene();
    auto buttons = engine::FindBoundButtons(s, binding, arg);
    if (buttons.empty()) throw std::runtime_error("no shown button bound to " + binding);
    engine::Button& b = *buttons.back();
    Tap(engine::ScreenBounds(b, s.camera).Center());
    Frames(1);
    return b;
  }
  engine::Button& Click(const std::string& binding, int arg) {
    const std::string a = std::to_string(arg);
    return Click(binding, &a);
  }

  engine::Scene& Scene() { return *game->ActiveScene(); }
  template <class T = engine::Object>
  T* Find(const std::string& path) {
    engine::Object* o = Scene().Canvas().Find(path);
    if (!o) o = Scene().World().Find(path);
    return dynamic_cast<T*>(o);
  }

  record::DataCtrl& d() { return *record::DataCtrl::dataCtrl; }
  run::PlayerManager& pm() { return *run::PlayerManager::instance; }
  events::ChallengeManager& races() { return *events::ChallengeManager::instance; }
  ui::UIManager& ui() { return *ui::UIManager::instance; }
  ui::PanelOnOffManager& panels() { return *ui::PanelOnOffManager::instance; }
  ui::MessageManager& messages() { return *ui::MessageManager::instance; }
  ui::CallIconManager& badges() { return *Scene().FindBehaviour<ui::CallIconManager>(); }
  const std::string& T(size_t n) { return ui::LanguageManager::languageManager->T(n); }

  int Played(int channel, const std::string& clip) const { return audio.Count(channel, clip); }
  int Messages(const std::string& clip) const { return Played(ui::AudioManager::MessageSource, clip); }
  size_t SoundCount() const { return audio.played.size(); }

  platform::MemoryStore store;
  platform::FakeDevice device;
  platform::Random random{7};
  RecordingAudio audio;
  platform::Platform services;
  std::unique_ptr<engine::Game> game;

private:
  template <class T>
  static T* Add(engine::Scene& s, const char* name) {
    engine::Object* holder = s.World().Find("Managers");
    if (!holder) holder = s.World().Add("Managers");
    return s.AddBehaviour<T>(holder->Add(name));
  }

  void BuildMain(engine::Scene& s) {
    scene::MainRefs refs;
    scene::AddPersistentManagers(s, &refs);
    refs.opponentData = Add<events::OpponentData>(s, "OpponentData");
    refs.itemManager = Add<progress::ItemManager>(s, "ItemManager");
    refs.playerManager = Add<run::PlayerManager>(s, "PlayerManager");
    refs.gameManager = Add<record::GameManager>(s, "GameManager");
    refs.goalManager = Add<run::GoalManager>(s, "GoalManager");
    refs.adsBuffManager = Add<events::AdsBuffManager>(s, "AdsBuffManager");
    refs.goldModeManager = Add<events::GoldModeManager>(s, "GoldModeManager");
    refs.challengeManager = Add<events::ChallengeManager>(s, "ChallengeManager");
    refs.dailyRewardManager = Add<events::DailyRewardManager>(s, "DailyRewardManager");
    refs.audioManager = Add<ui::AudioManager>(s, "AudioManager");
    refs.uiManager = Add<ui::UIManager>(s, "UIManager");
    refs.optionManager = Add<ui::OptionManager>(s, "OptionManager");
    refs.panelOnOffManager = Add<ui::PanelOnOffManager>(s, "PanelOnOffManager");
    refs.messageManager = Add<ui::MessageManager>(s, "MessageManager");
    refs.callIconManager = Add<ui::CallIconManager>(s, "CallIconManager");
    scene::BuildRunnerStage(s, refs);
    scene::BuildHud(s, refs);
    scene::BuildExitPanel(s, refs);
    auto* marker = s.Canvas().Add<engine::Text>("TestText");
    marker->SetActive(false);
    refs.gameManager->TestText = marker;
  }
};

}  // namespace test
