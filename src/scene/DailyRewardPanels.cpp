/*
 * Builds two overlays on the canvas, a ten-day attendance calendar and an offline-earnings panel,
 * and stores their widgets in DailyRewardManager. Both start hidden, and their roots are handed to
 * the manager, which owns the click handlers too. Texts are created without wording or amounts.
 * Each build step finishes by storing the root, so the manager holds a complete panel from then
 * on.
 */
#include "scene/DailyRewardPanels.h"

#include <string>

#include "events/DailyRewardManager.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

using engine::Vec2;
using events::DailyRewardManager;
namespace palette = kit::palette;
namespace type = kit::type;

// The backdrop spans the whole 1080 by 1920 canvas and goes in first, so that whatever the caller
// adds lies above it. The root is left at its default position, which lets children use canvas
// coordinates.
engine::Object* Overlay(engine::Object& canvas, const std::string& name) {
  auto* root = canvas.Add(name);
  // Takes the taps around the panel, so the game underneath waits.
  kit::Plate(*root, "Backdrop", {540, 960}, {1080, 1920}, palette::Backdrop, 0)->raycastTarget = true;
  root->SetActive(false);
  return root;
}

// --- attendance ---

// Low enough that the message lane above it stays clear of the title.
constexpr Vec2 kCalendarCentre{540, 1110};
constexpr Vec2 kCalendarSize{1000, 940};
// Five cells and four gaps make 5 * 176 + 4 * 8 = 912, leaving 44 on either side within the 1000
// wide frame.
constexpr Vec2 kCell{176, 268};
constexpr float kCellGap = 8;

// `i` counts from 0 and indexes the manager's arrays, whereas the button passes on `num`: cell 0
// sends 1, cell 8 sends 9 and cell 9 sends 0.
void BuildDayCell(engine::Object& panel, DailyRewardManager& daily, size_t i, Vec2 at) {
  const std::string n = "[" + std::to_string(i) + "]";
  // Cells pass 1 to 9, the tenth 0 (the day number modulo 10).
  const int num = int((i + 1) % 10);
  engine::Button* cell = kit::KitButton(panel, "DayBtn" + n, "BtnWhite", at, kCell);
  cell->Bind("DailyRewardManager.GetRewardBtn", [&daily, num] { daily.GetRewardBtn(num); }, std::to_string(num));
  daily.DayBtnImage[i] = cell;
  daily.DayText[i] = kit::Label(*cell, "DayText", {0, -96}, {160, 52}, type::Caption, palette::TextOnLight);
  // The last day stands out with a chest in place of the gem.
  const bool big = i == 9;
  kit::Picture(*cell, "Gem", big ? "attendance_chest" : "fx_gem", {0, -8}, big ? Vec2{132, 112} : Vec2{96, 96});
  daily.RewardText[i] = kit::Label(*cell, "RewardText", {0, 84}, {164, 52}, type::Caption, palette::TextOnLight);
  daily.CheckImage[i] = kit::Picture(*cell, "CheckImage", "attendance_check", {0, -6}, {150, 150});
  daily.CheckImage[i]->SetActive(false);
}

void BuildAttendance(engine::Object& canvas, DailyRewardManager& daily) {
  engine::Object* root = Overlay(canvas, "DailyRewardPanel");
  kit::PanelFrame(*root, "Frame", kCalendarCentre, kCalendarSize);
  const float top = kCalendarCentre.y - kCalendarSize.y / 2;
  kit::Picture(*root, "Ribbon", "attendance_ribbon", {540, top + 4}, {720, 150});
  daily.NameText = kit::Label(*root, "NameText", {540, top - 8}, {560, 72}, type::PanelTitle);
  daily.NameText->outline = kit::kOutline;
  const float gridTop = top + 150;
  for (size_t i = 0; i < 10; ++i) {
    const float col = float(i % 5), row = float(i / 5);
    // Column 2 is the middle one and sits on 540. Rows are set apart by three gaps: with the
    // grid's top at 790, the row centres are 924 and 1216, so day 8 (i = 7) goes to {540, 1216}.
    const Vec2 at{540 + (col - 2) * (kCell.x + kCellGap), gridTop + kCell.y / 2 + row * (kCell.y + 3 * kCellGap)};
    BuildDayCell(*root, daily, i, at);
  }
  // Measured up from the frame's bottom edge: 640 + 940 - 112 = 1468, which keeps the button's top
  // at 1403, below the grid's end at 1350.
  engine::Button* ok = kit::KitButton(*root, "OkBtn", "BtnBlue", {540, top + kCalendarSize.y - 112}, {420, 130});
  ok->Bind("DailyRewardManager.DailyRewardPanelOnOff", [&daily] { daily.DailyRewardPanelOnOff(); });
  daily.OkBtnText = kit::Label(*ok, "Text", {0, -3}, {380, 110}, type::RowTitle);
  daily.DailyRewardPanel = root;
}

