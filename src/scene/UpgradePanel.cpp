/*
 * Lays out the upgrade list: one row per upgrade with icon, three text lines and a buy button,
 * then lock covers over the two super-sprint rows. The row number ties it together: it picks the
 * icon, the height on the panel and the manager's text and button slots, and a tap passes it to
 * UpgradeBtn. Rows are built first so that the covers lie above them.
 */
#include <string>

#include "progress/UpgradeManager.h"
#include "scene/ProgressPanels.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

using namespace panel_kit;
using progress::UpgradeManager;

constexpr float kRowHeight = kit::kTouch;
constexpr float kRowStep = kRowHeight + 4;
constexpr float kFirstRowY = panel_area::kTop + kRowHeight / 2;
constexpr Vec2 kButton{224, kit::kTouch};
constexpr float kButtonX = panel_area::kRight - 12 - kButton.x / 2;
constexpr float kIconX = 96, kTextLeft = 142, kTextRight = kButtonX - kButton.x / 2 - 8;
// The text column takes what icon and button leave, with 8 px free on either side, so widening
// kButton narrows it.
constexpr float kTextX = (kTextLeft + kTextRight) / 2, kTextWidth = kTextRight - kTextLeft;

// Indexed by row number, so the order must follow the manager's upgrade numbering.
const char* const kRowIcon[UpgradeManager::kRowCount] = {
    "upgrade_speed",      "upgrade_sprint_speed",       "upgrade_sprint_chance",      "upgrade_max_stamina",
    "upgrade_stamina_recovery", "upgrade_super_sprint_speed", "upgrade_super_sprint_chance"};

// The buy button: the currency on its left, the price beside it.
engine::Button* BuyButton(engine::Object& row, UpgradeManager& up, int num, float y) {
  engine::Button* b = kit::KitButton(row, "UpgradeBtn", "BtnBlue", {kButtonX, y}, kButton);
  b->Bind("UpgradeManager.UpgradeBtn", [&up, num] { up.UpgradeBtn(num); }, std::to_string(num));
  // Only this row shows a gem; the super-sprint chance shows a coin like the rest.
  const bool gems = num == UpgradeManager::SuperSprintSpeed;
  kit::Picture(*b, "Currency", gems ? "fx_gem" : "fx_coin", {-kButton.x / 2 + 38, -3}, {52, 52});
  // Outlined: the caption stays readable on the yellow look of a chance at its top.
  up.BtnText[size_t(num)] = kit::StageLabel(*b, "BtnText", {26, -3}, {kButton.x - 84, 88}, type::Body);
  up.BtnImage[size_t(num)] = b;
  return b;
}

void Row(engine::Object& panel, UpgradeManager& up, int num) {
  const float y = kFirstRowY + float(num) * kRowStep;
  auto* row = panel.Add("UpgradeRow[" + std::to_string(num) + "]");
  kit::Plate(*row, "Back", {panel_area::kCentreX, y}, {panel_area::kWidth, kRowHeight}, palette::Row);
  kit::Picture(*row, "Icon", kRowIcon[num], {kIconX, y}, {76, 76});
  const size_t k = size_t(num);
  // Three lines in a row of 120: each box keeps the tallest script at 26 px or more.
  up.NameText[k] = kit::Label(*row, "NameText", {kTextX, y - 38}, {kTextWidth, 44}, type::RowTitle,
                              palette::TextOnDark, Align::Left);
  // The three boxes meet exactly: offsets -60 to -16, -16 to 22 and 22 to 60 fill the row.
  up.InfoText02[k] = kit::Label(*row, "InfoText02", {kTextX, y + 3}, {kTextWidth, 38}, type::Caption,
                                palette::Exp, Align::Left);
  up.InfoText01[k] = kit::Label(*row, "InfoText01", {kTextX, y + 41}, {kTextWidth, 38}, type::Smallest,
                                palette::Secondary, Align::Left);
  BuyButton(*row, up, num, y);
}

// A cover over a super-sprint row until the sprint chance is at 100 %: it takes the taps.
void LockCover(engine::Object& panel, UpgradeManager& up, int row) {
  const float y = kFirstRowY + float(row) * kRowStep;
  // The name takes the list's size before the push, giving 0, then 1. The cover's height of 124
  // equals the row step, so covers on neighbouring rows leave no gap.
  auto* cover = kit::Plate(panel, "LcokImage[" + std::to_string(up.LcokImage.size()) + "]",
                           {panel_area::kCentreX, y}, {panel_area::kWidth + 8, kRowHeight + 4},
                           engine::Color::Hex(0x0F1522, 0.88f));
  cover->raycastTarget = true;
  kit::Picture(*cover, "Lock", "icon_lock", {-300, 0}, {84, 84});
  // Text and cover are pushed in the same call, so they share an index.
  up.LockFrameText.push_back(kit::Label(*cover, "LockFrameText", {60, 0}, {620, 80}, type::Body,
                                        palette::TextOnDark, Align::Left));
  up.LcokImage.push_back(cover);
}

}  // namespace

void BuildUpgradePanel(engine::Object& panel, MainRefs& refs) {
  UpgradeManager& up = *refs.upgradeManager;
  up.UpgradePanel = &panel;
  for (int num = 0; num < UpgradeManager::kRowCount; ++num) Row(panel, up, num);
  LockCover(panel, up, UpgradeManager::SuperSprintSpeed);
  LockCover(panel, up, UpgradeManager::SuperSprintChance);
}

}  // namespace scene
