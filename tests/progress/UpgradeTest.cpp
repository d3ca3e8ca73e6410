/*
 * Checks the seven rows of the upgrades panel: prices, steps, refusals, covers, holding a button
 * and edited records. Most tests store gold or gems, open the panel, and buy through the bound
 * button, so that a cover or a refusal takes effect as it would for a finger. Results are read
 * from the record and from the row texts. Prices and sums pass through text between purchases, so
 * expected values are rounded with Kept after each step before they are compared exactly. The
 * later hold tests depend on frame counts, because an armed hold buys once per frame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "ProgressWorld.h"
#include "record/DoubleText.h"
#include "support/RunStride.h"
#include "ui/NumberFormat.h"

namespace test {
namespace {

using progress::UpgradeManager;
constexpr const char* kBuy = "UpgradeManager.UpgradeBtn";
// Both factors are single-precision literals widened to double. They differ from 1.03 and 1.07 at
// about the eighth digit, so exact comparisons with stored prices only hold with this widened
// form.
const double kUpgradePow = double(1.03f);      // 1.0299999713897705
const double kChancePow = double(1.07f);       // 1.0700000524520874

// A double as the record keeps it: written with 15 digits and read back.
double Kept(double v) { return *record::ParseDoubleText(record::FormatDoubleText(v)); }

struct Upgrades : ::testing::Test {
  ProgressWorld w;
  void SetUp() override { w.store.SetInt("Language", 1); }
  double Cost(const char* key) { return w.d().GetDouble(key, -1); }
};

TEST_F(Upgrades, StoredPricesGrowByTheWidenedFactorWithEveryPurchase) {
  struct Row { int num; const char* key; double first; double factor; };
  const Row rows[] = {{0, "playerSpeedCost", 10, kUpgradePow},          {1, "playerSprintSpeedCost", 100, kUpgradePow},
                      {2, "playerSprintProbabilityCost", 100, kChancePow}, {3, "playerMaxHpCost", 10, kUpgradePow},
                      {4, "playerRestoreHpCost", 10, kUpgradePow}};
  w.Gold(1e12);
  w.Open(ui::PanelOnOffManager::Upgrades);
  for (const Row& r : rows) {
    double expected = r.first;
    for (int n = 1; n <= 4; ++n) {
      w.Click(kBuy, r.num);
      // Rounding happens inside the loop because each purchase starts from the stored, already
      // rounded price. Rounding once after four steps could end on a different double.
      expected = Kept(expected * r.factor);
      EXPECT_EQ(Cost(r.key), expected) << r.key << " after " << n;
    }
  }
  // The worked values of the speed row.
  w.store.SetString("playerSpeedCost", "10");
  std::vector<std::string> shown;
  // Each price is the last one times the widened factor: 10 becomes 10.2999997, where a plain 1.03
  // would print 10.3000000.
  for (int n = 0; n < 3; ++n) {
    w.Click(kBuy, 0);
    shown.push_back(ui::FormatFixed(Cost("playerSpeedCost"), 7));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10.2999997", "10.6089994", "10.9272691"}));
}

TEST_F(Upgrades, StepsAreSinglePrecisionConstants) {
  w.Gold(1e12);
  w.Open(ui::PanelOnOffManager::Upgrades);
  double speed = 1, recovery = 1;
  // The sprint speed is summed as a float, unlike the two doubles above. Adding 0.01f a hundred
  // times rounds at each step, so a double here would not match the stored value.
  float sprint = 1.5f;
  for (int n = 0; n < 100; ++n) {
    w.Click(kBuy, 0);
    w.up().UpgradeBtn(1);
    w.up().UpgradeBtn(4);
    speed = Kept(speed + 0.009999999776482582);
    recovery = Kept(recovery + 0.019999999552965164);
    sprint += 0.01f;
  }
  EXPECT_EQ(w.d().playerSpeed(), speed);
  // A hundred steps of 0.009999999776 add up to about 1.9999999776, so the speed must not land on
  // 2.0.
  EXPECT_NE(w.d().playerSpeed(), 2.0);
  EXPECT_NEAR(w.d().playerSpeed(), 1 + 100 * 0.009999999776482582, 1e-12);
  EXPECT_EQ(w.d().playerRestoreHp(), recovery);
  EXPECT_EQ(w.d().playerSprintSpeed(), sprint);
  // Levels start at 1, so a hundred purchases give 101.
  EXPECT_EQ(w.d().playerSpeedLv(), 101);
  EXPECT_EQ(w.up().NameText[0]->text, "Speed Lv.101");
}

TEST_F(Upgrades, ExactGoldBuysAndLeavesZeroWhileLessRefusesWithMessageOne) {
  // 10 is exactly the first price of rows 0 and 3, and too little for row 1 at 100.
  w.Gold(10);
  w.Open(ui::PanelOnOffManager::Upgrades);
  EXPECT_EQ(w.up().BtnImage[0]->sprite, "BtnBlue");
  EXPECT_EQ(w.up().BtnImage[1]->sprite, "BtnRed");  // 100
  const double hpBefore = w.pm().playerMaxHpSum;
  w.Click(kBuy, 3);
  EXPECT_EQ(w.d().gold(), 0.0);
  EXPECT_EQ(w.d().playerMaxHp(), 11.0);
  EXPECT_GT(w.pm().playerMaxHpSum, hpBefore);  // the sums follow at once
  EXPECT_EQ(w.Played(ProgressWorld::kEfx, "UpgradeEfx"), 1);

  w.audio.ClearLog();
  // The purchase above used up all the gold, so this one must refuse and leave both level and gold
  // alone.
  w.Click(kBuy, 0);
  EXPECT_EQ(w.MessageShown(), w.T(167));
  EXPECT_EQ(w.Messages("BtnNo01Efx"), 1);
  EXPECT_EQ(w.Played(ProgressWorld::kEfx, "UpgradeEfx"), 0);
  EXPECT_EQ(w.d().playerSpeedLv(), 1);
  EXPECT_EQ(w.d().gold(), 0.0);
}

TEST_F(Upgrades, GemRowCostsTenGemsAndRefusesNineWithMessageTwo) {
  // A sprint chance at its top of 1000 takes the covers off rows 5 and 6. Without it the click
  // below would land on the cover instead of the button.
  w.store.SetInt("playerSprintProbability", 1000);
  w.store.SetInt("gem", 9);
  w.Open(ui::PanelOnOffManager::Upgrades);
  EXPECT_EQ(w.up().BtnText[5]->text, "10");
  EXPECT_EQ(w.up().BtnImage[5]->sprite, "BtnRed");
  w.Click(kBuy, 5);
  EXPECT_EQ(w.MessageShown(), w.T(168));
  EXPECT_EQ(w.d().gem(), 9);
  w.store.SetInt("gem", 10);
  w.Frames(1);
  EXPECT_EQ(w.up().BtnImage[5]->sprite, "BtnBlue");
  w.Click(kBuy, 5);
  EXPECT_EQ(w.d().gem(), 0);
  // The sum is formed in single precision, as the stored speed is, so the two can be compared
  // exactly.
  EXPECT_EQ(w.d().playerSuperSprintSpeed(), 1.5f + 0.01f);
  EXPECT_EQ(w.d().playerSuperSprintSpeedLv(), 2);
  // Unlike the gold prices, the gem price stays at 10 after a purchase.
  EXPECT_EQ(w.up().BtnText[5]->text, "10");
}

TEST_F(Upgrades, TheLastSprintChanceStepUnlocksTheSuperRowsAndCarriesThePriceOn) {
  // One step below the top, so a single purchase both finishes this row and opens the super rows.
  w.store.SetInt("playerSprintProbability", 999);
  w.store.SetString("playerSprintProbabilityCost", "5000");
  w.Gold(1e6);
  w.Open(ui::PanelOnOffManager::Upgrades);
  ASSERT_TRUE(w.up().LcokImage[0]->ActiveSelf());
  EXPECT_EQ(w.up().InfoText02[2]->text, "99.9% -> 100.0%");
  w.Click(kBuy, 2);
  EXPECT_EQ(w.d().playerSprintProbability(), 1000);
  // The grown price, about 5350, is written under both keys, so the super chance goes on from
  // where the normal chance stopped.
  EXPECT_EQ(Cost("playerSuperSprintProbabilityCost"), Kept(5000 * kChancePow));
  EXPECT_EQ(Cost("playerSuperSprintProbabilityCost"), Cost("playerSprintProbabilityCost"));
  EXPECT_EQ(w.up().InfoText02[2]->text, "100%");
  EXPECT_EQ(w.up().BtnText[2]->text, w.T(216));
  EXPECT_EQ(w.up().BtnImage[2]->sprite, "BtnYellow");
  EXPECT_FALSE(w.up().LcokImage[0]->ActiveSelf());
  EXPECT_FALSE(w.up().LcokImage[1]->ActiveSelf());

  const double gold = w.d().gold();
  w.audio.ClearLog();
  // At the top the row refuses with its own message, and neither gold nor level moves.
  w.Click(kBuy, 2);
  EXPECT_EQ(w.MessageShown(), w.T(196));
  EXPECT_EQ(w.d().gold(), gold);
  EXPECT_EQ(w.d().playerSprintProbabilityLv(), 2);
  EXPECT_EQ(w.Played(ProgressWorld::kEfx, "UpgradeEfx"), 0);
  // The uncovered super rows now sell.
  w.Click(kBuy, 6);
  EXPECT_EQ(w.d().playerSuperSprintProbability(), 11);
}

TEST_F(Upgrades, HoldingTheSprintChanceFromTheFirstRunClimbsTheWholeCurveAndStopsAtTheTop) {
  w.Gold(1e40);
  w.Open(ui::PanelOnOffManager::Upgrades);
  w.Press(kBuy, 2);
  // Going from 10 to 1000 takes 990 purchases at one per frame, after an arming delay of at most
  // 15 frames, so 1100 frames leave room to spare. The prices add up to roughly 1.8e32, far below
  // the 1e40 in hand, so only the top can end the hold.
  w.Frames(1100);
  EXPECT_EQ(w.d().playerSprintProbability(), 1000);
  EXPECT_EQ(w.Messages("BtnNo01Efx"), 0);  // the hold ended at the top instead of refusing every frame
  double expected = 100;
  for (int n = 0; n < 990; ++n) expected = Kept(expected * kChancePow);
  EXPECT_EQ(Cost("playerSuperSprintProbabilityCost"), expected);
  // A rough check on the loop itself: 100 times 1.07 to the power of 990 is about 1.23e31.
  EXPECT_NEAR(expected / 1.23e31, 1.0, 0.01);
  EXPECT_EQ(w.up().BtnText[6]->text, w.ui().ChangeNumber(expected));
  w.Release();
  w.Frames(1);
  EXPECT_EQ(w.Messages("BtnNo01Efx"), 1);  // the release's own click
}

TEST_F(Upgrades, CoveredRowsCannotBePressed) {
  w.store.SetInt("gem", 100);
  w.Gold(1e6);
  w.Open(ui::PanelOnOffManager::Upgrades);
  for (int row : {5, 6}) {
    w.Click(kBuy, row);  // the finger lands on the cover
    w.Press(kBuy, row);
    // Thirty frames are well past the arming delay, so a press that reached the button would have
    // bought by now.
    w.Frames(30);
    w.Release();
    w.Frames(1);
  }
  EXPECT_EQ(w.d().gem(), 100);
  EXPECT_EQ(w.d().playerSuperSprintProbability(), 10);
  EXPECT_EQ(w.SoundCount(), 0u);

  TempDir dir;
  // The built program must meet the same cover: a scripted click on row 5 ends with code 2 and
  // names the cover in its output.
  auto r = RunStride("--headless --scene Main --seconds 1 --script " +
                     dir.File("s.txt", "0.2 click PanelOnOffManager.PanelOnOff 1\n0.5 click UpgradeManager.UpgradeBtn 5\n") +
                     " " + dir.Arg());
  EXPECT_EQ(r.code, 2) << r.out;
  EXPECT_NE(r.out.find("covered"), std::string::npos) << r.out;
}

TEST_F(Upgrades, TheRelicDiscountScalesTheShownAndChargedPriceButNotTheStoredOne) {
  w.store.SetInt("relicLv08", 100);
  w.store.SetString("playerSpeedCost", "100");
  // This relic level makes the factor 0.9, so a stored price of 100 is charged as 90, and 89.9
  // must fall just short.
  w.Gold(89.9);
  w.Open(ui::PanelOnOffManager::Upgrades);
  EXPECT_EQ(w.up().BtnText[0]->text, "90");
  EXPECT_EQ(w.up().BtnImage[0]->sprite, "BtnRed");
  w.Gold(90);
  w.Frames(1);
  EXPECT_EQ(w.up().BtnImage[0]->sprite, "BtnBlue");
  w.Click(kBuy, 0);
  // 0.9f widened to double is slightly below 0.9, so the charge is about 89.9999976 and a tiny
  // rest of gold remains instead of zero.
  EXPECT_NEAR(w.d().gold(), 90 - 100 * double(0.9f), 1e-9);
  EXPECT_GE(w.d().gold(), 0.0);
  // The next price grows from the undiscounted 100 to about 103. Growing it from the charged 90
  // would apply the discount again with each purchase.
  EXPECT_EQ(Cost("playerSpeedCost"), Kept(100 * kUpgradePow));
}

struct HoldCase : Upgrades {
  void SetUp() override {
    Upgrades::SetUp();
    w.Gold(1e9);
    w.Open(ui::PanelOnOffManager::Upgrades);
  }
  // The speed level starts at 1, so one less than the level is the number of purchases.
  int Bought() { return w.d().playerSpeedLv() - 1; }
};

TEST_F(HoldCase, ArmsAfterADelayThenBuysOncePerFrameUntilRelease) {
  w.Press(kBuy, 0);
  w.Frames(10);  // 0.17 s
  EXPECT_EQ(Bought(), 0);
  w.Frames(5);  // armed inside these
  // The exact arming frame is left open: nothing is bought after 10 frames, and at least one
  // purchase has happened after 15. Later counts are therefore taken relative to this number.
  const int armed = Bought();
  EXPECT_GE(armed, 1);
  w.Frames(20);
  EXPECT_EQ(Bought(), armed + 20);
  w.Release();
  w.Frames(1);  // the release clicks once
  const int released = Bought();
  EXPECT_EQ(released, armed + 21);
  w.Frames(30);
  EXPECT_EQ(Bought(), released);
}

TEST_F(HoldCase, AShortPressBuysOnceAndClosingThePanelEndsTheHold) {
  w.Press(kBuy, 0);
  // Six frames are about 0.1 s, too short to arm the hold, so the one purchase comes from the
  // click on release.
  w.Frames(6);
  w.Release();
  w.Frames(30);
  EXPECT_EQ(Bought(), 1);

  w.Press(kBuy, 0);
  w.Frames(30);
  // No Release comes before the panel closes, so the finger is still down when it opens again. The
  // hold must not pick up from there.
  w.panels().AllPanelOff();
  w.Frames(1);
  const int closed = Bought();
  w.panels().PanelOnOff(ui::PanelOnOffManager::Upgrades);
  w.Frames(20);
  EXPECT_EQ(Bought(), closed);
}

TEST_F(HoldCase, RunningOutOfGoldStopsTheHoldWithoutGoingNegative) {
  // The gold is the sum of the first three prices, 10 + 10.3 + 10.609, about 30.909. The fourth
  // frame of buying finds too little left.
  w.Gold(10 + Kept(10 * kUpgradePow) + Kept(Kept(10 * kUpgradePow) * kUpgradePow));  // three purchases
  w.Frames(1);
  w.audio.ClearLog();
  w.Press(kBuy, 0);
  w.Frames(60);
  EXPECT_EQ(Bought(), 3);
  EXPECT_GE(w.d().gold(), 0.0);
  EXPECT_LT(w.d().gold(), 1e-9);
  EXPECT_EQ(w.Messages("BtnNo01Efx"), 0);
  // The hold clears its own flag when the gold runs out, which is why no refusal sounds while the
  // finger stays down.
  EXPECT_FALSE(w.up().isUpgradeBtnDown(0));
  w.Gold(1e6);  // money arriving later does not restart a hold that ended
  w.Frames(10);
  EXPECT_EQ(Bought(), 3);
  // The finger has been down all along, so letting go still counts as a click, and the new gold
  // pays for a fourth purchase.
  w.Release();
  w.Frames(1);
  EXPECT_EQ(Bought(), 4);
}

TEST_F(Upgrades, HandEditedPricesChancesAndLevelsNeverPayOutOrRepeatForEver) {
  // A negative or zero price is replaced by the row's first price, so both rows show 10.
  w.store.SetString("playerSpeedCost", "-50");
  w.store.SetString("playerMaxHpCost", "0");
  w.store.SetInt("playerSprintProbability", 1500);
  w.store.SetInt("playerSpeedLv", -3);
  // One more growth step takes this to about 1.80e308, past the largest double of about 1.797e308.
  w.store.SetString("playerRestoreHpCost", "1.75e308");
  w.store.SetString("playerSprintSpeedCost", "1.23456789012345E+40");
  w.Gold(1e308);
  w.Open(ui::PanelOnOffManager::Upgrades);
  EXPECT_EQ(w.up().BtnText[0]->text, "10");
  EXPECT_EQ(w.up().BtnText[3]->text, "10");
  EXPECT_EQ(w.up().BtnText[1]->text, w.ui().ChangeNumber(1.23456789012345e40));
  EXPECT_EQ(w.up().NameText[0]->text, "Speed Lv.-3");
  EXPECT_FALSE(w.up().LcokImage[0]->ActiveSelf());
  EXPECT_EQ(w.up().InfoText02[2]->text, "100%");

  w.Click(kBuy, 0);
  EXPECT_EQ(w.d().gold(), 1e308 - 10);
  EXPECT_EQ(Cost("playerSpeedCost"), Kept(10 * kUpgradePow));
  EXPECT_EQ(w.up().NameText[0]->text, "Speed Lv.-2");
  // A stored chance of 1500 counts as the top, so the row refuses instead of climbing further.
  w.Click(kBuy, 2);
  EXPECT_EQ(w.MessageShown(), w.T(196));

  // A price that grows past the largest double becomes infinite and is never sold: the
  // gold stays a number.
  w.Gold(1.75e308);
  w.Frames(1);
  // The gold equals the price exactly, so the purchase goes through and leaves zero, while the new
  // price overflows to infinity.
  w.Click(kBuy, 4);
  EXPECT_EQ(w.d().gold(), 0.0);
  EXPECT_TRUE(std::isinf(Cost("playerRestoreHpCost")));
  w.Gold(1.75e308);
  w.Frames(1);
  // No finite amount of gold reaches an infinite price, so this is an ordinary refusal and
  // infinity is never subtracted from the gold.
  w.Click(kBuy, 4);
  EXPECT_EQ(w.MessageShown(), w.T(167));
  EXPECT_EQ(w.d().gold(), 1.75e308);
}

TEST_F(Upgrades, RowTextsFollowTheSums) {
  w.Gold(0);
  w.Open(ui::PanelOnOffManager::Upgrades);
  w.pm().playerSpeedSum = 1500;
  // 1500.01 m is 1.50001 km, which three decimals print the same as 1.500 km, so both sides of the
  // arrow match.
  w.pm().speedNextLvSum = 1500.01;
  w.pm().playerRestoreHpSum = 12345;
  w.pm().restoreHpNextLvSum = 12346;
  w.up().UpdateUpgradePanelText();
  EXPECT_EQ(w.up().InfoText02[0]->text, "1.500 km -> 1.500 km");
  EXPECT_EQ(w.up().InfoText02[4]->text, "+" + w.ui().ChangeNumber(12345.0) + "/s -> +" + w.ui().ChangeNumber(12346.0) + "/s");
  EXPECT_EQ(w.up().InfoText02[1]->text, "150% -> 151%");
  EXPECT_EQ(w.up().InfoText02[2]->text, "1.0% -> 1.1%");
  EXPECT_EQ(w.up().InfoText01[3]->text, w.T(212));
  EXPECT_EQ(w.up().NameText[5]->text, w.T(29) + " " + w.T(16) + " Lv.1");
}

}  // namespace
}  // namespace test

namespace test {
namespace {

TEST_F(Upgrades, ALanguageChangeRewritesTheRowsAndTheirNumberWords) {
  w.store.SetString("playerSpeedCost", "123456789");
  w.Open(ui::PanelOnOffManager::Upgrades);
  const std::string english = w.up().BtnText[0]->text;
  w.panels().AllPanelOff();
  w.store.SetInt("Language", 0);
  ui::LanguageManager::languageManager->LocalizeChanged();
  w.Click("PanelOnOffManager.PanelOnOff", ui::PanelOnOffManager::Upgrades);
  EXPECT_EQ(w.up().NameText[0]->text, w.T(13) + " Lv.1");
  EXPECT_EQ(w.up().BtnText[0]->text, w.ui().ChangeNumber(123456789.0));
  // The check above would also pass if ChangeNumber still used the old language. This one makes
  // sure that the number word itself has changed.
  EXPECT_NE(w.up().BtnText[0]->text, english);
  EXPECT_EQ(w.up().LockFrameText[0]->text, w.T(28));
}

}  // namespace
}  // namespace test
