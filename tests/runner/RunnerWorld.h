#pragma once
// A small game scene with the runner and the managers it works with: the course tables,
// items, the level table, the goal ladder, the ad factors, gold mode, the race state,
// sound, HUD and messages, and the runner stage. Fakes for every service; the audio
// device records what was played so messages and sounds can be checked.
#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Game.h"
#include "engine/Text.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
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
#include "scene/MainRefs.h"
#include "scene/MainScene.h"
#include "scene/RunnerStage.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/UIManager.h"

namespace test {

class RecordingAudio : public platform::AudioDevice {
public:
  std::vector<std::pair<int, std::string>> played;

  int ChannelCount() const override { return 10; }
  void AddClip(const platform::PcmClip&) override {}
  bool HasClip(const std::string&) const override { return true; }
  void Play(int channel, const std::string& clip, bool) override { played.emplace_back(channel, clip); }
  void Stop(int) override {}
  void SetVolume(int, float) override {}
  float Volume(int) const override { return 1.0f; }
  bool IsPlaying(int) const override { return false; }
  std::string CurrentClip(int) const override { return ""; }

  int Count(int channel, const std::string& clip) const {
    return int(std::count(played.begin(), played.end(), std::make_pair(channel, clip)));
  }
};

class RunnerWorld {
public:
  static constexpr float kDt = 1.0f / 60.0f;

  RunnerWorld() {
    services.store = &store;
    services.device = &device;
    services.random = &random;
    services.audio = &audio;
    services.assetDir = STRIDE_ASSETS;
    services.headless = true;
    store.SetInt("userCode", 123456);  // keeps the first-run draw out of the queued rolls
    game = std::make_unique<engine::Game>();
    game->context = &services;
    game->RegisterScene("Main", 1, [this](engine::Scene& s) { Build(s); });
  }

  // Loads the scene; preset the store before. Auto touch is on after every scene start;
  // most tests want the taps they make themselves only.
  RunnerWorld& Start(bool autoTouch = false) {
    game->LoadScene("Main");
    if (!autoTouch) events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }

  void Frames(int n, float dt = kDt) {
    for (int i = 0; i < n; ++i) game->Frame(dt);
  }
  void Seconds(double s, float dt = kDt) { Frames(int(s / dt + 0.5), dt); }
  // A finger on the middle of the stage, delivered in the next frame.
  void TapStage() {
    game->input.Tap({540.0f, 890.0f});
    Frames(1);
  }

  record::DataCtrl& d() { return *record::DataCtrl::dataCtrl; }
  run::PlayerManager& pm() { return *run::PlayerManager::instance; }
  run::GoalManager& goals() { return *run::GoalManager::instance; }
  progress::ItemManager& items() { return *progress::ItemManager::instance; }
  events::ChallengeManager& races() { return *events::ChallengeManager::instance; }
  events::AdsBuffManager& ads() { return *events::AdsBuffManager::instance; }
  events::GoldModeManager& goldMode() { return *events::GoldModeManager::instance; }
  ui::UIManager& ui() { return *ui::UIManager::instance; }
  const std::string& T(size_t n) { return ui::LanguageManager::languageManager->T(n); }

  int Messages(const std::string& clip) const { return audio.Count(ui::AudioManager::MessageSource, clip); }
  int Effects(const std::string& clip) const { return audio.Count(ui::AudioManager::EfxSound, clip); }
  int Rewards(const std::string& clip) const { return audio.Count(ui::AudioManager::RewardSource, clip); }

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

  void Build(engine::Scene& s) {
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
    refs.audioManager = Add<ui::AudioManager>(s, "AudioManager");
    refs.uiManager = Add<ui::UIManager>(s, "UIManager");
    refs.messageManager = Add<ui::MessageManager>(s, "MessageManager");
    scene::BuildRunnerStage(s, refs);

    auto label = [&](const char* name) { return s.Canvas().Add<engine::Text>(name); };
    refs.uiManager->GoldAddAmountText = label("GoldAddAmountText");
    refs.uiManager->ExpAddAmountText = label("ExpAddAmountText");
    run::GoalManager& g = *refs.goalManager;
    g.TotalDistanceText = label("TotalDistanceText");
    g.GoalDistanceText = label("GoalDistanceText");
    g.GoldRewardText = label("GoldRewardText");
    g.ExpRewardText = label("ExpRewardText");
    for (size_t i = 0; i < g.InfoText.size(); ++i) g.InfoText[i] = label("InfoText");
    g.RunningMachineImage = s.Canvas().Add<engine::Image>("RunningMachineImage");
    auto* marker = label("TestText");
    marker->SetActive(services.testMode);
    refs.gameManager->TestText = marker;
  }
};

}  // namespace test
