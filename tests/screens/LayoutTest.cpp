/*
 * Walks the live scene tree and checks button geometry, sprite names and label sizes.
 * ForEveryScreen takes a running world through panels, option dialogs and reward overlays and
 * calls back at each state. The callback then uses Walk to visit the objects that are shown. The
 * order matters, as steps clear the screen for the next and the offline earnings come last because
 * they restart the scene. Positions are pixels of a 1080 by 1920 screen with y growing downwards.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "ScreensWorld.h"
#include "engine/HitTest.h"
#include "engine/SpriteRenderer.h"
#include "events/DailyRewardManager.h"
#include "events/RandomRewardManager.h"
#include "platform/FontLibrary.h"
#include "scene/UiKit.h"
#include "ui/OptionManager.h"

namespace test {
namespace {

using ui::PanelOnOffManager;

// Visits a parent before its children. An inactive object ends its branch, so whatever a check
// should see must be switched on first. The visitor should not add or remove children, as the loop
// is still running over them.
void Walk(engine::Object& o, const std::function<void(engine::Object&)>& visit) {
  if (!o.ActiveSelf()) return;
  visit(o);
  for (auto& c : o.Children()) Walk(*c, visit);
}

// The reward overlays outside the panel list: the attendance calendar on a canned date, a
// floating reward's offer, and last the offline earnings of a restart after time away.
void ForEveryRewardOverlay(ScreensWorld& w, const std::function<void(const std::string&)>& check) {
  platform::HttpResponse date;
  date.status = platform::HttpStatus::Ok;
  date.headers = {{"Date", "Tue, 10 Mar 2026 14:00:00 GMT"}};
  // The answer has to be in place before the calendar opens on the next line.
  w.http.SetResponse(app::FakeServiceGame::kTimeUrl, date);
  events::DailyRewardManager::instance->DailyRewardPanelOnOff();
  w.Frames(2);
  check("attendance");
  // The same call closes the calendar again, so that it does not show in the next check.
  events::DailyRewardManager::instance->DailyRewardPanelOnOff();
  events::RandomRewardManager::instance->RandomRewardSpawn();
  w.Frames(1);
  // The floating reward can be looked up only once RandomRewardSpawn has made it.
  w.Scene().FindBehaviour<events::RandomRewardMoveManager>()->RandomRewardPanelOn();
  w.Frames(1);
  check("floating reward");
  events::RandomRewardManager::instance->GetRewardBtn();
  // The stamp counts seconds from kEpoch2022. Setting it 4000 s back makes the restart below see a
  // little over an hour of absence.
  w.d().set_recordTimeStamp(int(w.device.utcSeconds - events::DailyRewardManager::kEpoch2022 - 4000));
  w.Start();
  w.Frames(1);
  check("offline earnings");
  events::DailyRewardManager::instance->GetOffLineReward();
}

// Opens each panel in turn (and none), calling check with the screen as it shows.
void ForEveryScreen(ScreensWorld& w, const std::function<void(const std::string&)>& check) {
  w.Frames(1);
  check("no panel");
  for (int k = 0; k < PanelOnOffManager::kPanelCount; ++k) {
    w.panels().PanelOnOff(k);
    w.Frames(1);
    check("panel " + std::to_string(k));
  }
  // Closes the last panel of the loop, so that the options are checked on their own.
  w.panels().AllPanelOff();
  ui::OptionManager& options = *ui::OptionManager::instance;
  options.OptionPanelOnOff();
  w.Frames(1);
  check("options");
  options.ExitPanelBtn();
  w.Frames(1);
  check("exit question");
  // Undone in reverse order: first the exit question, then the options under it.
  options.CancleExit();
  options.OptionPanelOnOff();
  ForEveryRewardOverlay(w, check);
}

TEST(Layout, AMessageLeavesThePanelCloseButtonUncovered) {
  ScreensWorld w;
  w.Start();
  w.panels().PanelOnOff(PanelOnOffManager::Upgrades);
  w.messages().MessageOn(16);
  w.Frames(20);  // the box has arrived and holds
  engine::Object* box = w.messages().Message->Find("Box");
  // ScreenBounds below takes the box by reference, so a missing one must end the test here.
  ASSERT_TRUE(box && box->ActiveInHierarchy());
  ASSERT_TRUE(w.panels().Xbtn->ActiveInHierarchy());
  const engine::ScreenRect message = engine::ScreenBounds(*box, w.Scene().camera);
  const engine::ScreenRect close = engine::ScreenBounds(*w.panels().Xbtn, w.Scene().camera);
  // The lower edge of the message must lie above the upper edge of the button.
  EXPECT_LT(message.y1, close.y0) << "the message box reaches down to " << message.y1 << ", the close button starts at "
                                  << close.y0;
  // And a finger on the close button still closes the panel.
  w.Tap(close.Center());
  w.Frames(1);
  EXPECT_FALSE(w.panels().IsShown(PanelOnOffManager::Upgrades));
}

TEST(Layout, ButtonsAreThumbSizedAndOutOfTheTopStrip) {
  ScreensWorld w;
  w.Start();
  // Show what the features of later issues will show.
  for (auto* b : {w.ui().ChallengeBtnImage, w.ui().DistanceChallengeBtnImage, w.ui().WaterChallengeBtnImage,
                  static_cast<engine::Image*>(nullptr)})
    if (b) b->SetActive(true);
  // A running buff shows its button, so these two are measured as well.
  w.d().set_adsX2BuffRemainTime(10);
  w.d().set_adsX2GoldRemainTime(10);
  ForEveryScreen(w, [&](const std::string& screen) {
    Walk(w.Scene().Canvas(), [&](engine::Object& o) {
      auto* b = dynamic_cast<engine::Button*>(&o);
      if (!b) return;
      const engine::ScreenRect r = engine::ScreenBounds(*b, w.Scene().camera);
      const std::string where = screen + ": " + engine::ScenePath(*b);
      EXPECT_GE(r.x0, 0) << where;
      EXPECT_LE(r.x1, 1080) << where;
      EXPECT_LE(r.y1, 1920) << where;
      // Anything as wide as the screen has passed the side and bottom limits by now, and is
      // excused only from the minimum size and the top strip.
      if (r.x1 - r.x0 >= 1080) return;  // the full-screen tap area and the backdrop
      EXPECT_GE(r.x1 - r.x0, 120) << where;
      EXPECT_GE(r.y1 - r.y0, 120) << where;
      EXPECT_GE(r.y0, 200) << where;
    });
  });
}

TEST(Layout, BottomBarButtonsSitWithinThumbReach) {
  ScreensWorld w;
  w.Start();
  for (engine::Image* b : w.panels().BottomBtn) {
    const engine::ScreenRect r = engine::ScreenBounds(*b, w.Scene().camera);
    // Keeps the bar in the lowest 340 px of the 1920.
    EXPECT_GE(r.y0, 1580) << engine::ScenePath(*b);
    EXPECT_FLOAT_EQ(r.y1 - r.y0, 150) << engine::ScenePath(*b);
  }
}

// Every sprite the screens name is drawn by the art library: by its file's name or by
// the sprite name the manifest gives it. A grade template "name@G" names its template.
std::set<std::string> ArtNames() {
  std::ifstream in(std::string(STRIDE_ASSETS) + "/art/manifest.json");
  // A missing or malformed manifest makes parse throw, which fails the test instead of leaving an
  // empty set.
  const nlohmann::json manifest = nlohmann::json::parse(in);
  std::set<std::string> names;
  for (const auto& a : manifest["art"]) {
    names.insert(a["name"].get<std::string>());
    if (a.contains("sprite")) names.insert(a["sprite"].get<std::string>());
  }
  return names;
}

void ExpectDrawable(const std::set<std::string>& art, const std::string& sprite, const std::string& where) {
  if (sprite.empty()) return;
  // Without an @ find returns npos and substr keeps the whole name, while "name@G" is cut to
  // "name".
  const std::string base = sprite.substr(0, sprite.find('@'));
  EXPECT_TRUE(art.count(base)) << where << " names \"" << sprite << "\"";
}

void ExpectSpritesDrawable(ScreensWorld& w, const std::set<std::string>& art, const std::string& screen) {
  Walk(w.Scene().Canvas(), [&](engine::Object& o) {
    const std::string where = screen + ": " + engine::ScenePath(o);
    // The two casts are independent, so a button that is also an image has both its resting and
    // its pressed sprite checked.
    if (auto* im = dynamic_cast<engine::Image*>(&o)) ExpectDrawable(art, im->sprite, where);
    if (auto* b = dynamic_cast<engine::Button*>(&o)) ExpectDrawable(art, b->pressedSprite, where);
  });
}

TEST(Layout, EverySpriteOfTheScreensIsInTheArt) {
  const std::set<std::string> art = ArtNames();
  ScreensWorld w;
  w.Start("Title");
  for (int language : {0, 1, 2}) {
    w.d().set_Language(language);
    // Called by hand after the language changes, so that the title is refreshed before its sprites
    // are read.
    ui::TitleManager::instance->UpdateText();
    ExpectSpritesDrawable(w, art, "title " + std::to_string(language));
  }
  ScreensWorld m;
  m.Start();
  m.d().set_adsX2BuffRemainTime(10);
  m.d().set_adsX2GoldRemainTime(10);
  m.ui().RunnersHighTextObj->SetActive(true);
  ForEveryScreen(m, [&](const std::string& screen) { ExpectSpritesDrawable(m, art, screen); });
  // These looks are checked by name because the walk sees only those in use at that moment. Each
  // one needs a second drawing with the suffix _pressed.
  for (const std::string& look : {m.ui().BtnBlue, m.ui().BtnRed, m.ui().BtnGreen, m.ui().BtnYellow, m.ui().BtnWhite,
                                  m.ui().BtnGray}) {
    ExpectDrawable(art, look, "UIManager");
    ExpectDrawable(art, look + "_pressed", "UIManager");
  }
  for (const std::string& s : m.ui().FeverEffectSprite) ExpectDrawable(art, s, "UIManager.FeverEffectSprite");
  ExpectDrawable(art, m.ui().GiveUpSprite, "UIManager.GiveUpSprite");
}

// Every label keeps to its box at 26 px or more in all ten languages, wrapped or not.
class LabelsFit : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    std::string error;
    // Opened once for the whole suite. release() hands the library to a raw static pointer, so
    // TearDownTestSuite must delete it. On failure the pointer stays null and SetUp skips the
    // tests with the stored reason.
    fonts_ = platform::FontLibrary::Open(error).release();
    if (!fonts_) reason_ = error;
  }
  static void TearDownTestSuite() {
    delete fonts_;
    fonts_ = nullptr;
  }
  void SetUp() override {
    if (!fonts_) GTEST_SKIP() << "no fonts: " << reason_;
  }

  void ExpectFits(ScreensWorld& w, const std::string& screen) {
    Walk(w.Scene().Canvas(), [&](engine::Object& o) {
      auto* t = dynamic_cast<engine::Text*>(&o);
      if (!t || t->text.empty()) return;
      // The request copies the label's own box, size limits, wrapping and weight, and the size
      // that comes back must reach the smallest type size. The casts drop fractions, so a box 99.7
      // px wide is tested as 99 and not as more than it has.
      platform::FontLibrary::FitRequest req;
      req.boxW = int(t->size.x);
      req.boxH = int(t->size.y);
      req.maxSize = int(t->fontSize);
      req.minSize = int(t->minFontSize);
      req.wrap = t->wrap;
      req.bold = t->bold;
      req.outline = int(t->outline);
      const platform::FontLibrary::Fit fit = fonts_->FitBox(t->text, req);
      EXPECT_GE(fit.size, int(scene::kit::type::Smallest)) << screen << ": " << engine::ScenePath(o) << " \"" << t->text << "\"";
    });
  }
  static platform::FontLibrary* fonts_;
  static std::string reason_;
};
platform::FontLibrary* LabelsFit::fonts_ = nullptr;
std::string LabelsFit::reason_;

TEST_F(LabelsFit, InEveryLanguageOnEveryScreen) {
  for (int language = 0; language < 10; ++language) {
    ScreensWorld w;
    // Stored before Start, so the title already comes up in this language and the main scene after
    // it does too.
    w.store.SetInt("Language", language);
    w.Start("Title");
    ExpectFits(w, "title, language " + std::to_string(language));
    w.Start();
    // Normally hidden, and Walk would pass over it.
    w.ui().RunnersHighTextObj->SetActive(true);
    if (run::GoalManager::instance) run::GoalManager::instance->UpdateText();
    for (int m : {8, 16, 4}) {
      w.messages().MessageOn(m);
      w.Frames(10);
      ExpectFits(w, "message " + std::to_string(m) + ", language " + std::to_string(language));
    }
    ForEveryScreen(w, [&](const std::string& screen) {
      ExpectFits(w, screen + ", language " + std::to_string(language));
    });
  }
}

}  // namespace
}  // namespace test
