/*
 * Lays out the four rows of the ads buff list and stores their labels and buttons in
 * AdsBuffManager, whose AdsBtn each button calls. The row index links the icon table, the position
 * and the manager's arrays, so their orders must agree.
 */
#include "scene/AdsBuffPanel.h"

#include <string>

#include "events/AdsBuffManager.h"
#include "scene/UiKit.h"

namespace scene {

namespace {

using engine::Vec2;
namespace palette = kit::palette;
namespace type = kit::type;

// The panel frame of the list: centred at (540, 1068), 1040 x 1000.
constexpr float kPanelTop = 568, kFirstRowY = kPanelTop + 236, kRowStep = 206;
// A height of 190 in steps of 206 leaves 16 between rows; the centres fall at 804, 1010, 1216 and
// 1422.
constexpr Vec2 kRow{976, 190};
constexpr Vec2 kButton{250, 128};

struct Entry {
  const char* icon;
  bool video;  // the button asks for a video (all but auto touch)
};
const Entry kEntries[4] = {
    {"fx_gem", true}, {"icon_auto_touch", false}, {"icon_ad_ability", true}, {"icon_ad_gold_exp", true}};

void BuildRow(engine::Object& panel, events::AdsBuffManager& ads, size_t i) {
  const float y = kFirstRowY + kRowStep * float(i);
  const std::string n = "[" + std::to_string(i) + "]";
  kit::Plate(panel, "AdsRow" + n, {540, y}, kRow, palette::Row, kit::kPanelRadius);
  kit::Plate(panel, "AdsIconBack" + n, {130, y}, {140, 140}, palette::Panel, 70);
  kit::Picture(panel, "AdsIcon" + n, kEntries[i].icon, {130, y}, {104, 104});
  ads.AdsNameText[i] = kit::Label(panel, "AdsNameText" + n, {448, y - 46}, {460, 60}, type::RowTitle,
                                  palette::TextOnDark, engine::Align::Left);
  engine::Text* info = kit::Label(panel, "AdsInfoText" + n, {448, y + 30}, {460, 96}, type::Caption,
                                  palette::Secondary, engine::Align::Left);
  info->wrap = true;
  ads.AdsInfoText[i] = info;

  engine::Button* b = kit::KitButton(panel, "AdsBtn" + n, "BtnBlue", {868, y}, kButton);
  // Buttons are numbered from 1 while the arrays start at 0, so row 0 calls AdsBtn(1). The number
  // is captured by value, the manager by reference, so the manager must outlive the button.
  const int num = int(i) + 1;
  b->Bind("AdsBuffManager.AdsBtn", [&ads, num] { ads.AdsBtn(num); }, std::to_string(num));
  const bool video = kEntries[i].video;
  if (video) kit::Picture(*b, "Video", "icon_video", {-78, -4}, {64, 64});
  // A row with the video icon gets a narrower caption moved to the right to make room for it;
  // otherwise the caption is centred.
  ads.AdsBtnText[i] = kit::Label(*b, "Text", {video ? 30.0f : 0.0f, -4}, {video ? 170.0f : 220.0f, 96}, type::Body);
  ads.AdsBtnImage[i] = b;
}

}  // namespace

// The manager must already be set in refs, as it is used without a check.
void BuildAdsBuffPanel(engine::Object& panel, MainRefs& refs) {
  events::AdsBuffManager& ads = *refs.adsBuffManager;
  for (size_t i = 0; i < 4; ++i) BuildRow(panel, ads, i);
}

}  // namespace scene
