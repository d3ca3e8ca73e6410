/*
 * Checks what the main screen shows after a frame: distances and amounts, reward pop texts, bars,
 * race buttons, arrows and the fever meter. Tests put values into the store before Start, or into
 * the record and the race and player managers afterwards, then run frames so that the UI manager
 * rewrites its widgets from that state. Wording is mostly compared through the text table with
 * w.T, and figures with literal strings. The fever tests fill the meter with AddFeverCount or from
 * the store and follow flag, meter and music as it drains.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ScreensWorld.h"
#include "ui/HudDistance.h"

namespace test {
namespace {

// --- distance forms ---

struct FormCase {
  // A plain function pointer lets the formatters share one table. GapDistanceForm is called with
  // floats and is checked after the loop.
  std::string (*form)(double);
  double metres;
  const char* shown;
};

TEST(HudDistance, FormsFollowTheirThresholds) {
  ScreensWorld w;
  w.store.SetInt("Language", 1);
  w.Start();
  // From 10,000 km on, the units take over: A is ten thousand and B a hundred million.
  // 123456789000 m is 123,456,789 km, so 1B and 2,345A are shown and the remaining 6,789 is
  // dropped. Rows sit on both sides of a threshold where the form changes, such as 999.9 and 1000.
  // 2500 m must give 3 km, so halves round up and not to the even digit.
  const FormCase cases[] = {
      {ui::CurrentDistanceForm, 0, "0.0 m"},
      {ui::CurrentDistanceForm, 999.9, "999.9 m"},
      {ui::CurrentDistanceForm, 1000, "1.000 km"},
      {ui::CurrentDistanceForm, 1234567.8, "1,234.568 km"},
      {ui::CurrentDistanceForm, 9999999, "9,999.999 km"},
      {ui::CurrentDistanceForm, 10000000, "1A km"},
      {ui::CurrentDistanceForm, 123456789000, "1B 2,345A km"},
      {ui::GoalDistanceForm, 500, "500 m"},
      {ui::GoalDistanceForm, 1500, "2 km"},
      {ui::GoalDistanceForm, 1e11, "1B km"},
      {ui::GoldModeGoalForm, 750, "750 m"},
      {ui::GoldModeGoalForm, 1500, "1.5 km"},
      {ui::GoldModeGoalForm, 15000, "15 km"},
      {ui::ChallengeGoalForm, 500, "500.0 m"},
      {ui::ChallengeGoalForm, 2500, "3 km"},
  };
  for (const FormCase& c : cases) EXPECT_EQ(c.form(c.metres), c.shown) << c.metres;
  EXPECT_EQ(ui::GapDistanceForm(999.4f), "999 m");
  EXPECT_EQ(ui::GapDistanceForm(1500.0f), "1.500 km");
  // 2e10 m is 20,000,000 km, or 2,000 times ten thousand.
  EXPECT_EQ(ui::GapDistanceForm(2e10f), "2,000A km");
}

TEST(HudDistance, KmFormUsesTheUnitWordsOfTheLanguage) {
  ScreensWorld w;
  w.store.SetInt("Language", 0);
  w.Start();
  EXPECT_EQ(ui::GoalDistanceForm(1e11), "1억 km");
  // No frame runs after the change, so the form has to look up the language at each call. 1e11 m
  // is exactly 1e8 km, the smallest value that needs the second unit word.
  w.d().set_Language(2);
  EXPECT_EQ(ui::GoalDistanceForm(1e11), "1億 km");
}

// --- the distance line ---

TEST(Hud, DistanceLineShowsTheModeOfThisFrame) {
  ScreensWorld w;
  w.store.SetInt("Language", 1);
  w.store.SetString("currentDistance", "1234.6");
  w.store.SetInt("runningMachineGoalDistance", 4);  // goal 1000 m
  w.store.SetInt("distanceChallegeLv", 5);          // gold mode: entry 4, 1500 m
  w.Start();
  w.Frames(1);
  engine::Text& line = *w.ui().DistanceText;
  EXPECT_EQ(line.text, "1.235 km / 1 km");
  EXPECT_EQ(line.color, (engine::Color{1, 1, 1, 1}));

  events::GoldModeManager::instance->isGoldMode = true;
  w.Frames(1);
  EXPECT_EQ(line.text, "1.235 km / 1.5 km");
  EXPECT_EQ(line.color, engine::Color::Rgb(255, 218, 0));
  // Cleared by hand, so that gold mode does not mix with the race modes that follow.
  events::GoldModeManager::instance->isGoldMode = false;

  w.races().isChallenge = true;
  w.races().challengeCurrentDistance = 12.34;
  w.races().challengeTotalDistance = 150;
  w.Frames(1);
  // A plain race blanks this line but still builds the two strings, with one decimal below a
  // kilometre: 12.34 becomes 12.3 m.
  EXPECT_EQ(line.text, "");
  EXPECT_EQ(w.ui().currentDistanceString, "12.3 m");
  EXPECT_EQ(w.ui().GoalDistanceString, "150.0 m");
  w.races().isChallenge = false;

  w.races().isDistanceChallenge = true;
  w.races().distanceNum = 3;  // 1000 m
  w.races().distanceChallengeCurrentDistance = 640;
  w.ui().ChallengeSliderValueSetting();
  w.Frames(1);
  EXPECT_EQ(line.text, "640.0 m / 1 km");
  EXPECT_EQ(w.ui().DistanceChallengeTimeText->text, "30 " + w.T(22));
  // The plain race above left 150 here, so 1000 shows that the goal was taken anew from
  // distanceNum.
  EXPECT_DOUBLE_EQ(w.races().challengeTotalDistance, 1000);
}

// --- pop texts ---

TEST(Hud, PopTextsGrowAndSettleJustUnderOne) {
  ScreensWorld w;
  w.Start();
  w.d().set_currentDistance(1e9);
  w.pm().AddReward();
  engine::Object& pop = *w.ui().GoldAddAmountTextTransform;
  EXPECT_FLOAT_EQ(pop.scale.x, 1.5f);
  EXPECT_EQ(w.ui().GoldAddAmountText->text, "+" + w.ui().ChangeNumber(w.pm().goldRewardSum));
  w.Frames(4);
  EXPECT_GT(pop.scale.x, 1.0f);
  w.Frames(1);
  // Repeats the subtraction in single precision instead of writing 1.0. Taking 0.1f from 1.5f five
  // times lands just under 1, and a text shrinks only while it is above 1, so it rests at this
  // value. The ten further frames below show that it stays there.
  float expected = 1.5f;
  for (int i = 0; i < 5; ++i) expected -= 0.1f;
  EXPECT_FLOAT_EQ(pop.scale.x, expected);
  EXPECT_LT(pop.scale.x, 1.0f);
  w.Frames(10);
  EXPECT_FLOAT_EQ(pop.scale.x, expected);
  EXPECT_FLOAT_EQ(w.ui().ExpAddAmountTextTransfom->scale.y, expected);
}

TEST(Hud, PopTextsVanishOneSecondAfterTheLastReward) {
  ScreensWorld w;
  w.Start();
  // Setting goldRewardSum right before AddReward gives the pop text a known amount.
  auto pay = [&](double gold) {
    w.d().set_currentDistance(1e9);
    w.pm().goldRewardSum = gold;
    w.pm().AddReward();
  };
  pay(100);
  w.Seconds(0.5);
  pay(250);
  EXPECT_EQ(w.ui().GoldAddAmountText->text, "+250");
  // This is 1.4 s after the first reward but only 0.9 s after the second, so a timer left over
  // from the first would already have cleared the text. The next 0.2 s takes the second past its
  // own second.
  w.Seconds(0.9);
  EXPECT_EQ(w.ui().GoldAddAmountText->text, "+250") << "the first reward's second must not clear the second";
  w.Seconds(0.2);
  EXPECT_EQ(w.ui().GoldAddAmountText->text, "");
  EXPECT_EQ(w.ui().ExpAddAmountText->text, "");
}

// --- challenge buttons ---

TEST(Hud, ChallengeButtonsShowCoolDownGiveUpOrTheirName) {
  ScreensWorld w;
  w.store.SetInt("challengeCoolTimeRemain", 5);
  w.store.SetInt("challengeDistanceCoolTimeRemain", 0);
  w.store.SetInt("waterChallengeCoolTimeRemain", 0);
  w.Start();
  // Puts three states side by side: the plain race cools down, the distance race is running and
  // the water race is idle.
  w.races().isDistanceChallenge = true;
  w.Frames(1);
  ui::UIManager& ui = w.ui();
  EXPECT_EQ(ui.ChallengeBtnText->text, "5" + w.T(22));
  // Cooling down greys the button but keeps its own sprite. A running race does the reverse: full
  // colour with the give-up sprite.
  EXPECT_EQ(ui.ChallengeBtnImage->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(ui.ChallengeBtnImage->sprite, ui.ChallengeBtnSprite);
  EXPECT_EQ(ui.DistanceChallengeBtnText->text, w.T(12));
  EXPECT_EQ(ui.DistanceChallengeBtnImage->sprite, ui.GiveUpSprite);
  EXPECT_EQ(ui.DistanceChallengeBtnImage->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(ui.WaterChallengeBtnText->text, w.T(244));
  EXPECT_EQ(ui.WaterChallengeBtnImage->sprite, ui.WaterChallengeSprite);

  w.races().isDistanceChallenge = false;
  w.d().set_challengeCoolTimeRemain(0);
  w.Frames(1);
  EXPECT_EQ(ui.ChallengeBtnText->text, w.T(7));
  EXPECT_EQ(ui.DistanceChallengeBtnText->text, w.T(6));
  EXPECT_EQ(ui.ChallengeBtnImage->color, (engine::Color{1, 1, 1, 1}));
}

// --- bars ---

TEST(Hud, ExperienceBarScalesFromLevel120AndKeepsItsFraction) {
  // The two levels on either side of the point where scaling begins.
  for (int lv : {119, 120}) {
    ScreensWorld w;
    w.store.SetInt("playerLv", lv);
    w.Start();
    const double need = record::GameManager::instance->lvExp[size_t(lv)];
    w.d().set_currentExp(need / 4);
    w.Frames(1);
    const engine::Bar& bar = *w.ui().ExpSlider;
    const double scale = lv >= 120 ? double(ui::UIManager::kExpSliderScale) : 1.0;
    // Maximum and value are multiplied by the same factor, so the bar still stands at a quarter.
    // Scaling only one of them would show the wrong progress.
    EXPECT_FLOAT_EQ(bar.maxValue, float(need * scale)) << lv;
    EXPECT_FLOAT_EQ(bar.value, float(need / 4 * scale)) << lv;
    EXPECT_NEAR(bar.Fraction(), 0.25f, 1e-5f) << lv;
  }
}

TEST(Hud, ExperienceBarStaysFiniteAtTheTopLevels) {
  // Even scaled, the requirement of level 500 is far beyond single precision.
  for (int lv : {500, 1000}) {
    ScreensWorld w;
    w.store.SetInt("playerLv", lv);
    w.Start();
    // Level 1000 borrows the requirement of 999, the last index asked for here.
    w.d().set_currentExp(record::GameManager::instance->LvExpAt(std::min(lv, 999)) * 0.5);
    w.Frames(1);
    const engine::Bar& bar = *w.ui().ExpSlider;
    // A float ends near 3.4e38. If maximum and value both overflowed to infinity, their quotient
    // would not be a number, so the fraction is checked as well.
    EXPECT_TRUE(std::isfinite(bar.maxValue)) << lv;
    EXPECT_NEAR(bar.Fraction(), 0.5f, 1e-5f) << lv;
  }
}

TEST(Hud, StaminaAndFeverBarsFollowTheRunner) {
  ScreensWorld w;
  w.store.SetFloat("feverCount", 125);
  w.Start();
  w.Frames(1);
  ui::UIManager& ui = w.ui();
  EXPECT_FLOAT_EQ(ui.HpSlider->maxValue, float(w.pm().playerMaxHpSum));
  EXPECT_FLOAT_EQ(ui.HpSlider->value, float(w.d().playerCurrentHp()));
  EXPECT_EQ(ui.HpSliderText->text,
            ui.ChangeNumber(w.d().playerCurrentHp()) + " / " + ui.ChangeNumber(w.pm().playerMaxHpSum));
  EXPECT_FLOAT_EQ(ui.HpSliderFill->fillAmount, ui.HpSlider->Fraction());
  EXPECT_EQ(ui.HpSliderFill->color, ui.HpSliderColor);
  // Recovery turns the fill from its usual colour to red on the next frame.
  w.pm().isHpRecovering = true;
  w.Frames(1);
  EXPECT_EQ(ui.HpSliderFill->color, (engine::Color{1, 0, 0, 1}));
  EXPECT_FLOAT_EQ(ui.FeverSldier->maxValue, 500.0f);
  // 125 of 500 is a quarter.
  EXPECT_FLOAT_EQ(ui.FeverSliderFill->fillAmount, 0.25f);
}

TEST(Hud, RaceBarsTakeTheStageTintOfTheOpponent) {
  ScreensWorld w;
  w.Start();
  w.races().isChallenge = true;
  w.races().challengeTotalDistance = 200;
  // Sets the range of the bars at once: the maximum is read below with no frame in between.
  w.ui().ChallengeSliderValueSetting();
  EXPECT_FLOAT_EQ(w.ui().PlayerSlider->maxValue, 200.0f);
  EXPECT_FLOAT_EQ(w.ui().OpponentSlider->value, 0.0f);
  // Ten opponents in a row share a tint, so the entry is the opponent number divided by ten
  // without the remainder: 9 gives 0, 10 gives 1 and 49 gives 4.
  const std::pair<int, int> tints[] = {{0, 0}, {9, 0}, {10, 1}, {19, 1}, {25, 2}, {40, 4}, {49, 4}};
  for (auto [opponent, entry] : tints) {
    w.races().opponentNum = opponent;
    w.Frames(1);
    EXPECT_EQ(w.ui().ChallengeBarImage->color, w.ui().stageColor[size_t(entry)]) << opponent;
  }
  w.races().challengeCurrentDistance = 50;
  w.races().challengeOpponentDistance = 150;
  w.Frames(1);
  EXPECT_FLOAT_EQ(w.ui().PlayerSlider->value, 50.0f);
  EXPECT_FLOAT_EQ(w.ui().OpponentSlider->value, 150.0f);
}

TEST(Hud, RaceBarGroupsStartHidden) {
  ScreensWorld w;
  w.Start();
  EXPECT_FALSE(w.ui().ChallengeSlider->ActiveSelf());
  EXPECT_FALSE(w.ui().DistanceChallengeSlider->ActiveSelf());
  EXPECT_FALSE(w.ui().WaterChallengeSlider->ActiveSelf());
  EXPECT_EQ(w.ui().stageColor[0], engine::Color::Rgb(193, 38, 48));
  EXPECT_EQ(w.ui().WaterColor, engine::Color::Rgb(76, 146, 255));
}

// --- ad buffs and arrows ---

TEST(Hud, AdBuffButtonsShowWhileTheirBuffRuns) {
  ScreensWorld w;
  w.Start();
  // A full buff gauge stands for 300 s, so 150 fills half of it. The gold buff at 0 keeps its
  // button hidden.
  w.d().set_adsX2BuffRemainTime(150);
  w.d().set_adsX2GoldRemainTime(0);
  w.Frames(1);
  ui::UIManager& ui = w.ui();
  EXPECT_TRUE(ui.AutoBtn->ActiveSelf());
  // The auto touch time is not set in this test, so the fill is compared with what the record
  // holds.
  EXPECT_FLOAT_EQ(ui.AutoBtnSlider->fillAmount, float(w.d().adsAutoTouchRemainTime()) / 300.0f);
  EXPECT_EQ(ui.AutoBtnSlider->color, engine::Color::Rgb(0, 187, 255));
  EXPECT_TRUE(ui.AdsBuffx2Btn->ActiveSelf());
  EXPECT_FLOAT_EQ(ui.AdsBuffx2BtnSlider->fillAmount, 0.5f);
  EXPECT_FALSE(ui.AdsGoldExpBtn->ActiveSelf());
}

TEST(Hud, ArrowsCarryTheGapOnlyDuringAPlainRace) {
  ScreensWorld w;
  w.Start();
  // Switched on by hand, so that the frame has to hide it and the check cannot pass on the initial
  // state.
  w.ui().RightArrow->SetActive(true);
  w.Frames(1);
  EXPECT_FALSE(w.ui().RightArrow->ActiveSelf()) << "no race: both arrows hide";

  w.races().isChallenge = true;
  // The distances give the figure, 1200.25 - 100 = 1100.25 m, while the opponent's position picks
  // the arrow. The test sets the two independently.
  w.races().challengeCurrentDistance = 1200.25;
  w.races().challengeOpponentDistance = 100;
  // The opponent far off to the right, where its arrow shows.
  w.pm().OpponentObj->position.x = 100.0f;
  w.Frames(1);
  ASSERT_TRUE(w.ui().RightArrow->ActiveSelf());
  EXPECT_EQ(w.ui().distanceString, "1.100 km");
  EXPECT_EQ(w.ui().RightArrowInfoText->text, "1.100 km");
  EXPECT_EQ(w.ui().LeftArrowInfoText->text, "") << "a hidden arrow keeps its text";
}

TEST(Hud, LevelLineMarksTheTopLevel) {
  for (auto [lv, shown] : {std::pair{7, "Lv.7"}, std::pair{1000, "Lv.1000(Max)"}}) {
    ScreensWorld w;
    w.store.SetInt("playerLv", lv);
    w.Start();
    // Read straight after Start, so the line must already be filled without a further frame.
    EXPECT_EQ(w.ui().LvText->text, shown);
  }
}

TEST(Hud, AmountsAndCaptionsFollowTheRecordAndTheTable) {
  ScreensWorld w;
  w.store.SetInt("Language", 1);
  // 123456789 splits into 1B, 2,345A and 6,789, and the last part is not shown.
  w.store.SetString("gold", "123456789");
  w.store.SetInt("gem", 12345);
  w.Start();
  w.Frames(1);
  EXPECT_EQ(w.ui().GoldText->text, "1B 2,345A");
  EXPECT_EQ(w.ui().GemText->text, "1A 2,345");
  EXPECT_EQ(w.ui().GemTextSub->text, "1A 2,345");
  EXPECT_EQ(w.ui().RunnersHighText->text, w.T(53));
  // Must stop the test here, since the next line would read past the end of a shorter list.
  ASSERT_GT(w.ui().BtnText.size(), 7u);
  EXPECT_EQ(w.ui().BtnText[7]->text, w.T(7));
}

// --- fever ---

TEST(Fever, TheFiveHundredthCountStartsFeverWhichDrainsInTenSeconds) {
  ScreensWorld w;
  w.store.SetFloat("feverCount", 498);
  w.Start();
  w.ui().AddFeverCount();
  EXPECT_FALSE(w.pm().isFever);
  // 498 and two taps make 500, and it is reaching 500 that starts fever.
  w.ui().AddFeverCount();
  EXPECT_TRUE(w.pm().isFever);
  EXPECT_FLOAT_EQ(w.d().feverCount(), 500.0f);
  EXPECT_TRUE(w.ui().RunnersHighTextObj->ActiveSelf());
  EXPECT_EQ(w.Played(ui::AudioManager::BGMSource, "FeverBGM"), 1);
  w.ui().AddFeverCount();
  EXPECT_FLOAT_EQ(w.d().feverCount(), 500.0f) << "taps add nothing while fever runs";

  w.Frames(4);  // past 0.05 s: the first drain, not yet the second
  EXPECT_FLOAT_EQ(w.d().feverCount(), 497.5f);
  // Each 0.05 s takes 2.5 off, so 500 lasts 200 steps or 10 s. With the four frames before, this
  // stands at about 9.97 s, and the 0.15 s below carries it past the end.
  w.Seconds(9.9);
  EXPECT_TRUE(w.pm().isFever);
  w.Seconds(0.15);
  EXPECT_FALSE(w.pm().isFever);
  EXPECT_FLOAT_EQ(w.d().feverCount(), 0.0f);
  EXPECT_FALSE(w.ui().RunnersHighTextObj->ActiveSelf());
  EXPECT_EQ(w.ui().FeverSliderFill->color, w.ui().FeverSliderColor);
  // Once at the scene start and once more when fever hands the music back.
  EXPECT_EQ(w.Played(ui::AudioManager::BGMSource, "MainBGM"), 2);
}

TEST(Fever, GoldModeKeepsItsMusicWhenFeverStartsAndEnds) {
  ScreensWorld w;
  w.store.SetFloat("feverCount", 499);
  w.Start();
  // Has to be set before the tap that fills the meter, because the music is chosen when fever
  // starts.
  events::GoldModeManager::instance->isGoldMode = true;
  w.ui().AddFeverCount();
  EXPECT_TRUE(w.pm().isFever);
  EXPECT_EQ(w.Played(ui::AudioManager::BGMSource, "FeverBGM"), 0);
  w.Seconds(10.2);
  EXPECT_FALSE(w.pm().isFever);
  EXPECT_EQ(w.Played(ui::AudioManager::BGMSource, "MainBGM"), 1) << "only the scene start's";
}

TEST(Fever, ARaceEndingFeverKeepsTheMeter) {
  ScreensWorld w;
  w.store.SetFloat("feverCount", 499);
  w.Start();
  w.ui().AddFeverCount();
  w.Seconds(1.0);
  const float left = w.d().feverCount();
  w.pm().isFever = false;  // what a race start does
  // Four frames are longer than one 0.05 s drain step, so a drain that was still running would
  // show in the meter.
  w.Frames(4);
  EXPECT_FLOAT_EQ(w.d().feverCount(), left);
  EXPECT_FALSE(w.ui().RunnersHighTextObj->ActiveSelf());
  EXPECT_EQ(w.ui().FeverSliderFill->color, w.ui().FeverSliderColor);
}

TEST(Fever, AMeterLeftFullByAnEarlierRunStillDrains) {
  ScreensWorld w;
  w.store.SetFloat("feverCount", 500);
  w.Start();
  // No tap is made: a meter loaded full has to start fever by itself, or it would stay full
  // without ever draining.
  w.Frames(1);
  EXPECT_TRUE(w.pm().isFever);
  EXPECT_TRUE(w.ui().IsFeverModeRunning());
  w.Seconds(10.2);
  EXPECT_FALSE(w.pm().isFever);
  EXPECT_FLOAT_EQ(w.d().feverCount(), 0.0f);
}

}  // namespace
}  // namespace test
