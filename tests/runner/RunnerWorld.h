#pragma once
// The real game scene on the headless harness, with shortcuts to the runner and the
// managers it works with, and to the sounds the null audio device was asked to play.
#include <algorithm>
#include <string>

#include "engine/Text.h"
#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/GoldModeManager.h"
#include "events/OpponentData.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "support/GameWorld.h"
#include "ui/AudioManager.h"
#include "ui/LanguageManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace test {

class RunnerWorld : public GameWorld {
public:
  RunnerWorld() {
    random.Seed(7);
    store.SetInt("userCode", 123456);  // keeps the first-run draw out of the queued rolls
  }

  // Loads the game scene with the test mode set in services; preset the store before.
  // Auto touch is on after every scene start; most tests want the taps they make themselves only.
  RunnerWorld& Start(bool autoTouch = false) {
    GameHarness::Start("Main", services.testMode);
    if (!autoTouch) events::AdsBuffManager::instance->isAuto = false;
    return *this;
  }

  // A finger on the middle of the stage, delivered in the next frame.
  void TapStage() {
    Tap(kStage);
    Frames(1);
  }


};

}  // namespace test
