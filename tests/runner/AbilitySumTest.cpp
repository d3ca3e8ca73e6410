// The ability sums and what they read of items, relics, fever and the ad factors.
#include <gtest/gtest.h>

#include "RunnerWorld.h"

namespace {

// Checks how AbilitySumUpdate combines player level, worn items, relics, fever and ad factors into
// the sums the run uses, and checks the ItemManager tables behind them. Tests write levels, grades
// and counts to the store before Start, which loads them and computes the first sums. Where a test
// changes something while the scene runs, it calls AbilitySumUpdate again before reading results.
// Many expected values are float constants widened to double, because the game computes those
// factors in single precision.
TEST(AbilitySums, FreshRecordGivesTheWorkedExample) {
  test::RunnerWorld w;
  w.Start();
  const run::PlayerManager& pm = w.pm();
  // Level 1 adds one hundredth to a base of 1. As a float widened to double this is about
  // 1.00999999, so the literal 1.01 would miss the tolerance of EXPECT_DOUBLE_EQ.
  const double lv = double(1.01f);
  EXPECT_DOUBLE_EQ(pm.playerLvBuff, lv);
  EXPECT_FLOAT_EQ(pm.itemSetBuff, 1.0f);
  EXPECT_DOUBLE_EQ(pm.playerSpeedSum, lv);
  EXPECT_DOUBLE_EQ(pm.playerMaxHpSum, lv * 10.0);
  EXPECT_DOUBLE_EQ(pm.playerRestoreHpSum, lv);
  // The previews raise only the base by one upgrade and keep the level factor: speed gains 0.01,
  // stamina goes from 10 to 11, and recovery gains 0.02.
  EXPECT_DOUBLE_EQ(pm.speedNextLvSum, lv * (1.0 + double(0.01f)));
  EXPECT_DOUBLE_EQ(pm.hpNextLvSum, lv * 11.0);
  EXPECT_DOUBLE_EQ(pm.restoreHpNextLvSum, lv * (1.0 + double(0.02f)));
  EXPECT_EQ(pm.goldBuffSum, 1.0);
  EXPECT_EQ(pm.expBuffSum, 1.0);
  EXPECT_EQ(pm.goldRewardSum, 5.0);
  EXPECT_EQ(pm.expRewardSum, 10.0);
  EXPECT_EQ(pm.gemToGoldPow, 1.0);
  EXPECT_EQ(pm.feverBuffSum, 1.0);
  EXPECT_EQ(pm.feverHpReduce, 1.0);
}

TEST(AbilitySums, AdFactorsDoubleAbilitiesOrRewards) {
  test::RunnerWorld w;
  w.Start();
  // Set by hand and summed without a frame in between, because a frame would rewrite the factor
  // from its buff flag.
  w.ads().adsAbilityBuff = 2;
  w.pm().AbilitySumUpdate();
  EXPECT_DOUBLE_EQ(w.pm().playerSpeedSum, 2.0 * double(1.01f));
  EXPECT_DOUBLE_EQ(w.pm().playerMaxHpSum, 20.0 * double(1.01f));
  EXPECT_DOUBLE_EQ(w.pm().playerRestoreHpSum, 2.0 * double(1.01f));
  EXPECT_EQ(w.pm().goldRewardSum, 5.0);

  w.ads().adsAbilityBuff = 1;
  w.ads().adsGoldExpBuff = 2;
  w.pm().AbilitySumUpdate();
  EXPECT_DOUBLE_EQ(w.pm().playerSpeedSum, double(1.01f));
  EXPECT_EQ(w.pm().goldRewardSum, 10.0);
  EXPECT_EQ(w.pm().expRewardSum, 20.0);
  EXPECT_EQ(w.pm().gemToGoldPow, 1.0);  // the exchange rate has no ad factor

  // The factors follow the buff flags every frame.
  w.ads().isAbilityBuff = true;
  w.Frames(1);
  EXPECT_EQ(w.ads().adsAbilityBuff, 2);
  // The 2 set by hand above is gone after one frame, since the flag behind this factor was not
  // raised.
  EXPECT_EQ(w.ads().adsGoldExpBuff, 1);
}

TEST(AbilitySums, LevelHundredDoublesTheBaseAbilities) {
  test::RunnerWorld w;
  w.store.SetInt("playerLv", 100);
  w.Start();
  // 1 + 100 × 0.01 gives exactly 2, so these values can be compared without a tolerance.
  EXPECT_EQ(w.pm().playerLvBuff, 2.0);
  EXPECT_EQ(w.pm().playerSpeedSum, 2.0);
  EXPECT_EQ(w.pm().playerMaxHpSum, 20.0);
  EXPECT_EQ(w.pm().playerRestoreHpSum, 2.0);
}

// Worn grades as indices into the letter table, 0 for E up to 5 for AA, with the set factor they
// should give.
struct SetCase {
  int hair, costume, shose;
  float setBuff;
};

class SetBonusTest : public ::testing::TestWithParam<SetCase> {};

TEST_P(SetBonusTest, ThreeEqualGradesAboveTheLowestMakeASet) {
  const SetCase& c = GetParam();
  test::RunnerWorld w;
  const char* letters[] = {"E", "D", "C", "B", "A", "AA"};
  w.store.SetInt("currentHair", c.hair);
  w.store.SetInt("currentCostume", c.costume);
  w.store.SetInt("currentShose", c.shose);
  // One copy of each worn grade keeps the count factors at 1, so only grade and set factors remain
  // in the expected products.
  w.store.SetInt(std::string("hairSum") + letters[c.hair], 1);
  w.store.SetInt(std::string("costumeSum") + letters[c.costume], 1);
  w.store.SetInt(std::string("shoseSum") + letters[c.shose], 1);
  w.Start();
  const run::PlayerManager& pm = w.pm();
  const progress::ItemManager& items = w.items();
  const double lv = double(1.01f), set = double(c.setBuff);
  EXPECT_FLOAT_EQ(pm.itemSetBuff, c.setBuff);
  EXPECT_DOUBLE_EQ(pm.playerSpeedSum, lv * double(items.shoseBuff[size_t(c.shose)]) * set);
  EXPECT_DOUBLE_EQ(pm.playerMaxHpSum, lv * 10.0 * double(items.costumeBuff[size_t(c.costume)]) * set);
  EXPECT_DOUBLE_EQ(pm.playerRestoreHpSum, lv * double(items.costumeBuff[size_t(c.costume)]) * set);
  // Hair and set factor are multiplied as floats and then widened, while the ability sums above
  // widen each factor first. The exchange rate below takes the hair factor without the set.
  EXPECT_DOUBLE_EQ(pm.goldBuffSum, double(items.hairBuff[size_t(c.hair)] * c.setBuff));
  EXPECT_DOUBLE_EQ(pm.expBuffSum, double(items.hairBuff[size_t(c.hair)] * c.setBuff));
  EXPECT_DOUBLE_EQ(pm.gemToGoldPow, double(items.hairBuff[size_t(c.hair)]));
}

// Three E pieces are equal but give no bonus, three D pieces already do, and one piece a single
// grade lower breaks the AA set.
INSTANTIATE_TEST_SUITE_P(WornGrades, SetBonusTest,
                         ::testing::Values(SetCase{0, 0, 0, 1.0f}, SetCase{5, 5, 5, 1.2f}, SetCase{5, 5, 4, 1.0f},
                                           SetCase{1, 1, 1, 1.2f}));

TEST(AbilitySums, FeverSpeedsUpAndHalvesTheDrainPerStride) {
  test::RunnerWorld w;
  w.Start();
  w.pm().isFever = true;
  w.pm().AbilitySumUpdate();
  EXPECT_EQ(w.pm().feverBuffSum, 1.5);
  EXPECT_EQ(w.pm().feverHpReduce, 0.5);
  EXPECT_DOUBLE_EQ(w.pm().playerSpeedSum, 1.5 * double(1.01f));
  const double hp = w.d().playerCurrentHp();
  w.pm().AddDistanceSlowRun();
  // One stride costs half of 1.01 × 0.05, about 0.025 stamina; without fever it would be twice
  // that.
  EXPECT_NEAR(w.d().playerCurrentHp(), hp - 0.5 * double(1.01f) * double(0.05f), 1e-12);

  // Relics 9 and 10 shift both factors.
  w.store.SetInt("relicLv09", 100);
  w.store.SetInt("relicLv10", 100);
  // The relic levels were written while the scene was running, so the update has to read them
  // anew. At level 100 the speed factor becomes 1.0 + 1.5 = 2.5 and the drain factor 0.5 − 0.05 =
  // 0.45.
  w.pm().AbilitySumUpdate();
  EXPECT_DOUBLE_EQ(w.pm().feverBuffSum, double(0.01f * 100.0f + 1.5f));
  EXPECT_DOUBLE_EQ(w.pm().feverHpReduce, double(0.5f - 0.0005f * 100.0f));
}

TEST(AbilitySums, StoredStaminaAboveTheNewMaximumIsLowered) {
  test::RunnerWorld w;
  w.Start();
  w.d().set_playerCurrentHp(50.0);
  w.pm().AbilitySumUpdate();
  // The maximum on this record is about 10.1, so 50 is cut down to it. The 5 below the maximum is
  // left alone: the update lowers stamina but does not refill it.
  EXPECT_NEAR(w.d().playerCurrentHp(), w.pm().playerMaxHpSum, 1e-12);
  w.d().set_playerCurrentHp(5.0);
  w.pm().AbilitySumUpdate();
  EXPECT_EQ(w.d().playerCurrentHp(), 5.0);
}

TEST(AbilitySums, CopiesOfTheWornGradeAndRelicLevelsMultiplyIn) {
  test::RunnerWorld w;
  w.store.SetInt("shoseSumE", 7);
  w.store.SetInt("relicLv01", 3);
  w.store.SetInt("relicLv05", 2);
  w.Start();
  // The first copy adds nothing and each further one a tenth: 7 copies give 1 + 6 × 0.1 = 1.6.
  EXPECT_FLOAT_EQ(w.items().shoseNumBuff, 1.6f);
  EXPECT_FLOAT_EQ(w.items().hairNumBuff, 1.0f);
  // About 1.01 × 1.6 × 1.3 = 2.10. Relic 1 acts on speed, while relic 5 raises gold and leaves
  // experience at 1.
  EXPECT_DOUBLE_EQ(w.pm().playerSpeedSum, double(1.01f) * double(1.6f) * double(0.1f * 3.0f + 1.0f));
  EXPECT_DOUBLE_EQ(w.pm().goldBuffSum, double(0.1f * 2.0f + 1.0f));
  EXPECT_DOUBLE_EQ(w.pm().expBuffSum, 1.0);
}

TEST(Items, GradeBuffTablesMatchTheirTellingRows) {
  test::RunnerWorld w;
  w.Start();
  const progress::ItemManager& items = w.items();
  struct Row {
    int grade;
    float hair, shose, costume;
  };
  // Hair grows by 2.5 per grade, so grade 4 is 2.5 to the fourth, 39.0625. In these rows costume
  // is the shoe factor times 1 + 0.15 × grade: at grade 10, 3866.11 × 2.5 = 9665.27.
  const Row rows[] = {{0, 1, 1, 1},
                      {1, 2.5f, 1.65f, 1.8975f},
                      {2, 6.25f, 2.97f, 3.861f},
                      {4, 39.0625f, 12.162148f, 19.459438f},
                      {6, 244.14062f, 65.675606f, 124.78366f},
                      {10, 9536.743f, 3866.1099f, 9665.2744f}};
  for (const Row& r : rows) {
    SCOPED_TRACE(r.grade);
    EXPECT_FLOAT_EQ(items.hairBuff[size_t(r.grade)], r.hair);
    EXPECT_FLOAT_EQ(items.shoseBuff[size_t(r.grade)], r.shose);
    EXPECT_FLOAT_EQ(items.costumeBuff[size_t(r.grade)], r.costume);
  }
  // The expected values are written with five digits, so the tolerances are a few ten-thousandths
  // of the value at most.
  EXPECT_NEAR(items.hairBuff[25], 8.8818e9f, 1e6f);
  EXPECT_NEAR(items.shoseBuff[25], 7.1904e12f, 1e9f);
  EXPECT_NEAR(items.costumeBuff[25], 3.4154e13f, 1e10f);
  EXPECT_EQ(items.ItemGrade[5], "AA");
  EXPECT_EQ(items.ItemGrade[25], "YY");
  EXPECT_EQ(items.gradeColor[3], items.lvColor[0]);
  EXPECT_EQ(items.gradeColor[4], items.lvColor[1]);
  EXPECT_EQ(items.gradeColor[25], items.lvColor[11]);
}

TEST(Items, RelicFactorsAreNeutralAtLevelZero) {
  test::RunnerWorld w;
  w.store.SetInt("relicLv08", 100);
  w.Start();
  const std::vector<float>& relic = w.items().relicBuff;
  for (int i : {0, 1, 2, 3, 4, 5, 6, 10}) EXPECT_EQ(relic[size_t(i)], 1.0f) << i;
  // Entries 8 and 9 belong to relics 9 and 10, whose effect is added to or subtracted from the
  // fever factors, so their neutral value is 0 and not 1.
  EXPECT_EQ(relic[8], 0.0f);
  EXPECT_EQ(relic[9], 0.0f);
  EXPECT_FLOAT_EQ(relic[7], 0.9f);
}

TEST(Items, CountsLoadWithFirstRunValuesAndStoreBack) {
  test::RunnerWorld w;
  w.Start();
  progress::ItemManager& items = w.items();
  // The argument picks the kind, 1 for costumes and 3 for relics. Counts are loaded into the
  // shared itemSum, so load a kind before storing it, or another kind's counts would be written
  // under its keys.
  items.ItemSumGet(1);
  EXPECT_EQ(items.itemSum[0], 1);  // one E costume on a new record
  EXPECT_EQ(items.itemSum[1], 0);
  items.itemSum[3] = 4;
  items.ItemSumSet(1);
  EXPECT_EQ(w.store.GetInt("costumeSumB", -1), 4);
  EXPECT_EQ(w.store.GetInt("costumeSumE", -1), 1);

  items.ItemSumGet(3);
  items.relicSum[10] = 2;
  items.relicLv[10] = 1;
  items.ItemSumSet(3);
  // Entry 10 is stored under number 11: relic keys count from 1 with two digits.
  EXPECT_EQ(w.store.GetInt("relicSum11", -1), 2);
  EXPECT_EQ(w.store.GetInt("relicLv11", -1), 1);

  // Filled with a value the store does not hold, so that an unwanted load would be noticed.
  items.itemSum.assign(26, 9);
  items.ItemSumGet(7);  // no such kind: nothing loads
  EXPECT_EQ(items.itemSum[0], 9);
}

}  // namespace

