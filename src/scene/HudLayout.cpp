/*
 * Builds the main screen's interface on the canvas and stores the widgets it makes in manager
 * fields, through which they are updated later. BuildHud calls one builder per area; the small
 * helpers below each make one kind of piece and either return it or write it through a reference
 * to the manager's pointer. Presses run the other way, through lambdas that hold a manager by
 * pointer or reference, so the managers must outlive the buttons. The order of calls is also the
 * stacking order, since later children lie over earlier ones, and the challenge panels and badges
 * also need the panel list to exist first.
 */
#include "scene/HudLayout.h"

#include <string>

#include "events/AdsBuffManager.h"
#include "events/ChallengeManager.h"
#include "events/DailyRewardManager.h"
#include "events/GoldModeManager.h"
#include "scene/ChallengePanels.h"
#include "scene/DailyRewardPanels.h"
#include "scene/MessageBoxLayout.h"
#include "scene/PanelListLayout.h"
#include "scene/RaceResultLayout.h"
#include "scene/RandomRewardLayout.h"
#include "scene/UiKit.h"
#include "ui/AudioManager.h"
#include "ui/CallIconManager.h"
#include "ui/MessageManager.h"
#include "ui/OptionManager.h"
#include "ui/PanelOnOffManager.h"
#include "ui/UIManager.h"

