/*
 * Lays out the panel list and the bottom bar that opens it, driven by two tables with one entry
 * per panel. An entry's number ties everything together: it is the slot in Panel and BottomBtn and
 * the argument of PanelOnOff when the button is tapped. Each panel gets a shared frame, then its
 * contents from this code or from the builders of the other panels, and the pointers go to the
 * managers in `refs`, which must be set beforehand and outlive the buttons. Stacking follows the
 * order of construction: backdrop, panels, close button, then the bar.
 */
#include "scene/PanelListLayout.h"

#include <span>
#include <string>

#include "run/GoalManager.h"
#include "scene/AdsBuffPanel.h"
#include "scene/GachaPanel.h"
#include "scene/ItemPanel.h"
#include "scene/ProgressPanels.h"
#include "scene/UiKit.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace scene {

namespace {

using engine::Vec2;
using ui::PanelOnOffManager;

// The panel rises from the bottom bar to y 560.
constexpr float kBarTop = 1580;
// With the size below, the frame covers x 20 to 1060 and y 568 to 1568, which leaves 12 above the
// bar.
constexpr Vec2 kPanelCentre{540, 1068};
constexpr Vec2 kPanelSize{1040, 1000};
constexpr float kPanelTop = kPanelCentre.y - kPanelSize.y / 2;
// The upper row has five buttons, the lower six; both span the bar.
constexpr Vec2 kUpperButton{200, 150}, kLowerButton{170, 150};
// The upper row is 5 x 200 + 4 x 8 = 1032 wide and the lower 6 x 170 + 5 x 6 = 1050. Adding a
// button to a row means narrowing its buttons to stay within 1080.
constexpr float kUpperGap = 8, kLowerGap = 6;
// Centre lines: the 150 tall buttons cover y 1596 to 1746 and 1754 to 1904.
constexpr float kUpperRowY = 1671, kLowerRowY = 1829;
// Rows of the running-machine panel.
constexpr float kRowStep = kit::kTouch + kit::kGrid;

// `number` must be below kPanelCount and unique over both tables, since it is used as an index
// without a check. The order of entries is the order on screen, left to right.
struct PanelEntry {
  int number;
  const char* icon;
  size_t caption;  // bottom-bar caption: the text entry of the same number
  size_t title;    // panel title, for panels that do not write their own
};

// The lower row sits under the thumb: the panels a player opens most.
const PanelEntry kLowerRow[] = {
    {PanelOnOffManager::Upgrades, "icon_upgrades", 1, 1},
    {PanelOnOffManager::RunningMachine, "icon_running_machine", 2, 0},
    {PanelOnOffManager::ItemsAndRelics, "icon_items", 3, 3},
    {PanelOnOffManager::Gacha, "icon_gacha", 4, 4},
    {PanelOnOffManager::Shop, "icon_shop", 5, 66},
    {PanelOnOffManager::AdBuffs, "icon_ad_buffs", 8, 8},
};
// Statistics uses caption entry 0 as a real entry, while the title 0 of RunningMachine is never
// read.
const PanelEntry kUpperRow[] = {
    {PanelOnOffManager::Statistics, "icon_statistics", 0, 75},
    {PanelOnOffManager::PlainChallenges, "icon_challenge", 7, 7},
    {PanelOnOffManager::DistanceChallenges, "icon_distance_challenge", 6, 6},
    {PanelOnOffManager::WaterChallenges, "icon_water_challenge", 244, 244},
    {PanelOnOffManager::Achievements, "icon_achievements", 9, 9},
};

// The number is captured by value, as the table entry's loop variable does not live as long as the
// button.
void Bind(engine::Button& b, PanelOnOffManager& panels, int num) {
  b.Bind("PanelOnOffManager.PanelOnOff", [&panels, num] { panels.PanelOnOff(num); }, std::to_string(num));
}

void BuildBackdrop(engine::Object& root, PanelOnOffManager& panels) {
  // Tapping the dimmed stage closes the list, as the close button does.
  auto* backdrop = root.Add<engine::Button>("PanelImage");
  // Covers y 336 to 1580, so the top of the stage and the bar stay free of it and another panel
  // can be opened without closing the first.
  backdrop->position = {540, (336 + kBarTop) / 2};
  backdrop->size = {1080, kBarTop - 336};
  backdrop->color = kit::palette::Backdrop;
  backdrop->Bind("PanelOnOffManager.AllPanelOff", [&panels] { panels.AllPanelOff(); });
  panels.PanelImage = backdrop;
}

// Only the container and its frame; the caller stores the pointer and adds the contents on top.
engine::Object* BuildFrame(engine::Object& root, int number) {
  auto* panel = root.Add("Panel[" + std::to_string(number) + "]");
  kit::PanelFrame(*panel, "Frame", kPanelCentre, kPanelSize);
  return panel;
}

engine::Text* Title(engine::Object& panel) {
  return kit::Label(panel, "Title", {kPanelCentre.x, kPanelTop + 64}, {760, 84}, kit::type::PanelTitle);
}

// One row of the running-machine panel: a plate, a caption at the left and room at the right.
engine::Text* MachineRow(engine::Object& panel, const std::string& name, float y) {
  // The plate covers x 52 to 1028. The caption starts at 60 and ends at 400, so whatever a row
  // adds at the right has to begin after that.
  kit::Plate(panel, name, {kPanelCentre.x, y}, {kPanelSize.x - 64, kit::kTouch}, kit::palette::Row);
  return kit::Label(panel, name + "Caption", {230, y}, {340, 96}, kit::type::RowTitle, kit::palette::Secondary,
                    engine::Align::Left);
}

engine::Text* MachineAmount(engine::Object& panel, const std::string& name, float y, engine::Color color) {
  // Covers x 500 to 1020 and is right-aligned, so growing numbers extend to the left, away from
  // the plate's edge.
  return kit::Label(panel, name, {760, y}, {520, 96}, kit::type::RowTitle, color, engine::Align::Right);
}

// InfoText slots 0 to 3 must exist beforehand. The total row and the hint are not among them:
// their text comes from the UI manager's entries 35 and 38.
void BuildRunningMachinePanel(engine::Object& panel, run::GoalManager& goals, ui::UIManager& ui) {
  goals.InfoText[0] = Title(panel);
  // The machine as the stage draws it, at half size on a patch of the training room: its back,
  // the belt across the belt strip of the shared frame, then its front.
  const Vec2 machineAt{kPanelCentre.x, kPanelTop + 270}, machineSize{320, 280};
  kit::Plate(panel, "RunningMachineRoom", {machineAt.x, machineAt.y - 6}, {460, 252}, engine::Color::Hex(0xF3E3C8),
             kit::kPanelRadius);
  kit::Plate(panel, "RunningMachineFloor", {machineAt.x, machineAt.y + 90}, {460, 60}, engine::Color::Hex(0xC99A6B),
             kit::kBarRadius);
  goals.RunningMachineImage = kit::Picture(panel, "RunningMachineImage", "running_machine_back", machineAt, machineSize);
  // The belt's place is measured from the picture's top left corner, here (380, 698). Its own
  // corner is 20 right and 210 down, and half its size, 117 and 6.5, is added because pictures are
  // placed by their centre: (517, 914.5).
  const Vec2 machineTopLeft = machineAt - machineSize * 0.5f;
  kit::Picture(panel, "RunningMachineBelt", "running_machine_belt", machineTopLeft + Vec2{20 + 117, 210 + 6.5f},
               {234, 13});
  // Same place and size as the back, added after the belt so that the belt runs between the two.
  // Change machineAt or machineSize for both together.
  kit::Picture(panel, "RunningMachineFront", "running_machine_front", machineAt, machineSize);

  const float goalY = kPanelTop + 470;
  goals.InfoText[1] = MachineRow(panel, "GoalRow", goalY);
  // Captures by reference because it is only called inside this function; the click handler within
  // it outlives the call and so copies `num`.
  auto arrow = [&](const char* name, const char* icon, float x, int num) {
    engine::Button* b = kit::IconButton(panel, name, "BtnBlue", icon, {x, goalY}, {132, kit::kTouch});
    b->Bind("GoalManager.ChangeGoalDistance", [&goals, num] { goals.ChangeGoalDistance(num); }, std::to_string(num));
  };
  // 0 steps the goal down and 1 steps it up. The arrows cover x 490 to 622 and 890 to 1022, with
  // the distance text between them from 630 to 882.
  arrow("GoalDown", "icon_arrow_left", 556, 0);
  goals.GoalDistanceText = kit::Label(panel, "GoalDistanceText", {756, goalY}, {252, 96}, kit::type::RowTitle);
  arrow("GoalUp", "icon_arrow_right", 956, 1);

  // Each row hangs off the one above, so moving goalY shifts all of them and the hint as well.
  const float goldY = goalY + kRowStep, expY = goldY + kRowStep, totalY = expY + kRowStep;
  goals.InfoText[2] = MachineRow(panel, "GoldRow", goldY);
  goals.GoldRewardText = MachineAmount(panel, "GoldRewardText", goldY, kit::palette::Gold);
  goals.InfoText[3] = MachineRow(panel, "ExpRow", expY);
  goals.ExpRewardText = MachineAmount(panel, "ExpRewardText", expY, kit::palette::Exp);
  kit::FixedCaption(ui, MachineRow(panel, "TotalRow", totalY), 35);
  goals.TotalDistanceText = MachineAmount(panel, "TotalDistanceText", totalY, kit::palette::TextOnDark);

  kit::FixedCaption(ui, kit::Label(panel, "Hint", {kPanelCentre.x, totalY + 104}, {940, 80}, kit::type::Caption,
                         kit::palette::Secondary), 38);
}

void BuildPanels(engine::Object& root, MainRefs& refs) {
  PanelOnOffManager& panels = *refs.panelOnOffManager;
  // Slots are written by number and not in order, so the list is sized first. A number without a
  // table entry keeps its nullptr.
  panels.Panel.assign(PanelOnOffManager::kPanelCount, nullptr);
  // Spans let the two tables, of six and five entries, go through one loop.
  for (std::span<const PanelEntry> row : {std::span<const PanelEntry>(kLowerRow), std::span<const PanelEntry>(kUpperRow)}) {
    for (const PanelEntry& e : row) {
      engine::Object* panel = BuildFrame(root, e.number);
      panels.Panel[size_t(e.number)] = panel;
      // This panel writes its own title through the goal manager, so it skips PanelTitle and the
      // progress builder.
      if (e.number == PanelOnOffManager::RunningMachine) {
        BuildRunningMachinePanel(*panel, *refs.goalManager, *refs.uiManager);
        continue;
      }
      // PanelTitle follows the build order and leaves out the running machine, so its index is not
      // the panel number: position 1 is ItemsAndRelics. The text entry is stored with the label
      // for that reason.
      panels.PanelTitle.push_back({Title(*panel), e.title});
      // Called for every remaining panel, with the number telling them apart. The three builders
      // below add their contents after it, and so above it.
      BuildProgressPanel(*panel, e.number, refs);
      if (e.number == PanelOnOffManager::ItemsAndRelics) BuildItemPanel(*panel, refs);
      if (e.number == PanelOnOffManager::Gacha) BuildGachaPanel(*panel, refs);
      if (e.number == PanelOnOffManager::AdBuffs) BuildAdsBuffPanel(*panel, refs);
    }
  }
}

void BuildCloseButton(engine::Object& root, PanelOnOffManager& panels) {
  // Works out to (984, 632), level with the titles. One button serves all panels, so it belongs to
  // the root and is added after them.
  const Vec2 corner{kPanelCentre.x + kPanelSize.x / 2 - 76, kPanelTop + 64};
  auto* x = root.Add<engine::Button>("Xbtn");
  x->position = corner;
  x->size = {120, 120};
  x->sprite = "btn_close";
  x->Bind("PanelOnOffManager.AllPanelOff", [&panels] { panels.AllPanelOff(); });
  panels.Xbtn = x;
}

// An icon over a caption of up to two lines.
engine::Button* BottomButton(engine::Object& bar, const PanelEntry& e, Vec2 at, Vec2 size, MainRefs& refs) {
  engine::Button* b = kit::KitButton(bar, "BottomBtn[" + std::to_string(e.number) + "]", "BtnWhite", at, size);
  // The icon sits in the upper half of the button and the caption in the lower, both 76 tall and
  // centred about 36 from the middle.
  kit::Picture(*b, "Icon", e.icon, {0, -36}, {76, 76});
  kit::FixedCaption(*refs.uiManager, kit::Label(*b, "Text", {0, 37}, {size.x - 8, 76}, kit::type::Caption,
                                      kit::palette::TextOnLight), e.caption);
  Bind(*b, *refs.panelOnOffManager, e.number);
  // Needs the list already sized by BuildBottomBar.
  refs.panelOnOffManager->BottomBtn[size_t(e.number)] = b;
  return b;
}

void BottomRow(engine::Object& bar, std::span<const PanelEntry> row, float y, Vec2 size, float gap, MainRefs& refs) {
  const float n = float(row.size());
  const float width = n * size.x + (n - 1) * gap;
  // Centre of the first button when the row is centred on x 540. For the lower row that is 540 -
  // 525 + 85 = 100, and each next button is 176 further right.
  float x = 540 - width / 2 + size.x / 2;
  for (const PanelEntry& e : row) {
    BottomButton(bar, e, {x, y}, size, refs);
    x += size.x + gap;
  }
}

void BuildBottomBar(engine::Object& canvas, MainRefs& refs) {
  auto* bar = canvas.Add("BottomBar");
  // Covers y 1580 to 1944, so its lower edge lies past the 1920 high canvas. As a raycast target
  // it catches taps between the buttons, which would otherwise reach what lies behind the bar.
  kit::Plate(*bar, "Back", {540, (kBarTop + 1944) / 2}, {1080, 1944 - kBarTop}, kit::palette::Panel,
             kit::kPanelRadius)->raycastTarget = true;
  // Has to come before the rows, which write their buttons straight into the slots.
  refs.panelOnOffManager->BottomBtn.assign(PanelOnOffManager::kPanelCount, nullptr);
  BottomRow(*bar, kLowerRow, kLowerRowY, kLowerButton, kLowerGap, refs);
  BottomRow(*bar, kUpperRow, kUpperRowY, kUpperButton, kUpperGap, refs);
}

}  // namespace

void BuildPanelList(engine::Object& canvas, MainRefs& refs) {
  PanelOnOffManager& panels = *refs.panelOnOffManager;
  auto* root = canvas.Add("PanelList");
  BuildBackdrop(*root, panels);
  BuildPanels(*root, refs);
  BuildCloseButton(*root, panels);
  // Added to the canvas and not to the list's root, so hiding the list leaves the bar in place.
  BuildBottomBar(canvas, refs);
}

}  // namespace scene
