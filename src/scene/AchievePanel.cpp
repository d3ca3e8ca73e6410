#include <string>

#include "progress/AchieveManager.h"
#include "scene/ProgressPanels.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

using namespace panel_kit;
using progress::AchieveManager;

constexpr float kHintY = panel_area::kTop + 22;
constexpr Vec2 kCard{482, 194};
constexpr float kColumnGap = 12, kRowGap = 10;
constexpr float kFirstCardY = kHintY + 30 + kCard.y / 2;
constexpr Vec2 kButton{150, kit::kTouch};
constexpr float kButtonX = kCard.x / 2 - kButton.x / 2 - 10;
// The progress text fills the card's lower left, up to the claim button.
constexpr float kInfoLeft = -kCard.x / 2 + 12, kInfoRight = kButtonX - kButton.x / 2 - 4;

// The eight lines in the order the player meets them.
const char* const kLineIcon[AchieveManager::kLineCount] = {
    "achieve_level", "achieve_distance", "icon_challenge", "icon_gacha",
    "icon_video",    "achieve_play_time", "achieve_refine", "icon_distance_challenge"};

void Card(engine::Object& panel, AchieveManager& ach, int num) {
  const int column = num % 2, line = num / 2;
  const Vec2 at{panel_area::kLeft + kCard.x / 2 + float(column) * (kCard.x + kColumnGap),
                kFirstCardY + float(line) * (kCard.y + kRowGap)};
  auto* card = panel.Add("Achieve[" + std::to_string(num) + "]");
  card->position = at;
  kit::Plate(*card, "Back", {0, 0}, kCard, palette::Row);
  kit::Picture(*card, "Icon", kLineIcon[num], {-kCard.x / 2 + 50, -52}, {72, 72});
  const size_t k = size_t(num);
  ach.NameText[k] = kit::Label(*card, "NameText", {38, -56}, {kCard.x - 120, 52}, type::RowTitle - 4,
                               palette::TextOnDark, Align::Left);
  ach.InfoText[k] = kit::Label(*card, "InfoText", {(kInfoLeft + kInfoRight) / 2, 38}, {kInfoRight - kInfoLeft, 112}, type::Caption,
                               palette::Secondary, Align::Left);
  ach.InfoText[k]->wrap = true;  // running text: breaks between words at its own size first

  engine::Button* b = kit::KitButton(*card, "ClaimBtn", "BtnRed", {kButtonX, 32}, kButton);
  b->Bind("AchieveManager.GetAchieveRewardBtn", [&ach, num] { ach.GetAchieveRewardBtn(num); }, std::to_string(num));
  // The gem rides on the button's corner, so the caption ("x 10", or the complete
  // caption once a ladder ends) has the whole face.
  // Outlined: the caption stays readable on the yellow complete look too.
  ach.BtnText[k] = kit::StageLabel(*b, "BtnText", {0, -3}, {kButton.x - 16, 88}, type::Body);
  kit::Picture(*b, "Gem", "fx_gem", {-kButton.x / 2 + 6, -kButton.y / 2 + 8}, {44, 44});
  ach.BtnImage[k] = b;
}

}  // namespace

void BuildAchievePanel(engine::Object& panel, MainRefs& refs) {
  AchieveManager& ach = *refs.achieveManager;
  ach.AchievePanel = &panel;
  kit::FixedCaption(*refs.uiManager, kit::Label(panel, "Hint", {panel_area::kCentreX, kHintY},
                                                {panel_area::kWidth - 40, 52}, type::Caption, palette::Secondary),
                    73);
  for (int num = 0; num < AchieveManager::kLineCount; ++num) Card(panel, ach, num);
}

}  // namespace scene
