// Daily attendance on the network date (UTC+9) and the offline earnings of the time away.
#include <gtest/gtest.h>

#include <cmath>

#include "rewards/RewardsWorld.h"
#include "run/GoalManager.h"
#include "ui/Implementation.h"
#include "ui/UIManager.h"

namespace test {
namespace {

// Exercises the attendance panel and the offline earnings in the real Main scene, with one fixture
// for each. Attendance plants a Date header as the answer of the time service, opens the panel
// through OpenAttendance, which also runs the frames the answer needs, and then clicks day
// buttons. Offline sets the device clock, writes a stamp into the record and starts Main again,
// because the time away is worked out at scene start. Both fixtures start the scene in SetUp, and
// the record outlives a later start, which is how a stamp reaches the next scene.
class Attendance : public RewardsWorld, public ::testing::Test {
protected:
  void SetUp() override { Start(); }
  bool PanelShown() { return Shown(daily().DailyRewardPanel); }
};

TEST_F(Attendance, TheDateTurnsAtMidnightInUtcPlusNine) {
  struct Case { const char* date; int month, day; };
  // Nine hours are added to the GMT header: 14:59:59 becomes 23:59:59 on the same date, 15:00:00
  // becomes midnight of the next. The other rows carry the same step across a month, a year and 29
  // February.
  const Case cases[] = {
      {"Tue, 10 Mar 2026 14:59:59 GMT", 3, 10}, {"Tue, 10 Mar 2026 15:00:00 GMT", 3, 11},
      {"Tue, 31 Mar 2026 23:30:00 GMT", 4, 1},   {"Thu, 31 Dec 2026 15:00:00 GMT", 1, 1},
      {"Sat, 28 Feb 2032 20:00:00 GMT", 2, 29},  // a leap year
  };
  for (const Case& c : cases) {
    TimeIs(c.date);
    OpenAttendance();
    ASSERT_TRUE(PanelShown()) << c.date;
    EXPECT_EQ(events::ChronarFun::instance->month, c.month) << c.date;
    EXPECT_EQ(events::ChronarFun::instance->day, c.day) << c.date;
    // The call toggles the panel, so it has to be closed here; left open, the next OpenAttendance
    // would close it instead of asking for the new date.
    daily().DailyRewardPanelOnOff();
    EXPECT_FALSE(PanelShown());
  }
}

TEST_F(Attendance, OneClaimADayAndTheNextDayOpensTheNext) {
  // The stored day is the next one to claim, counted from 1; a paid claim moves it on to 4.
  d().set_attendanceDay(3);
  TimeIs("Tue, 10 Mar 2026 14:00:00 GMT");
  OpenAttendance();
  EXPECT_EQ(Message(), T(185)) << "message 17 shows while the date is asked";
  const int gems = d().gem();
  // Out of order: refused on the panel channel.
  const int refusals = Refusals();
  Click("DailyRewardManager.GetRewardBtn", "4");
  EXPECT_EQ(Refusals(), refusals + 1);
  EXPECT_EQ(d().gem(), gems);
  Click("DailyRewardManager.GetRewardBtn", "3");
  EXPECT_EQ(d().gem(), gems + 400);
  EXPECT_EQ(d().attendanceDay(), 4);
  EXPECT_EQ(Message(), "3" + T(187));
  // Marks are indexed from 0, so claiming day 3 ticks entry 2 and leaves entry 3, which is day 4,
  // unticked.
  EXPECT_TRUE(Shown(daily().CheckImage[2]));
  EXPECT_FALSE(Shown(daily().CheckImage[3]));
  // The same date again, after reopening: already received.
  daily().DailyRewardPanelOnOff();
  // 14:58 GMT is 23:58 at UTC+9, still 10 March, so even the button that is next in order is
  // refused.
  TimeIs("Tue, 10 Mar 2026 14:58:00 GMT");
  OpenAttendance();
  Click("DailyRewardManager.GetRewardBtn", "4");
  EXPECT_EQ(Message(), T(188));
  EXPECT_EQ(d().gem(), gems + 400);
  // After midnight in Seoul the next day pays.
  daily().DailyRewardPanelOnOff();
  TimeIs("Tue, 10 Mar 2026 15:00:01 GMT");
  OpenAttendance();
  Click("DailyRewardManager.GetRewardBtn", "4");
  EXPECT_EQ(d().gem(), gems + 400 + 500);
}

TEST_F(Attendance, TheTenthDayPaysTwoThousandAndStartsTheNextTen) {
  d().set_attendanceDay(10);
  TimeIs("Fri, 01 May 2026 03:00:00 GMT");
  OpenAttendance();
  EXPECT_EQ(daily().DayText[9]->text, "10" + T(139));
  EXPECT_EQ(daily().RewardText[9]->text, "x2,000");
  EXPECT_EQ(daily().NameText->text, "<" + T(138) + ">");
  const int gems = d().gem();
  // The tenth day's button passes 0, not 10.
  Click("DailyRewardManager.GetRewardBtn", "0");
  EXPECT_EQ(d().gem(), gems + 2000);
  // The labels are read one frame after the claim. By then the ten entries stand for days 11 to
  // 20, so no mark may be left from the finished ten.
  Frames(1);
  EXPECT_EQ(daily().DayText[0]->text, "11" + T(139));
  EXPECT_EQ(daily().DayText[9]->text, "20" + T(139));
  for (engine::Object* mark : daily().CheckImage) EXPECT_FALSE(Shown(mark));
}

TEST_F(Attendance, AFailedTimeQueryShowsMessage18AndALaterOneWorks) {
  // The Date header here is well formed on purpose: an error status has to count as a failure even
  // when a readable date comes with it.
  platform::HttpResponse serverError;
  serverError.status = platform::HttpStatus::HttpError;
  serverError.code = 500;
  serverError.headers = {{"Date", "Tue, 10 Mar 2026 14:00:00 GMT"}};
  platform::HttpResponse garbage;
  garbage.status = platform::HttpStatus::Ok;
  garbage.headers = {{"Date", "yesterday, around noon"}};
  platform::HttpResponse noHeader;
  noHeader.status = platform::HttpStatus::Ok;
  platform::HttpResponse timeout;
  timeout.status = platform::HttpStatus::Timeout;
  timeout.error = "no complete answer within 8 s";
  const int gems = d().gem();
  for (const platform::HttpResponse& bad : {serverError, garbage, noHeader, timeout}) {
    TimeAnswers(bad);
    OpenAttendance();
    EXPECT_FALSE(PanelShown());
    EXPECT_EQ(Message(), T(186));
    // A waiting flag left set after a failure would block later attempts, since a press while a
    // question is out sends no second request.
    EXPECT_FALSE(events::ChronarFun::instance->IsWaiting());
  }
  EXPECT_EQ(d().gem(), gems);
  TimeIs("Tue, 10 Mar 2026 14:00:00 GMT");
  OpenAttendance();
  EXPECT_TRUE(PanelShown());
}

TEST_F(Attendance, AskingWaitsForTheAnswerBetweenFramesAndRefusesDuringARace) {
  TimeIs("Tue, 10 Mar 2026 14:00:00 GMT");
  daily().DailyRewardPanelOnOff();
  daily().DailyRewardPanelOnOff();  // pressed again while the first question is out
  EXPECT_FALSE(PanelShown()) << "nothing is answered inside the frame that asked";
  EXPECT_EQ(http.PendingCount(), 1u);
  Frames(1);
  EXPECT_TRUE(PanelShown());
  daily().DailyRewardPanelOnOff();
  events::ChallengeManager::instance->isWaterChallenge = true;
  // Counted after the panel is closed and the race flag is set, so an unchanged count at the end
  // shows that the refusal comes before a request is sent.
  const size_t asked = http.Requests().size();
  daily().DailyRewardPanelOnOff();
  Frames(2);
  EXPECT_EQ(Message(), T(183));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(http.Requests().size(), asked);
}

// --- offline earnings ---

class Offline : public RewardsWorld, public ::testing::Test {
protected:
  static constexpr int64_t kNow = 1767225600;  // 2026-01-01, the fake device's clock
  void SetUp() override { Start(); }
  // The record keeps an int counted from kEpoch2022. The subtraction runs in 64 bits and is
  // narrowed last; a negative argument gives a stamp in the future.
  int StampSecondsAgo(int64_t seconds) { return int(kNow - seconds - kEpoch2022); }
  // Clock and stamp must both be in place before Start, which compares them. SetUp has already
  // started Main, so this is a scene change, and it can be repeated within one test.
  void StartAway(int64_t seconds) {
    device.utcSeconds = kNow;
    d().set_recordTimeStamp(StampSecondsAgo(seconds));
    Start("Main");
  }
  bool PanelShown() { return Shown(daily().OffLineRewardPanel); }
};

TEST_F(Offline, ThreeHundredSecondsOpenThePanelAndEveryStartClearsTheStamp) {
  StartAway(299);
  EXPECT_FALSE(PanelShown());
  // The stamp is cleared even when the time was too short to pay, so these 299 seconds can't be
  // added to a later absence.
  EXPECT_EQ(d().recordTimeStamp(), 0);
  StartAway(300);
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(daily().offlineTime, 300);
  EXPECT_EQ(d().recordTimeStamp(), 0);
  // 300 seconds split into 0 hours, 5 minutes and 0 seconds.
  EXPECT_EQ(daily().OffLineRewardInfo01Text->text,
            T(240) + " 0" + T(24) + " 5" + T(23) + " 0" + T(22));
}

TEST_F(Offline, AClockSetBackOrAStampInTheFutureEarnsNothing) {
  StartAway(-4000);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(d().recordTimeStamp(), 0);
  EXPECT_EQ(d().gold(), 0.0);
}

TEST_F(Offline, WithoutNetworkTheStampWaitsForALaterStart) {
  device.reachable = false;
  StartAway(4000);
  EXPECT_FALSE(PanelShown());
  EXPECT_NE(d().recordTimeStamp(), 0);
  device.reachable = true;
  // The stamp was kept at the offline start, so time runs on from it: 4000 + 1000 = 5000 seconds.
  device.utcSeconds = kNow + 1000;
  Start("Main");
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(daily().offlineTime, 5000);
}

TEST_F(Offline, AmountsFollowTheRateWithTheAdBuffsDividedOut) {
  StartAway(3 * 3600 + 25 * 60 + 7);
  ASSERT_TRUE(PanelShown());
  const double plainGold = daily().offLineGoldReward, plainExp = daily().offLineExpReward;
  const double s = pm().playerSpeedSum, g = pm().goldRewardSum;
  const double D = run::GoalManager::instance->goalDistance[0];
  // Speed times time is the distance, divided by the first goal's length it gives goals reached,
  // and each pays the gold reward at a fifth. With speed 1.01, goal 10 and reward 5, 12307 seconds
  // give about 1243. The 0.2f is widened because a double 0.2 would differ beyond the tolerance.
  EXPECT_DOUBLE_EQ(plainGold, s * daily().offlineTime / D * g * double(0.2f));
  EXPECT_GT(plainExp, 0.0);
  EXPECT_EQ(daily().GoldRewardText->text, ui::UIManager::instance->ChangeNumber(plainGold));
  // The same time away with both buffs running pays the same.
  d().set_adsX2BuffRemainTime(200);
  d().set_adsX2GoldRemainTime(200);
  StartAway(3 * 3600 + 25 * 60 + 7);
  // With the buffs left in, both speed and gold reward would be doubled and the gold would come
  // out four times as high.
  EXPECT_DOUBLE_EQ(daily().offLineGoldReward, plainGold);
  EXPECT_DOUBLE_EQ(daily().offLineExpReward, plainExp);
}

TEST_F(Offline, TheVideoPaysFiveTimesOnceAndThePlainButtonThenNothing) {
  d().set_gold(100.0);
  StartAway(7200);
  const double offer = daily().offLineGoldReward;
  const double exp = pm().destiExp;
  Click("DailyRewardManager.GetOffLineAdsReward");
  EXPECT_EQ(ads().adsKind, events::AdsBuffManager::OffLineReward);
  EXPECT_TRUE(PanelShown()) << "the panel waits for the video";
  video.Finish();
  const double paid = 100.0 + 5 * offer;
  EXPECT_NEAR(d().gold(), paid, paid * 1e-13);  // the record keeps 15 digits
  EXPECT_DOUBLE_EQ(pm().destiExp, exp + 5 * daily().offLineExpReward);
  EXPECT_EQ(Message(), T(243));
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(ui::UIManager::instance->GoldAddAmountText->text, "+" + ui::UIManager::instance->ChangeNumber(5 * offer));
  // The panel is already hidden, so the handler is called directly; a second payout must be
  // refused by the handler itself.
  daily().GetOffLineReward();
  EXPECT_NEAR(d().gold(), paid, paid * 1e-13);
}

TEST_F(Offline, YearsAwayPrintAndPayAFiniteAmount) {
  d().set_playerLv(900);
  device.utcSeconds = kNow + 40LL * 365 * 86400;  // the record's count tops out in 2090
  // 1 is the earliest stamp that differs from the cleared value 0, which makes the time away as
  // long as this clock allows.
  d().set_recordTimeStamp(1);
  Start("Main");
  ASSERT_TRUE(PanelShown());
  // A time that wrapped around in a narrow integer would show up here as negative.
  EXPECT_GT(daily().offlineTime, 0);
  EXPECT_TRUE(std::isfinite(daily().offLineGoldReward));
  EXPECT_FALSE(daily().GoldRewardText->text.empty());
  EXPECT_EQ(daily().GoldRewardText->text.find("inf"), std::string::npos);
  daily().GetOffLineReward();
  EXPECT_TRUE(std::isfinite(d().gold()));
  EXPECT_GT(d().gold(), 0.0);
}

TEST_F(Offline, QuittingStoresTheMomentOnlyWithNetwork) {
  device.utcSeconds = kNow;
  daily().SaveRecordTimeStamp();
  EXPECT_EQ(d().recordTimeStamp(), int(kNow - kEpoch2022));
  EXPECT_TRUE(game->QuitRequested());
  // Reset first, so that a stamp written without network would be visible below.
  d().set_recordTimeStamp(0);
  device.reachable = false;
  daily().SaveRecordTimeStamp();
  EXPECT_EQ(d().recordTimeStamp(), 0);
}

}  // namespace
}  // namespace test
