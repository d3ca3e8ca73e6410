// Rewarded videos and the ad-buff panel: what each reward kind pays, the refusals, the
// one-second timers and the videos that end badly.
#include <gtest/gtest.h>

#include "rewards/RewardsWorld.h"
#include "ui/Implementation.h"
#include "ui/PanelOnOffManager.h"

namespace test {
namespace {

using Kind = events::AdsBuffManager::Kind;

// SetUp starts the scene anew for each test, so counters such as adsSum begin from a fresh record.
// Watch then takes a video from request to reward.
class AdsBuff : public RewardsWorld, public ::testing::Test {
protected:
  void SetUp() override { Start(); }
  // A video of this kind watched to the end.
  void Watch(int kind) {
    // Sets the kind directly instead of going through AdsBtn, so a running cool-down cannot refuse
    // the video and kinds without a button can be tried too.
    ads().adsKind = kind;
    ui::Implementation::implementation->ShowRewardedVideo();
    video.Finish();
    Frames(1);
  }
};

TEST_F(AdsBuff, EveryKindIsCountedOnceAndClearedOtherKindsAreNot) {
  for (int kind = -1; kind <= 13; ++kind) {
    const int before = d().adsSum();
    Watch(kind);
    // In the range tried, -1, 0, 2 and 13 are not counted, yet adsKind still returns to 0 after
    // them, so a leftover kind cannot be applied to the next video.
    const bool known = kind == 1 || (kind >= 3 && kind <= 12);
    EXPECT_EQ(d().adsSum() - before, known ? 1 : 0) << "kind " << kind;
    EXPECT_EQ(ads().adsKind, 0) << "kind " << kind;
  }
}

TEST_F(AdsBuff, GemVideoPaysFiftyToHundredAndStartsItsCoolDown) {
  // The amount varies from one video to the next, so forty rounds test the bounds 50 and 100 more
  // widely than one would. Clearing the timer each round makes the later check for 300 meaningful.
  for (int i = 0; i < 40; ++i) {
    d().set_adsRandomGemRemainTime(0);
    const int before = d().gem();
    Watch(Kind::Gems);
    const int paid = d().gem() - before;
    ASSERT_GE(paid, 50);
    ASSERT_LE(paid, 100);
    EXPECT_EQ(paid, ads().adsGem);
    EXPECT_EQ(d().adsRandomGemRemainTime(), 300);
  }
  EXPECT_EQ(Message(), T(71) + " " + std::to_string(ads().adsGem) + T(27) + " " + T(170) + "!");
}

TEST_F(AdsBuff, BuffVideosDoubleTheSumsForFiveMinutesThenEnd) {
  // Taken before either buff starts, as the baseline for both the doubling and the return to
  // normal.
  const double speed = pm().playerSpeedSum, gold = pm().goldRewardSum;
  Watch(Kind::AbilityBuff);
  EXPECT_EQ(Message(), T(172));
  Watch(Kind::GoldExpBuff);
  EXPECT_EQ(Message(), T(173));
  EXPECT_EQ(d().adsX2BuffRemainTime(), 300);
  EXPECT_EQ(d().adsX2GoldRemainTime(), 300);
  // The sums are checked after the one-second routine has had time to run; half a second of margin
  // keeps the check away from the tick itself.
  Seconds(1.5);
  EXPECT_EQ(ads().adsAbilityBuff, 2);
  EXPECT_DOUBLE_EQ(pm().playerSpeedSum, 2 * speed);
  EXPECT_GT(pm().goldRewardSum, 1.9 * gold);
  // Together with the earlier 1.5 s this passes the full 300 seconds, so both timers reach 0 and
  // the factors drop back to 1.
  Seconds(300);
  EXPECT_EQ(d().adsX2BuffRemainTime(), 0);
  EXPECT_EQ(ads().adsAbilityBuff, 1);
  EXPECT_EQ(ads().adsGoldExpBuff, 1);
  EXPECT_DOUBLE_EQ(pm().playerSpeedSum, speed);
  EXPECT_DOUBLE_EQ(pm().goldRewardSum, gold);
}

TEST_F(AdsBuff, ButtonsRefuseWhileTheirTimeRunsAndAutoTouchAlways) {
  struct Case { int num; void (record::DataCtrl::*set)(int); };
  const Case cases[] = {{1, &record::DataCtrl::set_adsRandomGemRemainTime},
                        {3, &record::DataCtrl::set_adsX2BuffRemainTime},
                        {4, &record::DataCtrl::set_adsX2GoldRemainTime}};
  for (const Case& c : cases) {
    (d().*c.set)(1);
    // Counts are compared before and after: a running timer, even with one second left, must add a
    // refusal and no request, while a cleared timer must add a request.
    const int requests = video.requests, refusals = Refusals();
    ads().AdsBtn(c.num);
    EXPECT_EQ(video.requests, requests) << c.num;
    EXPECT_EQ(Refusals(), refusals + 1) << c.num;
    (d().*c.set)(0);
    ads().AdsBtn(c.num);
    EXPECT_EQ(video.requests, requests + 1) << c.num;
    EXPECT_EQ(ads().adsKind, c.num);
    // Ends the pending video without a reward, so the next case does not begin with one still
    // showing.
    video.Close();
  }
  const int requests = video.requests;
  // Button 2 has no video behind it, so the request count stays put whatever the timers hold.
  ads().AdsBtn(2);
  EXPECT_EQ(video.requests, requests);
}

TEST_F(AdsBuff, PanelButtonsShowTheTimeLeft) {
  panels().PanelOnOff(ui::PanelOnOffManager::AdBuffs);
  // Set between two ticks of the one-second routine, read on the next frame.
  d().set_adsRandomGemRemainTime(300);
  d().set_adsX2BuffRemainTime(65);
  d().set_adsX2GoldRemainTime(0);
  Frames(1);
  // The arrays are indexed by button number minus one. Times read as minutes and two-digit
  // seconds: 300 gives 5:00, 65 gives 1:05 and 9 gives 0:09, while a timer at 0 shows a label
  // instead.
  EXPECT_EQ(ads().AdsBtnText[0]->text, "5:00");
  EXPECT_EQ(ads().AdsBtnText[1]->text, T(146));
  EXPECT_EQ(ads().AdsBtnText[2]->text, "1:05");
  EXPECT_EQ(ads().AdsBtnText[3]->text, T(145));
  EXPECT_EQ(ads().AdsBtnImage[0]->sprite, ads().ApplyImage);
  EXPECT_EQ(ads().AdsBtnImage[3]->sprite, ads().OnImage);
  d().set_adsX2BuffRemainTime(9);
  Frames(1);
  EXPECT_EQ(ads().AdsBtnText[2]->text, "0:09");
  EXPECT_EQ(ads().AdsNameText[2]->text, T(143));
  EXPECT_EQ(ads().AdsInfoText[3]->text, T(150));
  // The panel's button asks for the video the same way.
  Click("AdsBuffManager.AdsBtn", "4");
  EXPECT_TRUE(video.IsShowing());
  EXPECT_EQ(ads().adsKind, 4);
}

TEST_F(AdsBuff, ClosedEarlyOrClosedTwiceGrantsNothingAndKeepsTheKind) {
  const int gems = d().gem(), count = d().adsSum();
  ads().AdsBtn(1);
  video.Close();
  // Once the first Close has ended the video, the second Close and the late Finish must have no
  // effect. The kind stays at 1 because only a finished video clears it.
  video.Close();
  video.Finish();
  Frames(2);
  EXPECT_EQ(d().gem(), gems);
  EXPECT_EQ(d().adsSum(), count);
  EXPECT_EQ(d().adsRandomGemRemainTime(), 0);
  EXPECT_EQ(ads().adsKind, 1);
  // Finished once, paid once.
  ads().AdsBtn(1);
  video.Finish();
  video.Finish();
  EXPECT_EQ(d().adsSum(), count + 1);
}

TEST_F(AdsBuff, AVideoFinishingAfterTheSceneChangedPaysNothing) {
  ads().AdsBtn(3);
  ASSERT_TRUE(video.IsShowing());
  // Starting the scene again drops the video that was showing, so the Finish below arrives with
  // nobody waiting and must not start the buff.
  Start("Main");
  EXPECT_FALSE(video.IsShowing());
  video.Finish();
  Frames(2);
  EXPECT_EQ(d().adsX2BuffRemainTime(), 0);
  EXPECT_EQ(d().adsSum(), 0);
  // The new scene's buttons work as before.
  ads().AdsBtn(3);
  video.Finish();
  EXPECT_EQ(d().adsX2BuffRemainTime(), 300);
}

TEST_F(AdsBuff, TimersCountOnlyWhileTheGameSceneRunsAndResume) {
  const double speed = pm().playerSpeedSum;
  d().set_adsX2BuffRemainTime(120);
  d().set_adsRandomGemRemainTime(50);
  // The title scene does not run the countdown, so ten seconds there leave both timers as they
  // were set.
  Start("Title");
  Seconds(10);
  EXPECT_EQ(d().adsX2BuffRemainTime(), 120);
  EXPECT_EQ(d().adsRandomGemRemainTime(), 50);
  Start("Main");
  // The first step ran as the scene started: the buff is on and a second is gone.
  EXPECT_EQ(d().adsX2BuffRemainTime(), 119);
  EXPECT_TRUE(ads().isAbilityBuff);
  EXPECT_DOUBLE_EQ(pm().playerSpeedSum, 2 * speed);
  // The extra hundredth makes sure the tenth tick falls inside the wait. With the second already
  // taken at the start, 120 goes to 119 and then 109, and 50 goes to 49 and then 39.
  Seconds(10.01);
  EXPECT_EQ(d().adsX2BuffRemainTime(), 109);
  EXPECT_EQ(d().adsRandomGemRemainTime(), 39);
}

TEST_F(AdsBuff, AutoTouchSwitchesButNotDuringARace) {
  // The key's absent value is 0, so reading 300 here means that starting the scene has already
  // filled it.
  EXPECT_EQ(d().adsAutoTouchRemainTime(), 300);
  ads().isAuto = true;
  Click("AdsBuffManager.AutoOnOff");
  EXPECT_FALSE(ads().isAuto);
  EXPECT_EQ(d().adsAutoTouchRemainTime(), 0);
  ads().AutoOnOff();
  EXPECT_TRUE(ads().isAuto);
  EXPECT_EQ(d().adsAutoTouchRemainTime(), 300);
  // Each flag is raised alone and lowered again afterwards, which shows that any one kind of race
  // is enough to block the switch.
  for (bool* race : {&events::ChallengeManager::instance->isChallenge, &events::ChallengeManager::instance->isDistanceChallenge,
                     &events::ChallengeManager::instance->isWaterChallenge}) {
    *race = true;
    ads().AutoOnOff();
    EXPECT_TRUE(ads().isAuto);
    EXPECT_EQ(Message(), T(183));
    *race = false;
  }
}

}  // namespace
}  // namespace test
