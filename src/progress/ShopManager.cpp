/*
 * Trades gems for gold, with the gold amounts worked out from the player's progress. While the
 * panel is showing, each frame recomputes the three amounts into the purchasedGold fields and
 * redraws the offers from them. PurchaseGold pays out of those fields and computes nothing itself,
 * so a sale gives what the last redraw showed. That makes UpdateShopPanelText a step that has to
 * come before a sale; Start runs it once for this reason.
 */
#include "progress/ShopManager.h"

#include <algorithm>

#include "engine/Game.h"
#include "engine/Scene.h"
#include "progress/ProgressText.h"
#include "record/DataCtrl.h"
#include "record/GameManager.h"
#include "run/GoalManager.h"
#include "run/PlayerManager.h"
#include "ui/ButtonLook.h"
#include "ui/MessageManager.h"
#include "ui/UIManager.h"

namespace progress {

namespace {
constexpr int kGems[ShopManager::kOfferCount] = {100, 500, 1000};
const char* const kPriceCaption[ShopManager::kOfferCount] = {"100", "500", "1,000"};
}  // namespace

void ShopManager::Start() {
  if (const ui::UIManager* ui = ui::UIManager::instance) {
    OnImage = ui->BtnBlue;
    OffImage = ui->BtnRed;
  }
  purchaseGold100Pow = 100;
  purchaseGold500Pow = 700;
  purchaseGold1000Pow = 1500;
  UpdateShopPanelText();
}

void ShopManager::Update(float) {
  if (ShopPanel && ShopPanel->ActiveInHierarchy()) UpdateShopPanelText();
}

// The goal table is indexed by the plain challenge level, not the chosen goal level; an
// edited level outside the ladder reads its nearest end.
double ShopManager::GoldAtChallengeLevel() const {
  const run::GoalManager* goals = run::GoalManager::instance;
  if (!goals || goals->goldReward.empty() || !record::DataCtrl::dataCtrl) return 0.0;
  // Level 1 reads entry 0. With 50 entries, an edited level 0 also reads entry 0, and level 80
  // reads entry 49.
  const int last = int(goals->goldReward.size()) - 1;
  return goals->goldReward[size_t(std::clamp(record::DataCtrl::dataCtrl->challegeLv() - 1, 0, last))];
}

void ShopManager::UpdateShopPanelText() {
  if (!record::DataCtrl::dataCtrl) return;
  const double rate = run::PlayerManager::instance ? run::PlayerManager::instance->gemToGoldPow : 1.0;
  const double reward = GoldAtChallengeLevel();
  // With a rate of 1 and a reward of 20, the default factors give 2,000, 14,000 and 30,000 gold,
  // or 20, 28 and 30 gold per gem.
  purchasedGold100 = rate * reward * double(purchaseGold100Pow);
  purchasedGold500 = rate * reward * double(purchaseGold500Pow);
  purchasedGold1000 = rate * reward * double(purchaseGold1000Pow);
  const double gold[kOfferCount] = {purchasedGold100, purchasedGold500, purchasedGold1000};
  const int gem = record::DataCtrl::dataCtrl->gem();
  for (size_t i = 0; i < kOfferCount; ++i) {
    if (engine::Text* t = ItemInfoText[kFirstOfferText + i]) t->text = text::Number(gold[i]) + " " + text::T(18);
    if (engine::Text* t = PurchaseBtnText[kFirstOfferText + i]) t->text = kPriceCaption[i];
    if (GemToGoldBtnImage[i]) ui::ApplyLook(*GemToGoldBtnImage[i], gem >= kGems[i] ? OnImage : OffImage);
  }
}

void ShopManager::PurchaseGold(int kind) {
  if (kind < 0 || kind >= kOfferCount || !record::DataCtrl::dataCtrl) return;
  // This has to come before the time scale test: a negative balance makes GemCheck stop the clock,
  // and the next line then ends the sale.
  if (record::GameManager::instance) record::GameManager::instance->GemCheck();
  if (scene && scene->GetGame().timeScale == 0.0f) return;
  const double gold[kOfferCount] = {purchasedGold100, purchasedGold500, purchasedGold1000};
  gemCost = kGems[kind];
  purchasedGold = gold[kind];
  record::DataCtrl& d = *record::DataCtrl::dataCtrl;
  ui::MessageManager* messages = ui::MessageManager::instance;
  if (d.gem() < gemCost) {
    if (messages) messages->MessageOn(2);
    return;
  }
  d.set_gem(d.gem() - gemCost);
  d.set_gold(d.gold() + purchasedGold);
  if (messages) messages->MessageOn(13);
}

}  // namespace progress
