/*
 * Builds the shop's gold offers: a hint line, then one row per offer with its picture, name,
 * amount and gem-priced buy button. The hint and the names are registered with the UI manager by
 * text entry, while amounts, prices and buttons are left unfilled and handed to the shop manager.
 * A tap passes the row's number to PurchaseGold.
 */
#include <string>

#include "progress/ShopManager.h"
#include "scene/ProgressPanels.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

using namespace panel_kit;
using progress::ShopManager;

constexpr float kHintY = panel_area::kTop + 30;
constexpr float kRowHeight = 232, kRowStep = kRowHeight + 18;
// Half a row below kHintY + 56, so 28 px stay free under the 56 px hint box. Later centres follow
// 250 px apart.
constexpr float kFirstRowY = kHintY + 56 + kRowHeight / 2;
constexpr float kPictureX = 170, kTextX = 520, kTextWidth = 440, kButtonX = 880;
constexpr Vec2 kButton{260, kit::kTouch};

struct Offer {
  const char* picture;
  size_t name;  // text entry of the offer's name
};
const Offer kOffers[ShopManager::kOfferCount] = {
    {"shop_gold_pouch", 67}, {"shop_gold_sack", 68}, {"shop_gold_chest", 69}};

void OfferRow(engine::Object& panel, ShopManager& shop, ui::UIManager& ui, int kind) {
  const float y = kFirstRowY + float(kind) * kRowStep;
  // Two indexes run side by side: the label slots start at kFirstOfferText, while kOffers, the
  // button slots and PurchaseGold count from 0.
  const size_t entry = ShopManager::kFirstOfferText + size_t(kind);
  auto* row = panel.Add("Offer[" + std::to_string(kind) + "]");
  kit::Plate(*row, "Back", {panel_area::kCentreX, y}, {panel_area::kWidth, kRowHeight}, palette::Row);
  kit::Picture(*row, "Picture", kOffers[kind].picture, {kPictureX, y}, {190, 190});
  kit::FixedCaption(ui, kit::Label(*row, "Name", {kTextX, y - 44}, {kTextWidth, 60}, type::RowTitle,
                                   palette::TextOnDark, Align::Left), kOffers[kind].name);
  kit::Picture(*row, "Coin", "fx_coin", {kTextX - kTextWidth / 2 + 24, y + 34}, {48, 48});
  shop.ItemInfoText[entry] = kit::Label(*row, "ItemInfoText", {kTextX + 30, y + 34}, {kTextWidth - 60, 60},
                                        type::Body, palette::Gold, Align::Left);

  engine::Button* b = kit::KitButton(*row, "PurchaseBtn", "BtnBlue", {kButtonX, y}, kButton);
  // The closure outlives this call, so it copies kind; the shop is held by reference and must live
  // as long as the button.
  b->Bind("ShopManager.PurchaseGold", [&shop, kind] { shop.PurchaseGold(kind); }, std::to_string(kind));
  kit::Picture(*b, "Gem", "fx_gem", {-82, -3}, {60, 60});
  shop.PurchaseBtnText[entry] = kit::Label(*b, "PurchaseBtnText", {32, -3}, {170, 88}, type::Body);
  shop.GemToGoldBtnImage[size_t(kind)] = b;
}

}  // namespace

void BuildShopPanel(engine::Object& panel, MainRefs& refs) {
  ShopManager& shop = *refs.shopManager;
  shop.ShopPanel = &panel;
  kit::FixedCaption(*refs.uiManager, kit::Label(panel, "Hint", {panel_area::kCentreX, kHintY},
                                                {panel_area::kWidth - 40, 56}, type::Caption, palette::Secondary),
                    70);
  for (int kind = 0; kind < ShopManager::kOfferCount; ++kind) OfferRow(panel, shop, *refs.uiManager, kind);
}

}  // namespace scene
