#pragma once
#include <array>
#include <string>

#include "engine/CurrentInstance.h"
#include "engine/Image.h"
#include "engine/Object.h"
#include "engine/Text.h"

namespace progress {

// The gold exchange of the shop panel: three offers that turn 100, 500 or 1000 gems into
// gold. The gold follows the player's progress: the goal reward at the plain challenge
// level times the gem-to-gold rate of the ability sums, times a factor per offer.
class ShopManager : public engine::CurrentInstance<ShopManager> {
public:
  static constexpr int kOfferCount = 3;
  // The offers' texts sit at entries 6, 7 and 8 of the panel's text arrays.
  static constexpr size_t kFirstOfferText = 6;

  std::array<engine::Image*, kOfferCount> GemToGoldBtnImage{};
  std::string OnImage, OffImage;
  std::array<engine::Text*, 9> ItemInfoText{};
  std::array<engine::Text*, 9> PurchaseBtnText{};
  // The panel the offers sit on: it redraws every frame while shown.
  engine::Object* ShopPanel = nullptr;

  int purchaseGold100Pow = 100, purchaseGold500Pow = 700, purchaseGold1000Pow = 1500;
  double purchasedGold100 = 0, purchasedGold500 = 0, purchasedGold1000 = 0;
  int gemCost = 0;
  double purchasedGold = 0;

  void Start() override;
  void Update(float dt) override;

  void PurchaseGold(int kind);
  void UpdateShopPanelText();

private:
  double GoldAtChallengeLevel() const;
};

}  // namespace progress
