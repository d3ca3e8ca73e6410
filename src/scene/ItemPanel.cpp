/*
 * Builds the item panel's widgets and stores them by index in ItemManager, which the presses call
 * back into. BuildItemPanel first fills the sprite names, then sizes each list's arrays, and only
 * then builds its rows, because the row builders write by index and the relic rows read their
 * sprite name at once. All rows exist from the start: those of different pages share the same
 * places and are registered with a pager. The tabs and the bottom row belong to the panel itself,
 * so they serve both lists.
 */
#include "scene/ItemPanel.h"

#include <string>

#include "engine/Scene.h"
#include "progress/ItemManager.h"
#include "scene/UiKit.h"
#include "ui/HoldToRepeat.h"
#include "ui/PanelOnOffManager.h"

namespace scene {

namespace {

using engine::Vec2;
using progress::ItemManager;

// The panel spans y 568 to 1568: its title, the tabs, a page of rows, the bottom row.
constexpr float kTabY = 744;
constexpr Vec2 kTab{236, 120};
// The four tabs centre on x 170, 416, 662 and 908, with 10 between them, and cover 52 to 1026,
// nearly the width of the rows.
constexpr float kTabX0 = 170, kTabStep = 246;
constexpr float kRowX0 = 52, kRowX1 = 1028;
// Five rows centre on y 872 to 1368, and the last ends at 1428, 8 above the buttons of the bottom
// row. A sixth row or a larger step would run into them.
constexpr float kFirstRowY = 872, kRowStep = 124, kRowHeight = 120;
constexpr int kItemRowsPerPage = 5;
// The relic list gives its first row to the refine explanation.
constexpr int kRelicRowsPerPage = 4;
constexpr float kBottomY = 1496;
constexpr Vec2 kRowButton{180, 120};

// Gives names such as ItemRow[7], so that rows and tabs can be told apart by index.
std::string Indexed(const char* name, int i) { return std::string(name) + "[" + std::to_string(i) + "]"; }

// Relies on the caption button naming its label Text.
engine::Text* CaptionOf(engine::Button& b) { return b.FindAs<engine::Text>("Text"); }

// Records the argument as text next to the method name, so the binding says what the press does.
// It is not passed to the action, which must already carry the same value itself.
template <class F>
void Bind(engine::Button& b, const std::string& method, int arg, F action) {
  b.Bind(method, std::move(action), std::to_string(arg));
}

// The row object is given no position, so its children use the list's own coordinates and every y
// in the row builders is absolute.
engine::Object* Row(engine::Object& list, const std::string& name, float y) {
  auto* row = list.Add(name);
  kit::Plate(*row, "Back", {(kRowX0 + kRowX1) / 2, y}, {kRowX1 - kRowX0, kRowHeight}, kit::palette::Row);
  return row;
}

// A hold-to-repeat button keeps its binding so scripts and tests find it by what it does.
void HoldButton(MainRefs& refs, engine::Button& b, engine::Object& panel, const std::string& method, int arg,
                std::function<void()> action, std::function<bool()> keepGoing) {
  // The repeat helper takes the action, so no Bind call is made and the two binding fields are
  // filled by hand below. The scene pointer in refs must be set by now.
  ui::AddHoldToRepeat(*refs.scene, b, panel, std::move(action), std::move(keepGoing));
  b.binding = method;
  b.bindingArg = std::to_string(arg);
}

void BuildTabs(engine::Object& panel, ItemManager& items) {
  for (int k = 0; k < 4; ++k) {
    engine::Button* tab = kit::CaptionButton(panel, Indexed("TabBtn", k), "BtnWhite",
                                             {kTabX0 + kTabStep * float(k), kTabY}, kTab, "", kit::type::Body);
    Bind(*tab, "ItemManager.TabChange", k, [&items, k] { items.TabChange(k); });
    // The tab arrays are not sized here, unlike the row arrays, so they must already have room for
    // four entries. The button itself serves as the tab's image.
    items.TabBtnImage[size_t(k)] = tab;
    items.TabBtnText[size_t(k)] = CaptionOf(*tab);
    // Only the first three tabs get a badge; the array is never indexed with 3 here.
    if (k < 3) {
      items.CallIconItem[size_t(k)] = kit::Badge(*tab, "CallIconItem");
      items.CallIconItem[size_t(k)]->SetActive(false);
    }
  }
}

void BuildItemRow(engine::Object& list, engine::Object& panel, int g, MainRefs& refs) {
  ItemManager& items = *refs.itemManager;
  // The remainder gives the place on the page: grade 7 is row 2 of its page and lies at 872 + 2 *
  // 124 = 1120, the same place as grade 2.
  const float y = kFirstRowY + kRowStep * float(g % kItemRowsPerPage);
  engine::Object* row = Row(list, Indexed("ItemRow", g), y);
  items.itemPages.rows[size_t(g)] = row;
  const Vec2 pic{kRowX0 + 66, y};
  items.ItemBgImage[size_t(g)] = kit::Plate(*row, "ItemBgImage", pic, {108, 108}, kit::palette::Panel);
  items.ItemImage[size_t(g)] = kit::Picture(*row, "ItemImage", "", pic, {96, 96});
  // The letter rides in the plate's lower right corner, on a dark chip, so it reads over a
  // drawn item and over the black shape of one not owned yet alike.
  const Vec2 chip{pic.x + 20, y + 28}, chipSize{60, 44};
  // The chip ends 50 right of and 50 below the picture's centre, 4 inside the plate of 108. It is
  // added after the item picture so that it lies over it.
  kit::Plate(*row, "GradeBack", chip, chipSize, kit::palette::Panel, 12);
  engine::Text* grade = kit::Label(*row, "GradeText", chip, chipSize, kit::type::Caption);
  items.GradeText[size_t(g)] = grade;

  // The text covers x 190 to 630, between the picture, which ends at 172, and the equip button,
  // which starts at 644.
  const float textX = 410, textW = 440;
  engine::Text* info = kit::Label(*row, "InfoText", {textX, y - 18}, {textW, 80}, kit::type::Caption,
                                  kit::palette::TextOnDark, engine::Align::Left);
  info->wrap = true;
  items.InfoText[size_t(g)] = info;
  items.NumText[size_t(g)] = kit::Label(*row, "NumText", {textX, y + 40}, {textW, 40}, kit::type::Caption,
                                        kit::palette::Secondary, engine::Align::Left);

  engine::Button* equip = kit::CaptionButton(*row, "EquipBtn", "BtnRed", {734, y}, kRowButton, "", kit::type::Caption);
  Bind(*equip, "ItemManager.EquipItem", g, [&items, g] { items.EquipItem(g); });
  items.EquipBtnImage[size_t(g)] = equip;
  items.EquipBtnText[size_t(g)] = CaptionOf(*equip);

  engine::Button* combine = kit::CaptionButton(*row, "CombineBtn", "BtnRed", {926, y}, kRowButton, "", kit::type::Caption);
  // Combining can be repeated by holding, with CanCombine as the condition for going on, whereas
  // equipping above is a single press.
  HoldButton(refs, *combine, panel, "ItemManager.CombineItem", g, [&items, g] { items.CombineItem(g); },
             [&items, g] { return items.CanCombine(g); });
  items.CombineBtnImage[size_t(g)] = combine;
  items.CombineBtnText[size_t(g)] = CaptionOf(*combine);
}

void BuildRelicRow(engine::Object& list, engine::Object& panel, int r, MainRefs& refs) {
  ItemManager& items = *refs.itemManager;
  // The added 1 skips the place of the explanation: relic 0 lies at 996, relic 3 at 1368, and
  // relic 4 starts the next page at 996 again.
  const float y = kFirstRowY + kRowStep * float(1 + r % kRelicRowsPerPage);
  engine::Object* row = Row(list, Indexed("RelicRow", r), y);
  items.relicPages.rows[size_t(r)] = row;
  const Vec2 pic{kRowX0 + 66, y};
  kit::Plate(*row, "RelicBg", pic, {108, 108}, kit::palette::Panel);
  // Needs the relic names in place, which is why NameSprites runs before any row is built.
  items.RelicImage[size_t(r)] = kit::Picture(*row, "RelicImage", items.RelicSprite[size_t(r)], pic, {100, 100});
  items.RelicLvText[size_t(r)] = kit::Label(*row, "RelicLvText", {262, y - 24}, {140, 48}, kit::type::Body,
                                            kit::palette::TextOnDark, engine::Align::Left);
  items.RelicNumText[size_t(r)] = kit::Label(*row, "RelicNumText", {262, y + 28}, {140, 40}, kit::type::Caption,
                                             kit::palette::Secondary, engine::Align::Left);
  engine::Text* info = kit::Label(*row, "RelicInfoText", {510, y}, {330, 108}, kit::type::Caption,
                                  kit::palette::TextOnDark, engine::Align::Left);
  info->wrap = true;
  items.RelicInfoText[size_t(r)] = info;
  engine::Button* refine = kit::CaptionButton(*row, "RelicRefineBtn", "BtnRed", {880, y}, {268, 120}, "",
                                              kit::type::Caption);
  engine::Text* caption = CaptionOf(*refine);
  caption->wrap = true;
  HoldButton(refs, *refine, panel, "ItemManager.RefineRelicBtn", r, [&items, r] { items.RefineRelicBtn(r); },
             [&items, r] { return items.CanRefine(r); });
  items.RelicRefineBtnImage[size_t(r)] = refine;
  items.RelicRefineBtnText[size_t(r)] = caption;
}

void BuildBottomRow(engine::Object& panel, ItemManager& items) {
  auto page = [&](const char* name, const char* icon, float x, int step) {
    engine::Button* b = kit::IconButton(panel, name, "BtnBlue", icon, {x, kBottomY}, {kit::kTouch, kit::kTouch});
    // The step is captured by value because the closure outlives this call; -1 goes back a page
    // and 1 goes on.
    Bind(*b, "ItemManager.PageBtn", step, [&items, step] { items.PageBtn(step); });
  };
  page("PageBack", "icon_arrow_left", 112, -1);
  engine::Text* pageText = kit::Label(panel, "PageText", {232, kBottomY}, {120, 60}, kit::type::Body);
  // Both pagers write to this one label, so the number shown is that of the pager which wrote
  // last.
  items.itemPages.PageText = items.relicPages.PageText = pageText;
  page("PageOn", "icon_arrow_right", 352, 1);
  engine::Button* all = kit::CaptionButton(panel, "CombineAllBtn", "BtnRed", {734, kBottomY}, {572, 120}, "");
  all->Bind("ItemManager.CombineAllBtn", [&items] { items.CombineAllBtn(); });
  items.CombineAllBtnImage = all;
  items.CombineAllBtnText = CaptionOf(*all);
}

void NameSprites(ItemManager& items) {
  auto grades = [](const char* base) {
    std::vector<std::string> names;
    // A grade's sprite is the base name with its index, so entry 3 of the hair list is
    // item_hair@3.
    for (int g = 0; g < ItemManager::kGradeCount; ++g) names.push_back(std::string(base) + "@" + std::to_string(g));
    return names;
  };
  items.HairSprite = grades("item_hair");
  items.CostumeSprite = grades("item_costume");
  items.ShoseSprite = grades("item_shoes");
  items.PlayerIconSprite = grades("player_portrait");
  // The names are appended below, so without this a second build would double the list. They count
  // from 1 with two digits while the list counts from 0: entry 0 is relic_01 and entry 9 is
  // relic_10.
  items.RelicSprite.clear();
  for (int r = 1; r <= ItemManager::kRelicCount; ++r)
    items.RelicSprite.push_back(std::string("relic_") + (r < 10 ? "0" : "") + std::to_string(r));
}

}  // namespace

void BuildItemPanel(engine::Object& panel, MainRefs& refs) {
  ItemManager& items = *refs.itemManager;
  ui::PanelOnOffManager& panels = *refs.panelOnOffManager;
  NameSprites(items);
  BuildTabs(panel, items);

  engine::Object* itemList = panel.Add("ItemPanel[0]");
  panels.ItemPanel[0] = itemList;
  const size_t grades = size_t(ItemManager::kGradeCount);
  // Gives every array one slot per grade before the loop writes into them by index, and drops
  // pointers left from an earlier build.
  items.ItemImage.assign(grades, nullptr);
  items.ItemBgImage.assign(grades, nullptr);
  items.EquipBtnImage.assign(grades, nullptr);
  items.CombineBtnImage.assign(grades, nullptr);
  for (auto* texts : {&items.GradeText, &items.InfoText, &items.NumText, &items.EquipBtnText, &items.CombineBtnText})
    texts->assign(grades, nullptr);
  items.itemPages.rows.assign(grades, nullptr);
  // Must equal the divisor used for the row positions: with 6 per page, grades 0 and 5 would show
  // together in the same place.
  items.itemPages.perPage = kItemRowsPerPage;
  for (int g = 0; g < ItemManager::kGradeCount; ++g) BuildItemRow(*itemList, panel, g, refs);

  engine::Object* relicList = panel.Add("ItemPanel[1]");
  panels.ItemPanel[1] = relicList;
  const size_t relics = size_t(ItemManager::kRelicCount);
  items.RelicImage.assign(relics, nullptr);
  items.RelicRefineBtnImage.assign(relics, nullptr);
  for (auto* texts : {&items.RelicLvText, &items.RelicNumText, &items.RelicInfoText, &items.RelicRefineBtnText})
    texts->assign(relics, nullptr);
  items.relicPages.rows.assign(relics, nullptr);
  items.relicPages.perPage = kRelicRowsPerPage;
  // Belongs to the list and not to the pager's rows, so it stays in the first place on every relic
  // page.
  engine::Text* explain = kit::Label(*relicList, "RefineInfoText", {540, kFirstRowY}, {kRowX1 - kRowX0 - 32, kRowHeight},
                                     kit::type::Caption, kit::palette::Secondary);
  explain->wrap = true;
  items.RefineInfoText = explain;
  for (int r = 0; r < ItemManager::kRelicCount; ++r) BuildRelicRow(*relicList, panel, r, refs);
  // Takes the last relic's row, so it must follow the loop above; before it, that slot is still
  // null.
  items.SprintRelic = {items.relicPages.rows.back()};

  BuildBottomRow(panel, items);
}

}  // namespace scene
