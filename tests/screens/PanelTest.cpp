/*
 * Checks the panel list of the Main scene: which panel is up, the backdrop, the close button, the
 * bottom bar's highlight and the sounds, while buttons are pressed, taps land and races run. Some
 * tests call PanelOnOffManager directly; others send a button's event through w.Click or a screen
 * position through w.Tap, which also covers what lies on top of what. ShownPanels turns the state
 * of the panels into one list, so a single comparison shows that the right panel is open and no
 * other is. The later tests follow the running-machine panel into GoalManager, where goal changes
 * are made or refused.
 */
#include <gtest/gtest.h>

#include "ScreensWorld.h"

namespace test {
namespace {

using ui::PanelOnOffManager;
constexpr int kPanelChannel = ui::AudioManager::PanelSource;

// Collects the indices of the shown panels in ascending order. Comparing the whole list with a
// one-element vector also fails when a second panel was left open.
std::vector<int> ShownPanels(ScreensWorld& w) {
  std::vector<int> shown;
  for (int k = 0; k < PanelOnOffManager::kPanelCount; ++k)
    if (w.panels().IsShown(k)) shown.push_back(k);
  return shown;
}

TEST(Panels, StartClosedAndSilent) {
  ScreensWorld w;
  w.Start();
  w.Frames(1);
  EXPECT_TRUE(ShownPanels(w).empty());
  EXPECT_FALSE(w.panels().PanelImage->ActiveSelf());
  EXPECT_FALSE(w.panels().Xbtn->ActiveSelf());
  EXPECT_FALSE(w.panels().isStart);
  EXPECT_EQ(w.Played(kPanelChannel, "PanelOnEfx"), 0);
  ASSERT_EQ(w.panels().BottomBtn.size(), size_t(PanelOnOffManager::kPanelCount));
  for (engine::Image* b : w.panels().BottomBtn) {
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->sprite, "BtnWhite");
  }
}

TEST(Panels, OpenSwitchAndCloseWithTheBottomBar) {
  ScreensWorld w;
  w.Start();
  auto& bottom = w.panels().BottomBtn;

  w.Click("PanelOnOffManager.PanelOnOff", PanelOnOffManager::Upgrades);
  EXPECT_EQ(ShownPanels(w), std::vector<int>{PanelOnOffManager::Upgrades});
  EXPECT_TRUE(w.panels().PanelImage->ActiveSelf());
  EXPECT_TRUE(w.panels().Xbtn->ActiveSelf());
  EXPECT_EQ(bottom[PanelOnOffManager::Upgrades]->sprite, "BtnYellow");
  EXPECT_EQ(w.Played(kPanelChannel, "PanelOnEfx"), 1);

  // Another panel's button switches directly: the old panel closes and its button turns white
  // again without a separate press.
  w.Click("PanelOnOffManager.PanelOnOff", PanelOnOffManager::Gacha);
  EXPECT_EQ(ShownPanels(w), std::vector<int>{PanelOnOffManager::Gacha});
  EXPECT_EQ(bottom[PanelOnOffManager::Upgrades]->sprite, "BtnWhite");
  EXPECT_EQ(bottom[PanelOnOffManager::Gacha]->sprite, "BtnYellow");

  w.Click("PanelOnOffManager.PanelOnOff", PanelOnOffManager::Gacha);
  EXPECT_TRUE(ShownPanels(w).empty()) << "the open panel's button closes it";
  EXPECT_FALSE(w.panels().PanelImage->ActiveSelf());
  EXPECT_EQ(bottom[PanelOnOffManager::Gacha]->sprite, "BtnWhite");
  // Opening, switching and closing each start the clip once, so three presses give 3.
  EXPECT_EQ(w.Played(kPanelChannel, "PanelOnEfx"), 3);
}

TEST(Panels, CloseButtonAndBackdropCloseTheList) {
  ScreensWorld w;
  w.Start();
  w.panels().PanelOnOff(PanelOnOffManager::Shop);
  // The close button sits over the panel's corner; the backdrop's open strip is above the panel.
  w.Tap(engine::ScreenBounds(*w.panels().Xbtn, w.Scene().camera).Center());
  w.Frames(1);
  EXPECT_TRUE(ShownPanels(w).empty());

  w.panels().PanelOnOff(PanelOnOffManager::Shop);
  // This point lies in the open strip. The next test taps (540, 1200), which is on the panel and
  // must not close it.
  w.Tap({540, 450});
  w.Frames(1);
  EXPECT_TRUE(ShownPanels(w).empty());
}

TEST(Panels, TapsOnAnOpenPanelStayOnThePanel) {
  ScreensWorld w;
  w.Start();
  w.panels().PanelOnOff(PanelOnOffManager::Achievements);
  // Taken before the tap, because a tap that fell through to the runner would show in runCount or
  // in the hit points.
  const float hp = float(w.d().playerCurrentHp());
  w.Tap({540, 1200});
  w.Frames(1);
  EXPECT_EQ(ShownPanels(w), std::vector<int>{PanelOnOffManager::Achievements});
  EXPECT_EQ(w.pm().runCount, 0.0f) << "the runner did not take the tap";
  EXPECT_FLOAT_EQ(float(w.d().playerCurrentHp()), hp);
}

// The parameter picks the race flag to set: 0 for isChallenge, 1 for isDistanceChallenge and 2 for
// isWaterChallenge.
class PanelsDuringARace : public ::testing::TestWithParam<int> {};

TEST_P(PanelsDuringARace, EveryBottomButtonRefusesWithMessage15) {
  ScreensWorld w;
  w.Start();
  // Opened before the flag is set, since the button would refuse afterwards. It also gives the
  // loop something to keep: pressing Upgrades itself would normally close the panel, and during a
  // race it must not.
  w.panels().PanelOnOff(PanelOnOffManager::Upgrades);
  // The conditional below yields the flag itself, not a copy, so the assignment sets exactly one
  // of the three.
  const int kind = GetParam();
  (kind == 0 ? w.races().isChallenge : kind == 1 ? w.races().isDistanceChallenge : w.races().isWaterChallenge) =
      true;
  // Opening Upgrades has already played the clip, so the later check compares with this count and
  // not with zero.
  const int panelSounds = w.Played(kPanelChannel, "PanelOnEfx");
  for (int k = 0; k < PanelOnOffManager::kPanelCount; ++k) {
    w.Click("PanelOnOffManager.PanelOnOff", k);
    EXPECT_EQ(ShownPanels(w), std::vector<int>{PanelOnOffManager::Upgrades}) << k;
    EXPECT_EQ(w.messages().MessageText->text, w.T(183));
  }
  EXPECT_EQ(w.Messages("BtnNo01Efx"), PanelOnOffManager::kPanelCount);
  EXPECT_EQ(w.Played(kPanelChannel, "PanelOnEfx"), panelSounds);

  // Emptying the list first makes a shop that opened by mistake visible. The sound count is taken
  // after this call, so a sound from closing would not be charged to the shortcut.
  w.panels().AllPanelOff();
  const size_t sounds = w.SoundCount();
  w.panels().ShopPanelOpen();
  EXPECT_TRUE(ShownPanels(w).empty());
  EXPECT_EQ(w.SoundCount(), sounds) << "the shop shortcut refuses silently";
}

INSTANTIATE_TEST_SUITE_P(RaceKinds, PanelsDuringARace, ::testing::Values(0, 1, 2));

TEST(Panels, ShopShortcutOpensTheShopOnce) {
  ScreensWorld w;
  w.Start();
  w.panels().ShopPanelOpen();
  EXPECT_EQ(ShownPanels(w), std::vector<int>{PanelOnOffManager::Shop});
  // Unlike PanelOnOff, which closes an open panel on a second call, the shortcut only opens.
  w.panels().ShopPanelOpen();
  EXPECT_EQ(ShownPanels(w), std::vector<int>{PanelOnOffManager::Shop}) << "a second press leaves it open";
}

TEST(Panels, ItemPanelOpensOnTheTabLastShown) {
  // Kinds 0 and 2 lead to ItemPanel[0] and kind 3 to ItemPanel[1], so exactly one of the two is
  // active. Each kind gets a new world because in a shared one the second PanelOnOff call would
  // close the panel again.
  for (int kind : {0, 2, 3}) {
    ScreensWorld w;
    w.Start();
    progress::ItemManager::instance->currentItemKind = kind;
    w.panels().PanelOnOff(PanelOnOffManager::ItemsAndRelics);
    EXPECT_EQ(w.panels().ItemPanel[0]->ActiveSelf(), kind != 3) << kind;
    EXPECT_EQ(w.panels().ItemPanel[1]->ActiveSelf(), kind == 3) << kind;
  }
}

TEST(Panels, EveryPanelShowsItsTitleInTheCurrentLanguage) {
  ScreensWorld w;
  w.store.SetInt("Language", 5);
  w.Start();
  const std::pair<int, std::string> titles[] = {
      {PanelOnOffManager::Statistics, w.T(75)},       {PanelOnOffManager::Upgrades, w.T(1)},
      {PanelOnOffManager::RunningMachine, w.T(34) + " " + w.T(2)},
      {PanelOnOffManager::ItemsAndRelics, w.T(3)},    {PanelOnOffManager::Gacha, w.T(4)},
      {PanelOnOffManager::Shop, w.T(66)},             {PanelOnOffManager::PlainChallenges, w.T(7)},
      {PanelOnOffManager::DistanceChallenges, w.T(6)}, {PanelOnOffManager::AdBuffs, w.T(8)},
      {PanelOnOffManager::Achievements, w.T(9)},      {PanelOnOffManager::WaterChallenges, w.T(244)},
  };
  for (const auto& [panel, title] : titles) {
    // The panel from the previous round is still open here. No index appears twice in the list, so
    // each call switches to a new panel and never closes one.
    w.panels().PanelOnOff(panel);
    w.Frames(1);
    const std::string path = "PanelList/Panel[" + std::to_string(panel) + "]/Title";
    ASSERT_NE(w.Find<engine::Text>(path), nullptr) << path;
    // Two empty strings would compare equal, so an empty table entry would let the next check pass
    // with no title on screen.
    EXPECT_FALSE(title.empty());
    EXPECT_EQ(w.Find<engine::Text>(path)->text, title) << panel;
  }
}

// --- the running-machine panel ---

TEST(RunningMachinePanel, ShowsTheChosenGoalItsRewardsAndTheLifetimeDistance) {
  ScreensWorld w;
  w.store.SetInt("Language", 1);
  // At this level the goal index may rise from 3 to 4. The next test, on a fresh record, shows the
  // same step refused.
  w.store.SetInt("distanceChallegeLv", 6);
  w.store.SetInt("runningMachineGoalDistance", 3);  // 500 m
  // The distance is saved as a string in metres, so 1234567 is expected as 1,234.567 km.
  w.store.SetString("totalDistance", "1234567");
  w.Start();
  w.Click("PanelOnOffManager.PanelOnOff", PanelOnOffManager::RunningMachine);
  run::GoalManager& goals = *run::GoalManager::instance;
  EXPECT_EQ(goals.GoalDistanceText->text, "500 m");
  EXPECT_EQ(goals.GoldRewardText->text, w.ui().ChangeNumber(w.pm().goldRewardSum));
  EXPECT_EQ(goals.ExpRewardText->text, w.ui().ChangeNumber(w.pm().expRewardSum));
  EXPECT_EQ(goals.TotalDistanceText->text, "1,234.567 km");
  EXPECT_EQ(goals.RunningMachineImage->sprite, w.pm().RunningMachineSprite[0]);

  // Argument 1 steps the goal up and 0 steps it down. From index 4 the two steps down end at index
  // 2, so indices 2, 3 and 4 stand for 100 m, 500 m and 1 km.
  w.Click("GoalManager.ChangeGoalDistance", 1);
  EXPECT_EQ(w.d().runningMachineGoalDistance(), 4);
  EXPECT_EQ(goals.GoalDistanceText->text, "1 km");
  w.Click("GoalManager.ChangeGoalDistance", 0);
  w.Click("GoalManager.ChangeGoalDistance", 0);
  EXPECT_EQ(goals.GoalDistanceText->text, "100 m");

  // No button is pressed after this, so only the redraw can pick up the new value. 999.4 m is
  // under a kilometre and is shown in metres without its fraction.
  w.d().set_totalDistance(999.4);
  w.Frames(1);
  EXPECT_EQ(goals.TotalDistanceText->text, "999 m") << "redrawn every frame while shown";
}

TEST(RunningMachinePanel, ALockedLongerGoalNamesTheRaceThatOpensIt) {
  ScreensWorld w;
  w.store.SetInt("Language", 1);
  w.Start();
  w.panels().PanelOnOff(PanelOnOffManager::RunningMachine);
  // On a fresh record the step up from index 0 is refused: the index stays, and the text of
  // message 16 appears with the 50 m race as its goal.
  w.Click("GoalManager.ChangeGoalDistance", 1);
  EXPECT_EQ(w.d().runningMachineGoalDistance(), 0);
  EXPECT_EQ(w.messages().MessageText->text, w.T(184) + ": 50 m");
  EXPECT_EQ(w.Messages("BtnNo01Efx"), 1);
}

TEST(SideButtons, ARunningBuffLeadsToTheAdPanel) {
  ScreensWorld w;
  w.Start();
  // The remaining time makes the buff count as running. The frame after it lets the side button
  // update before its screen position is read for the tap.
  w.d().set_adsX2GoldRemainTime(100);
  w.Frames(1);
  w.Tap(engine::ScreenBounds(*w.ui().AdsGoldExpBtn, w.Scene().camera).Center());
  w.Frames(1);
  EXPECT_EQ(ShownPanels(w), std::vector<int>{PanelOnOffManager::AdBuffs});
}

}  // namespace
}  // namespace test
