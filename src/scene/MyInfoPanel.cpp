#include <string>

#include "progress/ItemManager.h"
#include "progress/MyInfoManager.h"
#include "scene/ProgressPanels.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

using engine::Align;
using engine::Vec2;
namespace palette = kit::palette;
namespace type = kit::type;
using progress::MyInfoManager;

constexpr float kTop = panel_area::kTop;
// The ability block on the left, the worn items on the right, the relics below both.
constexpr Vec2 kInfoCentre{348, kTop + 250}, kInfoBox{580, 500};
constexpr float kItemsX = 840, kItemStep = 150;
constexpr Vec2 kItemSlot{128, 128};
constexpr float kRelicHeadingY = kTop + 540;
constexpr float kRelicFirstY = kRelicHeadingY + 100, kRelicRowStep = 160;
constexpr Vec2 kRelicSlot{116, 116};
constexpr int kRelicsPerRow = 6;

const char* const kItemArt[3] = {"item_hair", "item_costume", "item_shoes"};

engine::Text* Heading(engine::Object& panel, ui::UIManager& ui, const std::string& name, Vec2 at, float width,
                      size_t entry) {
  return kit::FixedCaption(ui, kit::Label(panel, name, at, {width, 48}, type::Caption, palette::Secondary), entry);
}

void InfoBlock(engine::Object& panel, MyInfoManager& info) {
  kit::Plate(panel, "InfoBack", kInfoCentre, kInfoBox, palette::Row);
  info.InfoText = kit::Label(panel, "InfoText", kInfoCentre, {kInfoBox.x - 48, kInfoBox.y - 32}, type::Body - 4,
                             palette::TextOnDark, Align::Left);
}

void WornItems(engine::Object& panel, MyInfoManager& info, MainRefs& refs) {
  Heading(panel, *refs.uiManager, "ItemsHeading", {kItemsX, kTop + 20}, 360, 76);
  for (size_t k = 0; k < 3; ++k) {
    const float y = kTop + 120 + float(k) * kItemStep;
    auto* slot = panel.Add("Worn[" + std::to_string(k) + "]");
    slot->position = {kItemsX - 60, y};
    info.ItemBgImag[k] = kit::Plate(*slot, "ItemBgImag", {0, 0}, kItemSlot, palette::Row);
    info.ItemImage[k] = kit::Picture(*slot, "ItemImage", kItemArt[k], {0, -6}, {104, 104});
    info.ItemGradeText[k] = kit::StageLabel(*slot, "ItemGradeText", {120, 0}, {96, 72}, type::RowTitle);
    // The set mark rides on the slot's corner.
    info.SetBuffImage[k] = kit::Picture(*slot, "SetBuffImage", "fx_star", {kItemSlot.x / 2 - 6, -kItemSlot.y / 2 + 6},
                                        {52, 52});
  }
  Heading(panel, *refs.uiManager, "SetHeading", {kItemsX, kTop + 120 + 3 * kItemStep - 40}, 360, 74);
}

void Relics(engine::Object& panel, MyInfoManager& info, MainRefs& refs) {
  Heading(panel, *refs.uiManager, "RelicHeading", {panel_area::kCentreX, kRelicHeadingY}, 600, 77);
  const int count = refs.itemManager ? refs.itemManager->relicNum : progress::ItemManager::kRelicCount;
  const float step = panel_area::kWidth / float(kRelicsPerRow);
  for (int i = 0; i < count; ++i) {
    const Vec2 at{panel_area::kLeft + step * (float(i % kRelicsPerRow) + 0.5f),
                  kRelicFirstY + float(i / kRelicsPerRow) * kRelicRowStep};
    auto* slot = panel.Add("Relic[" + std::to_string(i) + "]");
    slot->position = at;
    info.RelicBgImage.push_back(kit::Picture(*slot, "RelicBgImage", "relic_frame", {0, 0}, kRelicSlot));
    info.RelicImage.push_back(kit::Picture(*slot, "RelicImage", "", {0, 0}, {96, 96}));
    info.RelicLvText.push_back(kit::Label(*slot, "RelicLvText", {0, kRelicSlot.y / 2 + 20}, {step - 8, 36},
                                          type::Smallest, palette::TextOnDark));
    info.RelicSprite.push_back("relic_" + std::to_string(i + 1));
    // The last relic joins the collection once the sprint chance is at its top.
    if (i == count - 1) info.LockedRelic.push_back(slot);
  }
}

void ItemPictures(MyInfoManager& info) {
  std::vector<std::string>* tables[3] = {&info.HairSprite, &info.CostumeSprite, &info.ShoseSprite};
  for (size_t k = 0; k < 3; ++k)
    for (int g = 0; g < progress::ItemManager::kGradeCount; ++g)
      tables[k]->push_back(std::string(kItemArt[k]) + "@" + std::to_string(g));
}

}  // namespace

void BuildMyInfoPanel(engine::Object& panel, MainRefs& refs) {
  MyInfoManager& info = *refs.myInfoManager;
  info.MyInfoPanel = &panel;
  InfoBlock(panel, info);
  WornItems(panel, info, refs);
  Relics(panel, info, refs);
  ItemPictures(info);
}

}  // namespace scene