namespace scene {

namespace {

using engine::Vec2;
namespace palette = kit::palette;
namespace type = kit::type;

// Lower edge of the status plate. The race bars start at y 348, so a taller status would run into
// them.
constexpr float kStatusBottom = 336;
// The columns of side buttons along the stage's edges.
constexpr float kLeftX = 100, kRightX = 972;
// Positions are centres: at kLeftX this size spans x 35 to 165.
constexpr Vec2 kSideButton{130, 130};
constexpr Vec2 kSmallSideButton{120, 120};
constexpr Vec2 kChallengeButton{150, 130};
// The spacing leaves 14 between challenge buttons 150 wide, and it is also their caption width, so
// neighbouring captions touch but do not overlap.
constexpr float kFloorRowY = 1436, kChallengeSpacing = 164;

// What a button does until the feature behind it is built: it says no.
std::function<void()> NotYet() {
  return [] {
    if (ui::AudioManager::instance) ui::AudioManager::instance->PlayMessageEfx("BtnNo01Efx");
  };
}

// --- top status ---

void BuildLevelRow(engine::Object& hud, ui::UIManager& ui) {
  const float y = 92;
  kit::Plate(hud, "LvChip", {142, y}, {220, 64}, palette::Row);
  ui.LvText = kit::Label(hud, "LvText", {142, y}, {204, 60}, type::RowTitle);
  // Spans x 272 to 1048: 20 after the level chip ends at 252, and up to the right edge that the
  // gem chip and the fever gauge share.
  ui.ExpSlider = kit::KitBar(hud, "ExpSlider", {660, y}, {776, 36}, palette::Exp);
  kit::FixedCaption(ui, kit::StageLabel(*ui.ExpSlider, "Label", {-318, 0}, {120, 44}, type::Smallest), 19);
}

// Lays out one amount from its left and right edges. The text box starts 88 after the left edge,
// clear of the icon, and stops 16 before the right one: for 32 and 620 the box is 484 wide around
// x 362, so it runs from 120 to 604. A chip must therefore be well over 104 wide.
engine::Text* AmountChip(engine::Object& hud, const std::string& name, const char* icon, float left, float right,
                         float y, engine::Color color) {
  kit::Plate(hud, name + "Chip", {(left + right) / 2, y}, {right - left, 80}, palette::Row);
  kit::Picture(hud, name + "Icon", icon, {left + 44, y}, {60, 60});
  return kit::Label(hud, name, {(left + 88 + right - 16) / 2, y}, {right - left - 104, 72}, type::HudAmount, color,
                    engine::Align::Left);
}

void BuildAmountRow(engine::Object& hud, ui::UIManager& ui) {
  const float y = 172;
  ui.GoldText = AmountChip(hud, "GoldText", "fx_coin", 32, 620, y, palette::Gold);
  ui.GemText = AmountChip(hud, "GemText", "fx_gem", 636, 1048, y, palette::Gem);
}

// A bar whose fill colour the game changes, with its name at its left.
engine::Bar* GaugeBar(engine::Object& hud, ui::UIManager& ui, const std::string& name, float left, float right,
                      engine::Color fill, size_t caption, engine::Image*& fillImage) {
  const float y = 250, width = right - left;
  engine::Bar* bar = kit::KitBar(hud, name, {(left + right) / 2, y}, {width, 44}, fill);
  // Written straight into the caller's manager field, so the fill can be recoloured later without
  // searching the bar's children.
  fillImage = kit::BarFill(*bar, fill);
  // Children of the bar are placed from its middle. Half the label's width is 105, so this starts
  // it 12 inside the left edge: a bar 608 wide puts the label's centre at -187 and its box from
  // -292 to -82.
  kit::FixedCaption(ui, kit::StageLabel(*bar, "Label", {-width / 2 + 12 + 105, 0}, {210, 48}, type::Caption,
                                        palette::TextOnDark, engine::Align::Left), caption);
  return bar;
}

void BuildGaugeRow(engine::Object& hud, ui::UIManager& ui) {
  ui.HpSlider = GaugeBar(hud, ui, "HpSlider", 32, 640, palette::Stamina, 32, ui.HpSliderFill);
  // Covers -68 to 292 on the bar, so it begins after the name label, which ends at -82, and stops
  // 12 before the right edge. Changing the edges of the bar means working out this offset again,
  // because it does not follow the width.
  ui.HpSliderText = kit::StageLabel(*ui.HpSlider, "HpSliderText", {112, 0}, {360, 48}, type::Caption,
                                    palette::TextOnDark, engine::Align::Right);
  ui.FeverSldier = GaugeBar(hud, ui, "FeverSldier", 656, 1048, palette::Fever, 33, ui.FeverSliderFill);
}

void BuildTopStatus(engine::Object& canvas, ui::UIManager& ui) {
  auto* hud = canvas.Add("TopStatus");
  // Centred at y 156 and 360 high, the plate runs from -24 to 336: its top edge lies above the
  // canvas and only the lower edge shows. The backdrop is added first so that the rows lie over
  // it.
  kit::Plate(*hud, "Back", {540, (kStatusBottom - 24) / 2}, {1080, kStatusBottom + 24}, palette::Panel,
             kit::kPanelRadius)->color.a = 0.94f;
  BuildLevelRow(*hud, ui);
  BuildAmountRow(*hud, ui);
  BuildGaugeRow(*hud, ui);
  ui.DistanceText = kit::Label(*hud, "DistanceText", {540, 306}, {1016, 48}, type::RowTitle);
}

// --- the stage's overlays ---

// The stage's top lanes, from the status down: race bars, the message box, the fever
// caption, then the pop texts just above the runner's head.
constexpr float kFeverCaptionY = 634, kExpPopY = 704, kGoldPopY = 760;
// The runner's middle on the canvas; the fever speed lines trail behind it.
constexpr Vec2 kRunnerCentre{600, 1020};

void BuildPopTexts(engine::Object& canvas, ui::UIManager& ui) {
  auto* pops = canvas.Add("PopTexts");
  ui.GoldAddAmountText = kit::StageLabel(*pops, "GoldAddAmountText", {600, kGoldPopY}, {760, 64}, type::HudAmount,
                                         palette::Gold);
  ui.ExpAddAmountText = kit::StageLabel(*pops, "ExpAddAmountText", {600, kExpPopY}, {760, 56}, type::RowTitle,
                                        palette::Exp);
  // Both fields point at the same object, one for setting the text and one for moving it, so a
  // change of position through the second moves the text held by the first.
  ui.GoldAddAmountTextTransform = ui.GoldAddAmountText;
  ui.ExpAddAmountTextTransfom = ui.ExpAddAmountText;
}

void BuildFeverBanner(engine::Object& canvas, ui::UIManager& ui) {
  auto* banner = canvas.Add("RunnersHighTextObj");
  // The first fever sprite is read while building, so UIManager must have it before BuildHud runs.
  // The picture is added before the caption and stays under it.
  ui.FeverImage = kit::Picture(*banner, "FeverImage", ui.FeverEffectSprite[0], kRunnerCentre, {620, 620});
  ui.FeverImage->color.a = 0.85f;
  ui.RunnersHighText = kit::StageLabel(*banner, "RunnersHighText", {540, kFeverCaptionY}, {900, 80}, type::HudAmount);
  ui.RunnersHighText->outlineColor = palette::Fever;
  ui.RunnersHighText->outline = 4;
  // The picture and the caption share this parent, so switching the one object shows or hides
  // both. It starts hidden.
  banner->SetActive(false);
  ui.RunnersHighTextObj = banner;
}

// The runner's portrait in the lowest hair grade, until the race sets the worn one.
constexpr const char* kPlayerPortrait = "player_portrait@0";

// A race's progress bar with the racer's portrait riding on it.
engine::Bar* RaceBar(engine::Object& group, const std::string& name, float y, engine::Color fill,
                     const char* sprite, engine::Image*& icon) {
  engine::Bar* bar = kit::KitBar(group, name, {0, y}, {700, 26}, fill);
  // The icon is a child of the bar and starts at its left end: -350 is half of the width of 700.
  // Code that moves it along has to work in the same range, -350 to 350.
  icon = kit::Picture(*bar, "Icon", sprite, {-350, 0}, {60, 60});
  return bar;
}

engine::Object* RaceGroup(engine::Object& canvas, const std::string& name, engine::Image*& background) {
  auto* group = canvas.Add(name);
  // The group carries the position and its children are placed around it. With a plate 848 wide it
  // covers x 32 to 880, which stays clear of the options button starting at 912.
  group->position = {456, 412};
  background = kit::Plate(*group, "BarImage", {0, 0}, {848, 128}, engine::Color{1, 1, 1, 1}, kit::kPanelRadius);
  // Smaller than the plate by 16 each way, so 8 of the background image shows as a border all
  // round; the radius shrinks as well to keep the corners in line.
  kit::Plate(*group, "Shade", {0, 0}, {832, 112}, palette::Panel, kit::kPanelRadius - 6)->color.a = 0.85f;
  return group;
}

// Fills a group with the runner's bar above and a clock bar with its text below. The clock bar
// spans -350 to 190 and the text box 220 to 380, so the two share a line without touching. The
// prefix keeps the clock names distinct, while the runner's bar is called PlayerSlider in every
// group and has to be told apart by its parent.
void TimedRace(engine::Object& group, const std::string& prefix, engine::Bar*& player, engine::Image*& icon,
               engine::Bar*& clock, engine::Text*& clockText) {
  player = RaceBar(group, "PlayerSlider", -24, palette::Exp, kPlayerPortrait, icon);
  clock = kit::KitBar(group, prefix + "TimeSlider", {-80, 30}, {540, 20}, palette::Gold);
  clockText = kit::Label(group, prefix + "TimeText", {300, 30}, {160, 40}, type::Caption, palette::Gold);
}

void BuildRaceBars(engine::Object& canvas, ui::UIManager& ui) {
  // The three race groups are built at the same spot, so two shown at once would cover each other.
  ui.ChallengeSlider = RaceGroup(canvas, "ChallengeSlider", ui.ChallengeBarImage);
  ui.PlayerSlider =
      RaceBar(*ui.ChallengeSlider, "PlayerSlider", -22, palette::Exp, kPlayerPortrait, ui.ChanllengePlayerIconImage);
  ui.OpponentSlider = RaceBar(*ui.ChallengeSlider, "OpponentSlider", 26, palette::Stamina, "icon_challenge",
                              ui.ChallengeOpponentIconImage);

  ui.DistanceChallengeSlider = RaceGroup(canvas, "DistanceChallengeSlider", ui.DistanceChallegeBarImage);
  TimedRace(*ui.DistanceChallengeSlider, "DistanceChallenge", ui.PlayerSliderInDistance,
            ui.DistanceChallengePlayerIconImage, ui.DistanceChallengeTimeSlider, ui.DistanceChallengeTimeText);

  ui.WaterChallengeSlider = RaceGroup(canvas, "WaterChallengeSlider", ui.WaterChallengeBarImage);
  TimedRace(*ui.WaterChallengeSlider, "WaterChallenge", ui.PlayerSliderInWater, ui.WaterChallengePlayerIconImage,
            ui.WaterChallengeTimeSlider, ui.WaterChallengeTimeText);
}

engine::Object* Arrow(engine::Object& canvas, const std::string& name, const char* icon, float x,
                      engine::Text*& info) {
  auto* arrow = canvas.Add(name);
  arrow->position = {x, 1000};
  kit::Picture(*arrow, "Icon", icon, {0, 0}, {96, 96});
  info = kit::StageLabel(*arrow, "InfoText", {0, 72}, {170, 44}, type::Caption);
  // Hidden until the returned object, kept in the manager's arrow field, is switched on; the icon
  // and the text go with it.
  arrow->SetActive(false);
  return arrow;
}

void BuildArrows(engine::Object& canvas, ui::UIManager& ui) {
  ui.RightArrow = Arrow(canvas, "RightArrow", "icon_arrow_right", 1000, ui.RightArrowInfoText);
  ui.LeftArrow = Arrow(canvas, "LeftArrow", "icon_arrow_left", 80, ui.LeftArrowInfoText);
}

// --- side buttons ---

// A button at the stage's edge with its caption under it, outlined over the stage.
engine::Button* SideButton(engine::Object& parent, const std::string& name, const std::string& look,
                           const char* icon, Vec2 at, Vec2 size, engine::Text** caption, float captionWidth = 212) {
  engine::Button* b = kit::KitButton(parent, name, look, at, size);
  // The width is used for both sides to keep the icon square: 84 on a button of 120, and 114 on a
  // challenge button, which is 150 wide but only 130 high.
  kit::Picture(*b, "Icon", icon, {0, -2}, {size.x - 36, size.x - 36});
  // The caption hangs below the button, its box starting 2 under the lower edge. The default width
  // of 212 around kRightX reaches x 1078, just inside a canvas 1080 wide, so a wider caption would
  // be cut off there.
  engine::Text* t = kit::StageLabel(*b, "Text", {0, size.y / 2 + 30}, {captionWidth, 56}, type::Caption);
  // The caption is an optional result: a caller that passes null still gets the label, only no
  // pointer to it.
  if (caption) *caption = t;
  return b;
}

void BuildCornerButtons(engine::Object& side, MainRefs& refs) {
  ui::UIManager& ui = *refs.uiManager;
  // Reused for both buttons, so each caption must be registered before the next SideButton call
  // overwrites the pointer.
  engine::Text* caption = nullptr;
  engine::Button* options = SideButton(side, "OptionBtn", "BtnWhite", "icon_options", {kRightX, 418},
                                       kSmallSideButton, &caption);
  kit::FixedCaption(ui, caption, 11);
  // The lambda copies this pointer and not the refs, so the button does not depend on how long
  // MainRefs lives.
  ui::OptionManager* o = refs.optionManager;
  options->Bind("OptionManager.OptionPanelOnOff", [o] { o->OptionPanelOnOff(); });
  engine::Button* daily = SideButton(side, "DailyRewardBtn", "BtnWhite", "icon_attendance", {kRightX, 630},
                                     kSmallSideButton, &caption);
  kit::FixedCaption(ui, caption, 10);
  events::DailyRewardManager* d = refs.dailyRewardManager;
  daily->Bind("DailyRewardManager.DailyRewardPanelOnOff", [d] { d->DailyRewardPanelOnOff(); });
}

void BuildChallengeButtons(engine::Object& side, ui::UIManager& ui, events::ChallengeManager& races) {
  struct Entry {
    const char* name;
    const char* icon;
    const char* binding;
    float x;
    engine::Image** image;
    engine::Text** caption;
    void (events::ChallengeManager::*press)();
  };
  // A row on the floor at the stage's right, under the thumb and clear of the machine.
  const float right = 1080 - kit::kMargin - kChallengeButton.x / 2;
  // Each entry carries the addresses of the UIManager fields to fill, so one loop can build and
  // wire the three buttons. The x values count back from the right edge: the last button sits at
  // right, the middle one 164 and the first 328 to its left.
  const Entry entries[] = {
      {"ChallengeBtn", "icon_challenge", "ChallengeManager.ChallengePanelGiveUp", right - 2 * kChallengeSpacing,
       &ui.ChallengeBtnImage, &ui.ChallengeBtnText, &events::ChallengeManager::ChallengePanelGiveUp},
      {"DistanceChallengeBtn", "icon_distance_challenge", "ChallengeManager.ChallengeDistancePanelGiveUp",
       right - kChallengeSpacing, &ui.DistanceChallengeBtnImage, &ui.DistanceChallengeBtnText,
       &events::ChallengeManager::ChallengeDistancePanelGiveUp},
      {"WaterChallengeBtn", "icon_water_challenge", "ChallengeManager.ChallengeWaterPanelGiveUp", right,
       &ui.WaterChallengeBtnImage, &ui.WaterChallengeBtnText, &events::ChallengeManager::ChallengeWaterPanelGiveUp},
  };
  for (const Entry& e : entries) {
    engine::Button* b = SideButton(side, e.name, ui.ChallengeBtnSprite, e.icon, {e.x, kFloorRowY}, kChallengeButton,
                                   e.caption, kChallengeSpacing);
    // The member pointer is copied into the closure because the entries array is gone once this
    // function returns, while the button keeps the closure. The manager is held by reference.
    b->Bind(e.binding, [&races, press = e.press] { (races.*press)(); });
    *e.image = b;
  }
}

// Built before the button's icon and caption, so it lies under them.
engine::Image* FillOverlay(engine::Button& button, engine::Color color) {
  engine::Image* fill = kit::Plate(button, "Fill", {0, 0}, button.size, color, kit::kButtonRadius);
  fill->fillMethod = engine::FillMethod::Vertical;
  // Starts empty; the owner of the returned image raises this towards 1 to fill the button from
  // one end to the other.
  fill->fillAmount = 0.0f;
  return fill;
}

void BuildBuffButtons(engine::Object& side, MainRefs& refs) {
  ui::UIManager& ui = *refs.uiManager;
  ui::PanelOnOffManager* panels = refs.panelOnOffManager;
  engine::Button* autoBtn = kit::KitButton(side, "AutoBtn", "BtnWhite", {kLeftX, 760}, kSideButton);
  // Must come before the icon and the caption below, or the rising fill would cover them.
  ui.AutoBtnSlider = FillOverlay(*autoBtn, engine::Color::Rgb(0, 187, 255));
  kit::Picture(*autoBtn, "Icon", "icon_auto_touch", {0, -18}, {68, 68});
  kit::FixedCaption(
      ui, kit::Label(*autoBtn, "Text", {0, 40}, {kSideButton.x - 8, 42}, type::Smallest, palette::TextOnLight), 30);
  events::AdsBuffManager* ads = refs.adsBuffManager;
  autoBtn->Bind("AdsBuffManager.AutoOnOff", [ads] { ads->AutoOnOff(); });
  ui.AutoBtn = autoBtn;

  // Builds one buff button and stores its fill in the field passed as the last argument. The outer
  // lambda may capture by reference, as it is used only inside this function.
  auto buff = [&](const char* name, const char* icon, float y, engine::Image*& fill) {
    engine::Button* b = kit::KitButton(side, name, "BtnWhite", {kLeftX, y}, kSmallSideButton);
    fill = FillOverlay(*b, palette::Gold);
    kit::Picture(*b, "Icon", icon, {0, 0}, {84, 84});
    // The running buff's button leads to the panel where it was bought.
    const int adPanel = ui::PanelOnOffManager::AdBuffs;
    // The panel pointer and the number are captured by value, since this closure outlives the
    // locals it is made from. The number is also given as text, which tells this binding apart
    // from other PanelOnOff buttons.
    b->Bind("PanelOnOffManager.PanelOnOff", [panels, adPanel] { panels->PanelOnOff(adPanel); },
            std::to_string(adPanel));
    // Starts hidden; the pointers kept in UIManager are used to show the button later.
    b->SetActive(false);
    return b;
  };
  ui.AdsBuffx2Btn = buff("AdsBuffx2Btn", "icon_ad_buffs", 900, ui.AdsBuffx2BtnSlider);
  ui.AdsGoldExpBtn = buff("AdsGoldExpBtn", "fx_coin", 1030, ui.AdsGoldExpBtnSlider);
}

// The gold mode button fills with its meter and lights up once it is full.
void BuildGoldModeButton(engine::Object& side, events::GoldModeManager& gold) {
  engine::Button* b = kit::KitButton(side, "GoldModeBtn", "BtnWhite", {kLeftX, 610}, kSideButton);
  gold.GoldModeBtnImage = FillOverlay(*b, palette::Gold);
  kit::Picture(*b, "Icon", "icon_gold_mode", {0, -4}, {92, 92});
  b->Bind("GoldModeManager.GoldModeBtn", [&gold] { gold.GoldModeBtn(); });
}

void BuildGemTextSub(engine::Object& canvas, ui::UIManager& ui) {
  // The second gem display; the options switch it on.
  auto* chip = canvas.Add("GemTextSub");
  // Children are placed around this point: the icon covers -120 to -68 and the amount -62 to 118,
  // both inside a plate that reaches 130 either way.
  chip->position = {170, 1500};
  kit::Plate(*chip, "Back", {0, 0}, {260, 72}, palette::Panel)->color.a = 0.9f;
  kit::Picture(*chip, "Icon", "fx_gem", {-94, 0}, {52, 52});
  ui.GemTextSub = kit::Label(*chip, "Amount", {28, 0}, {180, 64}, type::Body, palette::Gem, engine::Align::Left);
  chip->SetActive(false);
}

void BuildBadges(ui::CallIconManager& badges, ui::PanelOnOffManager& panels) {
  auto badge = [&](int panel) -> engine::Object* {
    engine::Image* button = panels.BottomBtn[size_t(panel)];
    // A panel without a bottom button gets no badge, so its field stays null and has to be checked
    // before use.
    if (!button) return nullptr;
    engine::Object* dot = kit::Badge(*button, "CallIcon");
    dot->SetActive(false);
    return dot;
  };
  badges.CallIconUpgrade = badge(ui::PanelOnOffManager::Upgrades);
  badges.CallIconMachine = badge(ui::PanelOnOffManager::RunningMachine);
  badges.CallIconAchieve = badge(ui::PanelOnOffManager::Achievements);
}

}  // namespace

// The UI, challenge, gold mode, call icon, panel and message managers are dereferenced here and
// must not be null. The options, daily reward and ads buff pointers are only copied into presses
// by the code in this file, so a null there would not show until the button is pressed.
void BuildHud(engine::Scene& scene, MainRefs& refs) {
  engine::Object& canvas = scene.Canvas();
  ui::UIManager& ui = *refs.uiManager;
  BuildTopStatus(canvas, ui);
  BuildRaceBars(canvas, ui);
  BuildArrows(canvas, ui);
  auto* side = canvas.Add("SideButtons");
  BuildCornerButtons(*side, refs);
  BuildChallengeButtons(*side, ui, *refs.challengeManager);
  BuildGoldModeButton(*side, *refs.goldModeManager);
  BuildBuffButtons(*side, refs);
  BuildGemTextSub(canvas, ui);
  BuildFeverBanner(canvas, ui);
  BuildPopTexts(canvas, ui);
  BuildPanelList(canvas, refs);
  // Find looks up the object by name and the result is dereferenced unchecked, so BuildPanelList
  // has to come first and must have added an object called PanelList.
  BuildChallengePanels(scene, *canvas.Find("PanelList"), refs);
  // Reads the bottom buttons of the panel manager, so it must follow the panel list; run earlier,
  // it would find none and leave the badges null.
  BuildBadges(*refs.callIconManager, *refs.panelOnOffManager);
  // Over the list, under the message box, so their messages show on top.
  BuildDailyRewardPanels(canvas, refs);
  BuildRandomRewardPanel(canvas, refs);
  BuildRaceOverlays(canvas, refs);
  BuildMessageBox(canvas, *refs.messageManager);
}

}  // namespace scene
