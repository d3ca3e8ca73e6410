/*
 * Throws a reward token onto the training stage at random intervals and pays out what it offers.
 * Start runs a routine that spawns one token at a time; the token draws its kind, and tapping it
 * sets the amount and opens the panel, where TakeReward pays it once or fivefold. isRandomReward
 * links the two classes: it is set at the spawn and cleared when the reward is taken or the token
 * goes because training is hidden, and while it is set the routine throws no other.
 */
#include "events/RandomRewardManager.h"

#include <algorithm>
#include <cmath>

#include "engine/Body2D.h"
#include "engine/Button.h"
#include "engine/Scene.h"
#include "events/AdsBuffManager.h"
#include "events/RewardGrant.h"
#include "record/DataCtrl.h"
#include "platform/Services.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "ui/AudioManager.h"
#include "ui/Implementation.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"
#include "ui/NumberFormat.h"
#include "ui/UIManager.h"

namespace events {

namespace {

std::string T(size_t n) { return ui::LanguageManager::languageManager ? ui::LanguageManager::languageManager->T(n) : ""; }

void Message(int n) {
  if (ui::MessageManager::instance) ui::MessageManager::instance->MessageOn(n);
}

}  // namespace

void RandomRewardManager::Start() {
  randomReward = 0.0;
  isRandomReward = false;
  if (RandomRewardPanel) RandomRewardPanel->SetActive(false);
  StartRoutine([this] { return RandomRewardSpawnFun(); });
}

// Each wait is drawn anew; a wait that ends while a race is on or a token is out spawns nothing.
float RandomRewardManager::RandomRewardSpawnFun() {
  // waiting_ is false only on the first call, so that call just draws a wait and no token appears
  // at the start.
  if (waiting_ && TrainingShown() && !isRandomReward) RandomRewardSpawn();
  waiting_ = true;
  return float(platform::Services(*this).random->Range(kSpawnMin, kSpawnMaxExclusive));
}

bool RandomRewardManager::TrainingShown() const {
  const run::PlayerManager* p = run::PlayerManager::instance;
  return p && p->TrainingBgObj && p->TrainingBgObj->ActiveInHierarchy();
}

void RandomRewardManager::RandomRewardSpawn() {
  // Tested before the flag is set: with no token to clear it, isRandomReward would stay true and
  // block the later spawns.
  if (!RandomRewardObj || !SpawnPos) return;
  isRandomReward = true;
  std::unique_ptr<engine::Object> copy = RandomRewardObj->Clone();
  copy->SetName("RandomRewardToken");
  copy->SetActive(true);
  copy->position = {0, 0};
  copy->rotation = 0;
  copy->scale = {2, 2};
  engine::Object* token = SpawnPos->AddChild(std::move(copy));
  auto* mover = scene->AddBehaviour<RandomRewardMoveManager>(token);
  // Start throws the token through rb, so it has to be set before Start runs.
  mover->rb = token;
  if (auto* tap = dynamic_cast<engine::Button*>(token->Find("Upright/Token")))
    tap->Bind("RandomRewardMoveManager.RandomRewardPanelOn", [mover] { mover->RandomRewardPanelOn(); });
  if (ui::AudioManager::instance) ui::AudioManager::instance->PlayEfx("RandomRewardEfx");
}

// Until the shop is in the game this is its first offer's own rule (100 gems' worth at
// the plain challenge level); then it reads ShopManager::instance->purchasedGold100.
double RandomRewardManager::SmallestGoldOffer() const {
  const run::PlayerManager* p = run::PlayerManager::instance;
  const run::GoalManager* goals = run::GoalManager::instance;
  // A missing manager or an empty reward table gives 0, and a gold token then offers 0.
  if (!p || !goals || goals->goldReward.empty()) return 0.0;
  const int level = goals->ClampLevel(record::DataCtrl::dataCtrl->challegeLv() - 1);
  // With gemToGoldPow 2 and a goldReward of 50 this is 2 * 50 * 100 = 10000, of which a token
  // offers about 1000 to 2000.
  return p->gemToGoldPow * goals->goldReward[size_t(level)] * double(100);
}

void RandomRewardManager::RandomRewardPanelUpdate(int num) {
  if (RandomRewardPanel) RandomRewardPanel->SetActive(true);
  if (ui::AudioManager::instance) ui::AudioManager::instance->PanelEfx("PanelOnEfx");
  // Kept for TakeReward, which needs it to choose between gems and gold.
  rewardKind = num;
  const std::string amount = ui::UIManager::instance ? ui::UIManager::instance->ChangeNumber(randomReward)
                                                     : ui::FormatWhole(randomReward);
  if (num == 2) {
    if (RewardImage) RewardImage->sprite = GemRewardSprite;
    if (RandomRewardInfoText) RandomRewardInfoText->text = T(71) + " " + amount + T(27);
  } else {
    if (RewardImage) RewardImage->sprite = GoldRewardSprite;
    if (RandomRewardInfoText) RandomRewardInfoText->text = amount + " " + T(18);
  }
  if (GetRewardBtnText) GetRewardBtnText->text = T(165);
  if (AdsRewardBtnText) AdsRewardBtnText->text = T(232);
}

void RandomRewardManager::GetRewardBtn() { TakeReward(1); }

// Pays nothing itself; the fivefold amount comes through GetAdsRewardFun.
void RandomRewardManager::GetAdsRewardBtn() {
  if (AdsBuffManager::instance) AdsBuffManager::instance->adsKind = AdsBuffManager::RandomReward;
  if (ui::Implementation::implementation) ui::Implementation::implementation->ShowRewardedVideo();
}

void RandomRewardManager::GetAdsRewardFun() { TakeReward(5); }

void RandomRewardManager::TakeReward(int m) {
  // Only an offer on screen pays: a video finishing after the panel was taken pays nothing.
  if (!RandomRewardPanel || !RandomRewardPanel->ActiveSelf()) return;
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  if (rewardKind == 2) {
    // Gem offers are drawn as whole numbers, so the cast drops nothing: 7 gems taken fivefold add
    // 35.
    AddGems(d, int64_t(randomReward) * m);
    Message(35);
  } else {
    d.set_gold(d.gold() + randomReward * m);
    Message(34);
  }
  isRandomReward = false;
  // Hiding the panel also stops a second payment, since TakeReward returns early without it.
  RandomRewardPanel->SetActive(false);
}

// --- the token ---

void RandomRewardMoveManager::Start() {
  platform::Random& random = *platform::Services(*this).random;
  // Kinds 0 and 1 both pay gold; only 2 pays gems.
  randomRewardKind = random.Range(0, 3);
  if (auto* body = dynamic_cast<engine::Body2D*>(rb)) body->AddImpulse({random.Range(-5.0f, 5.0f), 5.0f});
}

void RandomRewardMoveManager::Update(float dt) {
  RandomRewardManager* manager = RandomRewardManager::instance;
  if (!manager || !manager->TrainingShown()) {
    // Without this the flag would outlive the token and the routine would throw no more.
    if (manager) manager->isRandomReward = false;
    gameObject->Destroy();
    DestroySelf();
    return;
  }
  // A slow bob and shine while it waits, so it reads as something to tap.
  age_ += dt;
  if (engine::Object* glow = gameObject->Find("Upright/Glow")) {
    const float pulse = 1.0f + 0.08f * std::sin(age_ * 5.0f);
    glow->scale = {pulse, pulse};
  }
}

void RandomRewardMoveManager::RandomRewardPanelOn() {
  RandomRewardManager* manager = RandomRewardManager::instance;
  // A token already destroyed, by an earlier tap or by Update, opens no panel and draws no new
  // amount.
  if (!manager || gameObject->IsDestroyed()) return;
  platform::Random& random = *platform::Services(*this).random;
  if (randomRewardKind == 2) manager->randomReward = random.Range(5, 11);
  else manager->randomReward = manager->SmallestGoldOffer() * double(random.Range(0.1f, 0.2f));
  manager->RandomRewardPanelUpdate(randomRewardKind);
  gameObject->Destroy();
  DestroySelf();
}

}  // namespace events