// --- offline earnings ---

constexpr Vec2 kOfflineCentre{540, 980};
constexpr Vec2 kOfflineSize{960, 1140};

// One reward amount on its own strip. The icon ends at 242 and the left-aligned text starts at
// 280, so a long amount grows away from the icon. Only the text is returned, as icon and strip
// stay as they are.
engine::Text* AmountRow(engine::Object& panel, const std::string& name, const char* icon, float y, engine::Color color) {
  kit::Plate(panel, name + "Row", {540, y}, {820, 112}, palette::Row, kit::kButtonRadius);
  kit::Picture(panel, name + "Icon", icon, {200, y}, {84, 84});
  return kit::Label(panel, name, {580, y}, {600, 96}, type::HudAmount, color, engine::Align::Left);
}

void BuildOffline(engine::Object& canvas, DailyRewardManager& daily) {
  engine::Object* root = Overlay(canvas, "OffLineRewardPanel");
  kit::PanelFrame(*root, "Frame", kOfflineCentre, kOfflineSize);
  // The frame's top edge, 980 - 570 = 410; all heights below are offsets from it, so moving or
  // resizing the frame carries the contents along.
  const float top = kOfflineCentre.y - kOfflineSize.y / 2;
  daily.OffLineRewardText = kit::Label(*root, "OffLineRewardText", {540, top + 72}, {820, 84}, type::PanelTitle);
  kit::Picture(*root, "Night", "offline_night", {540, top + 290}, {640, 320});
  daily.OffLineRewardInfo01Text =
      kit::Label(*root, "OffLineRewardInfo01Text", {540, top + 490}, {860, 60}, type::Body, palette::Secondary);
  daily.GoldRewardText = AmountRow(*root, "GoldRewardText", "fx_coin", top + 590, palette::Gold);
  daily.ExpRewardText = AmountRow(*root, "ExpRewardText", "fx_star", top + 714, palette::Exp);
  daily.OffLineRewardInfo02Text =
      kit::Label(*root, "OffLineRewardInfo02Text", {540, top + 814}, {860, 56}, type::Caption, palette::Secondary);
  daily.OffLineRewardInfo03Text =
      kit::Label(*root, "OffLineRewardInfo03Text", {540, top + 870}, {860, 56}, type::Caption, palette::Gold);

  // Counted from the bottom edge, giving 1430. The two buttons share this height and claim the
  // reward through different manager methods, plain on the left and by ad on the right.
  const float buttonsY = top + kOfflineSize.y - 120;
  engine::Button* ok = kit::KitButton(*root, "OffLineOkBtn", "BtnBlue", {320, buttonsY}, {380, 130});
  ok->Bind("DailyRewardManager.GetOffLineReward", [&daily] { daily.GetOffLineReward(); });
  daily.OffLineOkBtnText = kit::Label(*ok, "Text", {0, -3}, {340, 110}, type::RowTitle);
  engine::Button* ads = kit::KitButton(*root, "OffLineAdsBtn", "BtnGreen", {760, buttonsY}, {380, 130});
  ads->Bind("DailyRewardManager.GetOffLineAdsReward", [&daily] { daily.GetOffLineAdsReward(); });
  kit::Picture(*ads, "Video", "icon_video", {-126, -4}, {76, 76});
  // Shifted right of centre and narrower than the plain button's caption to make room for the
  // video icon.
  daily.OffLineAdsBtnText = kit::Label(*ads, "Text", {40, -3}, {270, 110}, type::RowTitle);
  daily.OffLineRewardPanel = root;
}

}  // namespace

// refs.dailyRewardManager must already be set, and must outlive the canvas's buttons, which keep a
// reference to it.
void BuildDailyRewardPanels(engine::Object& canvas, MainRefs& refs) {
  BuildAttendance(canvas, *refs.dailyRewardManager);
  BuildOffline(canvas, *refs.dailyRewardManager);
}

}  // namespace scene
