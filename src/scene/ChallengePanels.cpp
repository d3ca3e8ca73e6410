/*
 * Builds the widgets of three course lists and hands their pointers to OpponentData, whose lists
 * line up by index, one element per card. The plain list has a single set of cards under a row of
 * tabs, while the distance and water lists make a card for each course up front and let a
 * CoursePager page through them. No caption text is set here. A card's start button calls
 * ChallengeManager with a number counted from 1. The managers in MainRefs and the panel list must
 * exist first and outlive the buttons, whose callbacks hold references to them.
 */
#include "scene/ChallengePanels.h"

#include <string>

#include "engine/Scene.h"
#include "events/ChallengeManager.h"
#include "events/OpponentData.h"
#include "record/DataCtrl.h"
#include "run/OpponentManager.h"
#include "scene/OpponentFigures.h"
#include "scene/UiKit.h"
#include "ui/CoursePager.h"
#include "ui/PanelOnOffManager.h"

namespace scene {

namespace {

using engine::Vec2;
using events::ChallengeManager;
using events::OpponentData;
namespace palette = kit::palette;
namespace type = kit::type;

// The panel frame of the list (see the panel list's layout): top at 568, 1040 wide.
constexpr float kPanelTop = 568;
constexpr float kStripY = kPanelTop + 162;
// Two columns of five cards under the tab (or page) strip.
constexpr Vec2 kCard{484, 150};
// Column centres: with cards 484 wide they span 52 to 536 and 544 to 1028, which leaves a gap of
// 8.
constexpr float kColumnX[2] = {294, 786};
constexpr float kFirstRowY = kPanelTop + 298, kRowStep = 156;

// Goes left to right, then down, and wraps after ten, so every page uses the same places. Entry 13
// has column 13 % 2 = 1 and row 13 / 2 % 5 = 1, the same spot as entry 3: {786, 1022}.
Vec2 Slot(size_t i) { return {kColumnX[i % 2], kFirstRowY + kRowStep * float(i / 2 % 5)}; }

// One course of a list: its portrait, name, reward lines, start button and lock frame.
struct Card {
  engine::Object* root = nullptr;
  engine::Image* portrait = nullptr;
  engine::Text* name = nullptr;
  engine::Text* first = nullptr;   // gold, or gems in the water list
  engine::Text* second = nullptr;  // experience; none in the water list
  engine::Text* buttonText = nullptr;
  engine::Object* lock = nullptr;
};

// Puts an icon and a label side by side and returns the label, the part that changes later. The
// icon ends at x = -111 and the text box starts at -106, measured from the card's centre.
engine::Text* RewardLine(engine::Object& card, const std::string& name, const char* icon, float y,
                         engine::Color color) {
  kit::Picture(card, name + "Icon", icon, {-128, y}, {34, 34});
  return kit::Label(card, name, {-13, y}, {186, 40}, type::Caption, color, engine::Align::Left);
}

// Makes one card, its parts placed relative to the card's centre. The caller gets raw pointers for
// filling in later; the objects themselves hang under `parent`. `arg` is the text form of the
// number that `start` already carries, so the two have to agree.
Card BuildCard(engine::Object& parent, const std::string& name, Vec2 at, const std::string& portrait, bool gems,
               std::function<void()> start, const std::string& binding, int arg) {
  Card c;
  c.root = parent.Add(name);
  c.root->position = at;
  kit::Plate(*c.root, "Back", {0, 0}, kCard, palette::Row);
  kit::Plate(*c.root, "PortraitBack", {-196, 0}, {88, 88}, palette::Panel, 16);
  c.portrait = kit::Picture(*c.root, "Portrait", portrait, {-196, 0}, {80, 80});
  // Long names and course lengths break into a second line rather than shrink away.
  c.name = kit::Label(*c.root, "NameText", {-33, -38}, {226, 74}, type::Caption, palette::TextOnDark, engine::Align::Left);
  c.name->wrap = true;
  c.first = gems ? RewardLine(*c.root, "GemText", "fx_gem", 28, palette::Gem)
                 : RewardLine(*c.root, "GoldText", "fx_coin", 17, palette::Gold);
  // With gems the single reward line sits lower, at 28, and `second` stays null, so users of the
  // card must allow for that.
  if (!gems) c.second = RewardLine(*c.root, "ExpText", "icon_exp", 51, palette::Exp);
  engine::Button* b = kit::KitButton(*c.root, "StartBtn", "BtnBlue", {158, 0}, {150, 122});
  c.buttonText = kit::Label(*b, "Text", {0, -3}, {142, 100}, type::Caption);
  b->Bind(binding, std::move(start), std::to_string(arg));
  // The frame takes the taps that would reach the start button beneath it.
  engine::Image* lock = kit::Plate(*c.root, "LockFrame", {0, 0}, kCard, palette::Backdrop);
  // Slightly see-through, so a locked course can still be made out under the frame.
  lock->color.a = 0.82f;
  lock->raycastTarget = true;
  kit::Picture(*lock, "Lock", "icon_lock", {158, 0}, {72, 72});
  c.lock = lock;
  return c;
}

// --- the plain list: five tabs of ten opponents ---

std::string PortraitOf(int num) {
  // A look set of 0 or more names a player portrait, so 3 gives "player_portrait@3"; a negative
  // one falls back on the opponent figure's own portrait.
  const int look = run::OpponentManager::LookSet(num);
  if (look >= 0) return "player_portrait@" + std::to_string(look);
  return FigurePortraitSprite(num);
}

void BuildTabs(engine::Object& panel, OpponentData& data) {
  const float width = 184, gap = 10;
  for (int t = 0; t < OpponentData::kTabCount; ++t) {
    // Centres the row on 540 for five tabs: the middle one, t = 2, lands on 540 and the outer ones
    // on 152 and 928. Another tab count would need another offset than 2.
    const float x = 540 + (float(t) - 2.0f) * (width + gap);
    engine::Button* tab = kit::KitButton(panel, "TabBtn[" + std::to_string(t) + "]", "BtnWhite", {x, kStripY},
                                         {width, kit::kTouch});
    data.TabBtnImage.push_back(tab);
    data.TabBtnText.push_back(kit::Label(*tab, "Text", {0, -3}, {width - 20, 100}, type::Caption, palette::TextOnLight));
    tab->Bind("OpponentData.ChallengeTabChange", [&data, t] { data.ChallengeTabChange(t); }, std::to_string(t));
  }
}

// The sprite lists are cleared and refilled, but the widget lists are only appended to, so they
// must be empty beforehand for index and card to match.
void BuildPlainList(engine::Object& panel, OpponentData& data, ChallengeManager& races) {
  BuildTabs(panel, data);
  data.OpponentThumnailSprite.clear();
  data.OpponentIconSprite.clear();
  // Covers every course, although the cards below take just the first kTabEntries portraits. This
  // has to run before the cards are built, as they read their sprite from the list.
  for (int n = 0; n < OpponentData::kCourseCount; ++n) {
    data.OpponentThumnailSprite.push_back(PortraitOf(n));
    data.OpponentIconSprite.push_back(PortraitOf(n));
  }
  for (size_t i = 0; i < size_t(OpponentData::kTabEntries); ++i) {
    // The position within the tab, from 1, and not the course's overall number: the callback
    // doesn't know which tab is open.
    const int num = int(i) + 1;
    Card c = BuildCard(panel, "Entry[" + std::to_string(i) + "]", Slot(i), data.OpponentThumnailSprite[i], false,
                       [&races, num] { races.ChallengeStart(num); }, "ChallengeManager.ChallengeStart", num);
        data.OpponentImage.push_back(c.portrait);
    data.NameText.push_back(c.name);
    data.GoldInfoText.push_back(c.first);
    data.ExpInfoText.push_back(c.second);
    data.BtnText.push_back(c.buttonText);
    data.LockFrame.push_back(c.lock);
  }
}

// --- the course lists, a page of ten at a time ---

ui::CoursePager& BuildPager(engine::Scene& scene, engine::Object& panel, engine::Object& holder) {
  auto* pager = scene.AddBehaviour<ui::CoursePager>(&holder);
  pager->panel = &panel;
  pager->pageText = kit::Label(panel, "PageText", {540, kStripY}, {360, 64}, type::RowTitle, palette::Secondary);
  // The lambda itself borrows local variables, but the click callback copies `pager` and `step`,
  // because it runs long after this function has returned.
  auto turn = [&](const char* name, const char* icon, float x, int step) {
    engine::Button* b = kit::IconButton(panel, name, "BtnBlue", icon, {x, kStripY}, {150, kit::kTouch});
    b->Bind("CoursePager.Turn", [pager, step] { pager->Turn(step); }, std::to_string(step));
    return b;
  };
  pager->prevButton = turn("PrevPage", "icon_arrow_left", 120, -1);
  pager->nextButton = turn("NextPage", "icon_arrow_right", 960, 1);
  return *pager;
}

// Where a course list's entries go: OpponentData's lists for that panel.
struct CourseSinks {
  std::vector<engine::Text*>& name;
  std::vector<engine::Text*>& first;
  std::vector<engine::Text*>* second;  // none in the water list
  std::vector<engine::Text*>& button;
  std::vector<engine::Object*>& lock;
};

// What tells one paged list from another. The pointers to members let the same builder serve both
// lists, each with its own start method and level getter.
struct CourseList {
  size_t count;
  const char* icon;
  const char* binding;
  void (ChallengeManager::*start)(int);
  int (record::DataCtrl::*level)() const;
};

void BuildCourseList(engine::Scene& scene, engine::Object& panel, engine::Object& holder, ChallengeManager& races,
                     const CourseList& list, CourseSinks sinks) {
  ui::CoursePager& pager = BuildPager(scene, panel, holder);
  // A missing experience list is also what marks a list as paying gems.
  const bool gems = sinks.second == nullptr;
  for (size_t i = 0; i < list.count; ++i) {
    const int num = int(i) + 1;
    // Cards of different pages overlap, since Slot repeats every ten entries; the pager has to
    // keep the other pages hidden. `start` is copied out of `list`, which is a temporary of the
    // caller and gone by the time of a click.
    Card c = BuildCard(panel, "Course[" + std::to_string(i) + "]", Slot(i), list.icon, gems,
                       [&races, start = list.start, num] { (races.*start)(num); }, list.binding, num);
    sinks.name.push_back(c.name);
    sinks.first.push_back(c.first);
    if (sinks.second) sinks.second->push_back(c.second);
    sinks.button.push_back(c.buttonText);
    sinks.lock.push_back(c.lock);
    pager.entries.push_back(c.root);
  }
  // The first course is always open.
  sinks.lock[0]->SetActive(false);
  // The level is read at each call, so progress made after building counts. Levels start at 1 and
  // entries at 0: level 13 gives entry 12, on the second page.
  pager.currentCourse = [level = list.level] { return (record::DataCtrl::dataCtrl->*level)() - 1; };
  // Comes last, once the pager has its entries and its course getter.
  pager.ShowPage(0);
}

}  // namespace

void BuildChallengePanels(engine::Scene& scene, engine::Object& holder, MainRefs& refs) {
  const std::vector<engine::Object*>& panels = refs.panelOnOffManager->Panel;
  OpponentData& data = *refs.opponentData;
  ChallengeManager& races = *refs.challengeManager;
  using P = ui::PanelOnOffManager;
  // The panels' children sit on the canvas's coordinates, as their frames do.
  BuildPlainList(*panels[P::PlainChallenges], data, races);
  BuildCourseList(scene, *panels[P::DistanceChallenges], holder, races,
                  {size_t(OpponentData::kCourseCount), "icon_distance_challenge", "ChallengeManager.DistanceChallengeStart",
                   &ChallengeManager::DistanceChallengeStart, &record::DataCtrl::distanceChallegeLv},
                  {data.DistanceNameText, data.DistanceGoldRewardText, &data.DistanceExpRewardText, data.DistanceBtnText,
                   data.DistanceLockFrame});
  BuildCourseList(scene, *panels[P::WaterChallenges], holder, races,
                  {size_t(OpponentData::kWaterCourseCount), "icon_water_challenge", "ChallengeManager.WaterChallengeStart",
                   &ChallengeManager::WaterChallengeStart, &record::DataCtrl::waterChallegeLv},
                  {data.WaterDistanceNameText, data.WaterDistanceGemRewardText, nullptr, data.WaterDistanceBtnText,
                   data.WaterDistanceLockFrame});
}

}  // namespace scene
