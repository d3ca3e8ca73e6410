/*
 * Checks the challenge panels: which entries are locked, what each tab or page lists, and which
 * rewards and captions show. The tests store a level, start the scene, open a panel and read the
 * lists held by courses(), while races() tells whether a race began. One set of opponent entries
 * is refilled for each tab, so a check across all opponents has to switch tabs and add up.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "RaceWorld.h"
#include "engine/HitTest.h"

namespace test {
namespace {

using ui::PanelOnOffManager;

// A frame that is switched off means an open entry, so frames that are on, off and off count as 2.
int Unlocked(const std::vector<engine::Object*>& frames) {
  int n = 0;
  for (engine::Object* f : frames) n += f->ActiveSelf() ? 0 : 1;
  return n;
}

TEST(ChallengePanels, TheLockFramesFollowTheLevels) {
  for (int level : {1, 7, 51}) {
    RaceWorld w;
    w.store.SetInt("challegeLv", level);
    w.Start();
    w.panels().PanelOnOff(PanelOnOffManager::PlainChallenges);
    // Opening the panel shows tab 0, so its frames are counted before the loop visits tabs 1 to 4.
    // Counting after each change matters, because the same frames are reused.
    int unlocked = Unlocked(w.courses().LockFrame);
    for (int tab = 1; tab < 5; ++tab) {
      w.courses().ChallengeTabChange(tab);
      unlocked += Unlocked(w.courses().LockFrame);
    }
    // Five tabs of ten entries make 50, so level 51 cannot unlock more, while level 7 opens seven.
    EXPECT_EQ(unlocked, std::min(level, 50)) << level;
  }
}

TEST(ChallengePanels, ALockedEntryCannotBeStarted) {
  RaceWorld w;
  w.Start();
  w.Click("PanelOnOffManager.PanelOnOff", "6");
  // The second entry's button shows, but its frame lies over it.
  engine::Object* start2 = w.Find<engine::Object>("PanelList/Panel[6]/Entry[1]/StartBtn");
  ASSERT_NE(start2, nullptr);
  const engine::Vec2 at = engine::ScreenBounds(*start2, w.Scene().camera).Center();
  // The hit test at the button's own centre must find something other than the button, as the
  // frame above it takes the touch.
  EXPECT_NE(w.game->ButtonAt(at), start2);
  w.Tap(at);
  w.Frames(1);
  EXPECT_FALSE(w.races().isChallenge);
  // ChallengeStart counts from one within the tab, so "1" starts opponent 0.
  w.Click("ChallengeManager.ChallengeStart", "1");
  EXPECT_TRUE(w.races().isChallenge);
  EXPECT_EQ(w.races().opponentNum, 0);
}

TEST(ChallengePanels, TabsShowTenOpponentsWithBuffedRewardsAndRefuseTheSixth) {
  RaceWorld w;
  w.store.SetInt("challegeLv", 51);
  w.Start();
  w.Click("PanelOnOffManager.PanelOnOff", "6");
  w.Click("OpponentData.ChallengeTabChange", "2");
  EXPECT_EQ(w.courses().currentChallengeKind, 2);
  EXPECT_EQ(w.courses().TabBtnImage[2]->sprite, "BtnYellow");
  EXPECT_EQ(w.courses().TabBtnImage[0]->sprite, "BtnWhite");
  EXPECT_EQ(w.courses().TabBtnText[4]->text, w.T(86));
  // Entry 3 of tab 2 is opponent 2 * 10 + 3 = 23, and the names start at text 88, so this is text
  // 111.
  EXPECT_EQ(w.courses().NameText[3]->text, w.T(88 + 23));
  EXPECT_EQ(w.courses().GoldInfoText[3]->text, w.ui().ChangeNumber(w.courses().challengeGoldReward[23] * w.pm().goldBuffSum));
  EXPECT_EQ(w.courses().BtnText[0]->text, w.T(87));
  EXPECT_EQ(w.courses().OpponentImage[3]->sprite, w.courses().OpponentThumnailSprite[23]);
  // Counted from one, the fourth entry of tab 2 is again opponent 23.
  w.Click("ChallengeManager.ChallengeStart", "4");
  EXPECT_EQ(w.races().opponentNum, 23);
  w.races().ChallengePanelGiveUp();

  // Tabs run from 0 to 4, so 5 is refused and the current tab stays at 2.
  w.courses().ChallengeTabChange(5);
  EXPECT_EQ(w.Message(), w.T(220));
  EXPECT_EQ(w.courses().currentChallengeKind, 2);
}

TEST(ChallengePanels, CourseNamesAndWaterCaptions) {
  RaceWorld w;
  // At level 3 the two courses below the level carry another caption, and the first three are
  // unlocked.
  w.store.SetInt("waterChallegeLv", 3);
  w.Start();
  w.panels().PanelOnOff(PanelOnOffManager::DistanceChallenges);
  EXPECT_EQ(w.courses().DistanceNameText[2]->text, "500m " + w.T(80));
  EXPECT_EQ(w.courses().DistanceNameText[3]->text, "1km " + w.T(80)) << "1000 m takes the km form";
  EXPECT_EQ(w.courses().DistanceBtnText[0]->text, w.T(81));
  w.panels().PanelOnOff(PanelOnOffManager::WaterChallenges);
  const auto& captions = w.courses().WaterDistanceBtnText;
  EXPECT_EQ(captions[0]->text, w.T(245));
  EXPECT_EQ(captions[1]->text, w.T(245));
  EXPECT_EQ(captions[2]->text, w.T(81));
  EXPECT_EQ(captions[25]->text, w.T(81));
  EXPECT_EQ(w.courses().WaterDistanceNameText[1]->text, "10km " + w.T(80));
  EXPECT_EQ(w.courses().WaterDistanceGemRewardText[4]->text, "300");
  EXPECT_EQ(Unlocked(w.courses().WaterDistanceLockFrame), 3);
}

TEST(ChallengePanels, CourseListsOpenAtThePageOfTheNextCourse) {
  RaceWorld w;
  // Level 23 is Course[22], which lies on the page 21–30. Course[19] belongs to the page before
  // and must be hidden.
  w.store.SetInt("distanceChallegeLv", 23);
  w.Start();
  w.Click("ChallengeManager.ChallengeDistancePanelGiveUp");
  ASSERT_TRUE(w.panels().IsShown(PanelOnOffManager::DistanceChallenges));
  EXPECT_TRUE(w.Find<engine::Object>("PanelList/Panel[7]/Course[22]")->ActiveSelf());
  EXPECT_FALSE(w.Find<engine::Object>("PanelList/Panel[7]/Course[19]")->ActiveSelf());
  EXPECT_EQ(w.TextOf("Panel[7]/PageText"), "21–30 / 51");
  w.Click("CoursePager.Turn", "1");
  w.Click("CoursePager.Turn", "1");
  EXPECT_EQ(w.TextOf("Panel[7]/PageText"), "41–50 / 51");
  w.Click("CoursePager.Turn", "1");
  EXPECT_EQ(w.TextOf("Panel[7]/PageText"), "51–51 / 51");
  // On the last page no button is bound to a further turn, so Click finds nothing to press and
  // throws.
  EXPECT_THROW(w.Click("CoursePager.Turn", "1"), std::runtime_error) << "no page after the last";
}

TEST(ChallengePanels, RewardsFollowTheBuffsAfterEveryRecomputation) {
  RaceWorld w;
  w.Start();
  w.panels().PanelOnOff(PanelOnOffManager::DistanceChallenges);
  const std::string before = w.courses().DistanceGoldRewardText[0]->text;
  events::AdsBuffManager::instance->isGoldExpBuff = true;
  // The order matters: the flag is set, the buff is updated, then the sums are recomputed. No
  // frame runs before the text is read, so the recomputation itself must refresh the open panel.
  events::AdsBuffManager::instance->UpdateAdsBuff();
  w.pm().AbilitySumUpdate();
  EXPECT_NE(w.courses().DistanceGoldRewardText[0]->text, before);
  EXPECT_EQ(w.courses().DistanceGoldRewardText[0]->text,
            w.ui().ChangeNumber(w.courses().distanceChallengeGoldReward[0] * w.pm().goldBuffSum));
}

}  // namespace
}  // namespace test
