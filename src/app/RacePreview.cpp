/*
 * Sets up a race in an already running scene by writing straight into the manager singletons.
 * Start clears the flags and distances of an earlier race, picks the course for the kind asked
 * for, and then puts the runner into the Ready state. The state fields are set by hand and passed
 * to StateUpdate right after, for the runner and, in a plain race, the opponent.
 */
#include "app/RacePreview.h"

#include <algorithm>

#include "events/ChallengeManager.h"
#include "events/OpponentData.h"
#include "run/BgManager.h"
#include "run/OpponentManager.h"
#include "run/PlayerManager.h"
#include "ui/UIManager.h"

namespace app {

namespace {

// An index outside the list takes the nearest entry: with three goals, 7 reads the last and -1 the
// first. An empty list gives 0 instead of an invalid read.
double Goal(const std::vector<double>& goals, int i) {
  return goals.empty() ? 0.0 : goals[size_t(std::clamp(i, 0, int(goals.size()) - 1))];
}

void ShowWater(run::PlayerManager& pm, bool on) {
  for (engine::Object* o : {pm.WaterCostume, pm.WaterHead, pm.WaterParticle}) if (o) o->SetActive(on);
  if (pm.WaterBg) pm.WaterBg->SetActive(on);
}

}  // namespace

bool RacePreview::Start(engine::Game&, Kind kind, int num) {
  events::ChallengeManager* races = events::ChallengeManager::instance;
  const events::OpponentData* data = events::OpponentData::instance;
  run::PlayerManager* pm = run::PlayerManager::instance;
  run::OpponentManager* om = run::OpponentManager::instance;
  // Checked before anything is written, so a false return leaves the scene as it was.
  if (!races || !data || !pm || !om) return false;
  // The three flags are all assigned from `kind`, so one is set and those of an earlier race are
  // cleared.
  races->isChallenge = kind == Kind::Plain;
  races->isDistanceChallenge = kind == Kind::Distance;
  races->isWaterChallenge = kind == Kind::Water;
  races->isChallengeFinish = races->isDistanceChallengeFinish = races->isWaterChallengeFinish = false;
  races->isWin = races->isLose = races->isGiveUp = false;
  races->challengeCurrentDistance = races->challengeOpponentDistance = 0.0;
  races->distanceChallengeCurrentDistance = races->waterChallengeCurrentDistance = 0.0;
  pm->isReadying = false;
  if (run::BgManager::instance) run::BgManager::instance->runValue = 0.0f;
  if (kind == Kind::Plain) {
    races->opponentNum = num;
    races->challengeTotalDistance = Goal(data->opponentDistanceGoal, num);
    pm->PlayerPositionScaleUpdate();
    om->UpdateOpponentSetting(num);
    om->OpponentSpriteUpdate(num);
    om->state = run::OpponentManager::State::Ready;
    om->StateUpdate(om->state);
  } else if (kind == Kind::Distance) {
    races->distanceNum = num;
    races->challengeTotalDistance = Goal(data->distanceGoal, num);
  } else {
    races->waterDistanceNum = num;
    races->challengeTotalDistance = Goal(data->waterDistanceGoal, num);
    ShowWater(*pm, true);
  }
  // The race clock and the bars, as a real start sets them: a timed race with no time
  // left is lost at its first stride.
  if (ui::UIManager::instance) ui::UIManager::instance->ChallengeSliderValueSetting();
  // Snow belongs to indices 30 to 39 of the plain and distance kinds. It is also switched off
  // explicitly, so going from 39 to 40 clears it.
  if (races->SnowEffect) races->SnowEffect->SetActive(kind != Kind::Water && num >= 30 && num <= 39);
  if (pm->Player) pm->Player->SetTrigger("IsReady");
  pm->state = run::PlayerManager::State::Ready;
  pm->StateUpdate(pm->state);
  // A plain race has already placed the runner, before its opponent was set up.
  if (kind != Kind::Plain) pm->PlayerPositionScaleUpdate();
  return true;
}

}  // namespace app
