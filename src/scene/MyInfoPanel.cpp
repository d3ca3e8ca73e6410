/*
 * Lays out the player's info panel: an ability text, three worn items with grade and set marks,
 * and a grid of relics. The builder creates the widgets and stores their pointers in
 * MyInfoManager, together with the sprite names for item grades and relics. Slot order is the
 * shared key: index k or i means the same item or relic in each list filled here.
 */
#include <algorithm>
#include <string>

#include "progress/ItemManager.h"
#include "progress/MyInfoManager.h"
#include "scene/ProgressPanels.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

using namespace panel_kit;
using progress::MyInfoManager;

constexpr float kTop = panel_area::kTop;
// The ability block on the left, the worn items on the right, the relics below both.
constexpr Vec2 kInfoCentre{348, kTop + 230}, kInfoBox{580, 460};
constexpr float kItemsX = 840, kItemStep = 140;
constexpr Vec2 kItemSlot{128, 128};
// The ability block ends at kTop + 460 and the last item slot at kTop + 454, so the heading's
// centre stays clear of both.
constexpr float kRelicHeadingY = kTop + 500;
constexpr float kRelicFirstY = kRelicHeadingY + 90, kRelicRowStep = 150;
constexpr Vec2 kRelicSlot{116, 116};
constexpr int kRelicsPerRow = 6;

// The order hair, costume, shoes is also the order of the tables in ItemPictures; change both
// together.
const char* const kItemArt[3] = {"item_hair", "item_costume", "item_shoes"};

engine::Text* Heading(engine::Object& panel, ui::UIManager& ui, const std::string& name, Vec2 at, float width,
                      size_t entry) {
  return kit::FixedCaption(ui, kit::Label(panel, name, at, {width, 48}, type::Caption, palette::Secondary), entry);
}

void InfoBlock(engine::Object& panel, MyInfoManager& info) {
  kit::Plate(panel, "InfoBack", kInfoCentre, kInfoBox, palette::Row);
  // The label is inset by 24 pixels at the sides and 16 above and below, giving 532 by 428. Its
  // text is left to the manager.
  info.InfoText = kit::Label(panel, "InfoText", kInfoCentre, {kInfoBox.x - 48, kInfoBox.y - 32}, type::Body - 4,
                             palette::TextOnDark, Align::Left);
}

// The set caption is a child of the third mark, so it shows and hides with that mark and needs no
// switching of its own.
void WornItems(engine::Object& panel, MyInfoManager& info, MainRefs& refs) {
  Heading(panel, *refs.uiManager, "ItemsHeading", {kItemsX, kTop + 20}, 360, 76);
  for (size_t k = 0; k < 3; ++k) {
    const float y = kTop + 110 + float(k) * kItemStep;
    auto* slot = panel.Add("Worn[" + std::to_string(k) + "]");
    // The slot centre is at 780 and the grade label, 120 further right, at 900, so the pair
    // balances around kItemsX.
    slot->position = {kItemsX - 60, y};
    info.ItemBgImag[k] = kit::Plate(*slot, "ItemBgImag", {0, 0}, kItemSlot, palette::Row);
    info.ItemImage[k] = kit::Picture(*slot, "ItemImage", kItemArt[k], {0, -6}, {104, 104});
    info.ItemGradeText[k] = kit::StageLabel(*slot, "ItemGradeText", {120, 0}, {96, 72}, type::RowTitle);
    // The set mark rides on the slot's corner.
    info.SetBuffImage[k] = kit::Picture(*slot, "SetBuffImage", "fx_star", {kItemSlot.x / 2 - 6, -kItemSlot.y / 2 + 6},
                                        {52, 52});
  }
  // The caption shows with the marks, under the worn items.
  if (info.SetBuffImage[2])
    kit::FixedCaption(*refs.uiManager, kit::Label(*info.SetBuffImage[2], "SetHeading", {2, 150}, {300, 44},
                                                  type::Caption, palette::Gold), 74);
}

void Relics(engine::Object& panel, MyInfoManager& info, MainRefs& refs) {
  Heading(panel, *refs.uiManager, "RelicHeading", {panel_area::kCentreX, kRelicHeadingY}, 600, 77);
  // Without an item manager the grid falls back to the fixed relic count.
  const int count = refs.itemManager ? refs.itemManager->relicNum : progress::ItemManager::kRelicCount;
  const float step = panel_area::kWidth / float(kRelicsPerRow);
  for (int i = 0; i < count; ++i) {
    // Rows are centred, so a short last row sits in the middle.
    const int row = i / kRelicsPerRow, inRow = std::min(kRelicsPerRow, count - row * kRelicsPerRow);
    // For 8 relics, the second row holds 2, placed at -0.5 and +0.5 steps from the centre; a full
    // row runs from -2.5 to +2.5.
    const Vec2 at{panel_area::kCentreX + step * (float(i % kRelicsPerRow) - float(inRow - 1) / 2),
                  kRelicFirstY + float(row) * kRelicRowStep};
    auto* slot = panel.Add("Relic[" + std::to_string(i) + "]");
    slot->position = at;
    // The relic lists grow by push_back and must stay in step by index, so the panel is to be
    // built once per manager.
    info.RelicBgImage.push_back(kit::Picture(*slot, "RelicBgImage", "relic_frame", {0, 0}, kRelicSlot));
    info.RelicImage.push_back(kit::Picture(*slot, "RelicImage", "", {0, 0}, {96, 96}));
    info.RelicLvText.push_back(kit::Label(*slot, "RelicLvText", {0, kRelicSlot.y / 2 + 20}, {step - 8, 36},
                                          type::Smallest, palette::TextOnDark));
    // Names count from 1 with two digits: index 0 gives relic_01, index 8 relic_09 and index 9
    // relic_10.
    info.RelicSprite.push_back(std::string("relic_") + (i < 9 ? "0" : "") + std::to_string(i + 1));
    // The last relic joins the collection once the sprint chance is at its top.
    if (i == count - 1) info.LockedRelic.push_back(slot);
  }
}

// Each table is indexed by grade, starting at 0, so the first hair entry is "item_hair@0".
void ItemPictures(MyInfoManager& info) {
  std::vector<std::string>* tables[3] = {&info.HairSprite, &info.CostumeSprite, &info.ShoseSprite};
  for (size_t k = 0; k < 3; ++k)
    for (int g = 0; g < progress::ItemManager::kGradeCount; ++g)
      tables[k]->push_back(std::string(kItemArt[k]) + "@" + std::to_string(g));
}

}  // namespace

// Needs both myInfoManager and uiManager in refs, as they are dereferenced unchecked; only
// itemManager may be null.
void BuildMyInfoPanel(engine::Object& panel, MainRefs& refs) {
  MyInfoManager& info = *refs.myInfoManager;
  info.MyInfoPanel = &panel;
  InfoBlock(panel, info);
  WornItems(panel, info, refs);
  Relics(panel, info, refs);
  ItemPictures(info);
}

}  // namespace scene