namespace {

TEST(AbilitySums, GoldAndExperienceFactorsAreSinglePrecisionProductsWidenedOnce) {
  test::RunnerWorld w;
  w.store.SetInt("currentHair", 1);
  w.store.SetInt("hairSumD", 7);     // copies of the worn grade: a count factor
  w.store.SetInt("relicLv05", 3);    // gold relic
  w.store.SetInt("relicLv06", 7);    // experience relic
  w.store.SetInt("runningMachineGoalDistance", 3);
  w.store.SetInt("distanceChallegeLv", 5);
  w.Start();
  w.ads().adsGoldExpBuff = 2;
  w.pm().AbilitySumUpdate();
  const progress::ItemManager& items = w.items();
  const float hair = items.hairBuff[1], count = items.hairNumBuff;
  // The 1.0f is the set factor, as only the hair is above the lowest grade, and the 2.0f is the ad
  // factor. Gold comes to about 2.5 × 1.6 × 1.3 × 2 = 10.4. Keep the order of the factors: float
  // rounding depends on it, and the comparison below is exact.
  const float goldF = hair * count * items.relicBuff[4] * 1.0f * 2.0f;
  const float expF = hair * count * items.relicBuff[5] * 1.0f * 2.0f;
  // The factors are chosen so that products in doubles would differ.
  ASSERT_NE(double(expF), double(hair) * double(count) * double(items.relicBuff[5]) * 2.0);
  EXPECT_EQ(w.pm().goldBuffSum, double(goldF));
  EXPECT_EQ(w.pm().expBuffSum, double(expF));
  EXPECT_EQ(w.pm().goldRewardSum, w.goals().goldReward[3] * double(goldF));
  EXPECT_EQ(w.pm().expRewardSum, w.goals().expReward[3] * double(expF));
}

}  // namespace
