// What the stage shows of the runner: the worn looks, the face, the place on the running
// machine, the backgrounds, the machine's gold look, the super-sprint burst, particles
// and the runner's own sounds. None of it changes a game value.
#include <string>
#include <vector>

#include "engine/Scene.h"
#include "events/ChallengeManager.h"
#include "events/GoldModeManager.h"
#include "progress/ItemManager.h"
#include "record/DataCtrl.h"
#include "run/CameraManager.h"
#include "run/ParticleManager.h"
#include "run/PlayerManager.h"
#include "run/SuperSprintAniManager.h"
#include "ui/AudioManager.h"

namespace run {

using State = PlayerManager::State;

// The names must match the events the run clips raise. The handlers capture this manager, so none
// of them may fire after it is gone.
void PlayerManager::BindStageEvents() {
  if (!Player) return;
  Player->On("FootSound", [this] { FootSound(); });
  Player->On("SumSound", [this] { SumSound(); });
  Player->On("FootDust", [this] { FootDust(); });
  Player->On("SuperSprintEffectOn", [this] { SuperSprintEffectOn(); });
}

// A rig may lack a part; a null renderer is skipped.
static void ShowFrame(engine::SpriteRenderer* part, int frame) {
  if (part) part->SetFrame(frame);
}

// The worn grade is used directly as the frame number: slot 0 for the hair, slot 1 for the six
// body and limb parts, slot 2 for both feet. Without an item manager the parts keep their frames.
void PlayerManager::PlayerSpriteUpdate() {
  const progress::ItemManager* items = progress::ItemManager::instance;
  if (!items) return;
  ShowFrame(PlayerHair, items->WornGrade(0));
  for (engine::SpriteRenderer* part : {PlayerBody, PlayerHip, PlayerArmFront, PlayerArmBack, PlayerLegFront, PlayerLegBack})
    ShowFrame(part, items->WornGrade(1));
  for (engine::SpriteRenderer* part : {PlayerFootFront, PlayerFootBack}) ShowFrame(part, items->WornGrade(2));
}

// The checks run from strongest to weakest and the first match wins, so a runner in fever with 5%
// stamina shows face 4, not 2. With a maximum of 200, face 2 starts below about 20 and face 1
// below 100; from there up it stays 0.
void PlayerManager::UpdatePlayerFace() {
  if (!PlayerAnim) return;
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  const double hp = record::DataCtrl::dataCtrl->playerCurrentHp();
  int face = 0;
  if (races && races->isWin) face = 5;
  else if (races && races->isLose) face = 6;
  else if (state == State::Ready) face = 0;
  else if (isHpRecovering) face = 3;
  else if (isFever) face = 4;
  else if (hp < double(0.1f) * playerMaxHpSum) face = 2;
  else if (hp < 0.5 * playerMaxHpSum) face = 1;
  PlayerAnim->SetFrame(face);
}

// Does nothing unless the training background is visible, so a race placement is left alone.
void PlayerManager::TrainingPlacementUpdate() {
  if (!Player || !TrainingBgObj || !TrainingBgObj->ActiveInHierarchy()) return;
  engine::Vec2& at = Player->position;
  // Outside plain idling the runner is only pulled back when out of the band from -1.5 to -0.7: y
  // -0.5 becomes -0.8 and y -1.6 becomes -1.4, while -1.0 stays as it is, x included. Idling puts
  // the runner on one fixed spot at every call.
  if (state != State::Idle || isHpRecovering) {
    if (at.y > -0.7f) at = {1.031f, -0.8f};
    else if (at.y < -1.5f) at = {1.031f, -1.4f};
  } else {
    at = {1.031f, -0.9f};
  }
}

// Entry n of a sprite list, or "" when the list has none (the renderer then keeps its look).
static const std::string& Entry(const std::vector<std::string>& sprites, int n) {
  // Static because the function returns a reference; a local string would be gone by the time the
  // caller reads it.
  static const std::string kNone;
  return n >= 0 && n < int(sprites.size()) ? sprites[size_t(n)] : kNone;
}

// Skips an index past the list, a null renderer and an empty sprite name, so callers can loop over
// lists of unequal length.
static void Show(const std::vector<engine::SpriteRenderer*>& renderers, size_t i, const std::string& sprite) {
  if (i < renderers.size() && renderers[i] && !sprite.empty()) renderers[i]->sprite = sprite;
}

void PlayerManager::BgSpriteSetting() {
  // Starts from the race setup; the training branch below turns both switches back.
  if (TrainingBgObj) TrainingBgObj->SetActive(false);
  if (RaceBgObj) RaceBgObj->SetActive(true);
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  // Water counts only when neither other race flag is set, the same precedence AddDistanceFun uses
  // to choose the race distance.
  const bool water = races && !races->isChallenge && !races->isDistanceChallenge && races->isWaterChallenge;
  if (races && races->isChallenge) {
    // Integer division gives ten opponents in a row one background: 0 to 9 use entry 0, and 25
    // uses entry 2.
    bgSpriteNum = races->opponentNum / 10;
  } else if (races && races->isDistanceChallenge) {
    bgSpriteNum = races->distanceNum / 10;
  } else if (!water) {
    if (TrainingBgObj) TrainingBgObj->SetActive(true);
    if (RaceBgObj) RaceBgObj->SetActive(false);
    // Training repaints only these three renderers and returns, so the other layers and
    // bgSpriteNum keep their last race values.
    for (size_t i = 0; i < 3; ++i) Show(BgBookSr01_02, i, Entry(BgBook01_02, 0));
    return;
  }
  // The floor list sets the count for every layer. Shorter lists are handled by Show, but
  // renderers beyond the floor's count in a longer list would not be repainted. A water race
  // ignores bgSpriteNum and leaves it unchanged.
  for (size_t i = 0; i < BgFloorSr.size(); ++i) {
    Show(BgFloorSr, i, water ? WaterBgFloor : Entry(BgFloor, bgSpriteNum));
    Show(BgBookSr01, i, water ? WaterBgBook01 : Entry(BgBook01, bgSpriteNum));
    Show(BgBookSr02, i, water ? WaterBgBook02 : Entry(BgBook02, bgSpriteNum));
    Show(BgBookSr03, i, water ? WaterBgBook03 : Entry(BgBook03, bgSpriteNum));
    Show(BgBookSr04, i, water ? WaterBgBook04 : Entry(BgBook04, bgSpriteNum));
    Show(BgSkySr, i, water ? WaterBgSky : Entry(BgSky, bgSpriteNum));
    Show(BgBookSr01_02, i, water ? WaterBgBook01_02 : Entry(BgBook01_02, bgSpriteNum));
  }
}

void PlayerManager::RunningMachineSpriteUpdate() {
  const events::GoldModeManager* gold = events::GoldModeManager::instance;
  const bool isGold = gold && gold->isGoldMode;
  auto look = [](engine::SpriteRenderer* sr, const std::string& sprite) {
    if (sr && !sprite.empty()) sr->sprite = sprite;
  };
  // An empty sprite name keeps the current look, so a missing gold sprite leaves the machine as it
  // was.
  look(RunningMachineSr, isGold ? GoldRunningMachineSprite : Entry(RunningMachineSprite, 0));
  look(RunningMachineFSr, isGold ? GoldRunningMachineFSprite : Entry(RunningMachineFSprite, 0));
  look(RunningMachineBeltSr, isGold ? GoldRunningMachineBeltSprite : RunningMachineBeltSprite);
}

// Call this after the race flags change: the backgrounds, the opponent's visibility and the
// position are all derived from them here.
void PlayerManager::PlayerPositionScaleUpdate() {
  if (CameraManager::instance) CameraManager::instance->CameraSetting();
  BgSpriteSetting();
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  const bool plainRace = races && races->isChallenge;
  if (OpponentObj) OpponentObj->SetActive(plainRace);
  // Only the plain race has an opponent beside the runner; distance and water races use the
  // original position, as training does.
  if (PlayerOpponentObj) PlayerOpponentObj->position = plainRace ? ChallengePos : PlayerOpponentOriginalPos;
}

void PlayerManager::SuperSprintEffectOn() {
  if (!SuperSprintEffect || !SSeffectSpawnPos) return;
  // The copy hangs under the spawn point, so zero position and rotation put it exactly there.
  engine::Object* copy = SSeffectSpawnPos->AddChild(SuperSprintEffect->Clone());
  copy->position = {0.0f, 0.0f};
  copy->rotation = 0.0f;
  copy->SetActive(true);
  // This behaviour removes the copy when its clip raises DestroyEffect; without it each burst
  // would leave an object behind.
  scene->AddBehaviour<SuperSprintAniManager>(copy);
}

void PlayerManager::FootSound() {
  ui::AudioManager* audio = ui::AudioManager::instance;
  if (!audio) return;
  const events::ChallengeManager* races = events::ChallengeManager::instance;
  // Entry 0 is the training sound, so race sounds are shifted by one: opponent 25 gives 25 / 10 +
  // 1 = 3.
  if (races && races->isChallenge) audio->PlayerFootSoundEfx(ui::AudioManager::Entry("FootSound", races->opponentNum / 10 + 1));
  else if (races && races->isDistanceChallenge)
    audio->PlayerFootSoundEfx(ui::AudioManager::Entry("FootSound", races->distanceNum / 10 + 1));
  else if (races && races->isWaterChallenge) audio->PlayerFootSoundEfx("WaterFootSound");
  else audio->PlayerFootSoundEfx(ui::AudioManager::Entry("FootSound", 0));
}

void PlayerManager::SumSound() {
  if (ui::AudioManager::instance) ui::AudioManager::instance->PlayEfx("SumSound");
}

// The heel of a foot drawing, from its ankle joint, in world units.
static constexpr engine::Vec2 kHeel{-0.08f, -0.14f};

void PlayerManager::FootDust() {
  // A water race gets neither dust nor sweat, and the strike counter below stands still.
  if (!DustParticle || IsWaterRace()) return;
  engine::Object& world = scene->World();
  // The foot that strikes is the lower one.
  engine::SpriteRenderer* foot = PlayerFootFront;
  // A missing front foot falls back to the back one; at equal height the front foot is kept.
  if (PlayerFootBack && (!foot || PlayerFootBack->WorldPosition().y < foot->WorldPosition().y)) foot = PlayerFootBack;
  // The heel offset goes through the foot's own transform, so the dust follows the foot as it
  // turns.
  if (foot) ParticleManager::Spawn(*scene, *DustParticle, world, foot->WorldTransform().Apply(kHeel), 4);
  // Sweat flies more often as the runner tires.
  const bool tired = record::DataCtrl::dataCtrl->playerCurrentHp() < 0.5 * playerMaxHpSum;
  // The counter advances only when both sweat pointers are set. A tired runner sweats on strikes
  // 2, 4 and 6, a fresh one on 4, 8 and 12.
  if (SweatParticle && SweatSpawnPos && ++footDustCount_ % (tired ? 2 : 4) == 0)
    ParticleManager::Spawn(*scene, *SweatParticle, world, SweatSpawnPos->WorldPosition(), 2);
}

}  // namespace run
