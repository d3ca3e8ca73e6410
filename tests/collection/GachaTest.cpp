#include <gtest/gtest.h>

#include "CollectionWorld.h"
#include "engine/ParticleSystem.h"

using test::CollectionWorld;

namespace {

struct RollCase {
  int level;
  int roll;
  const char* grade;
};

// One paid costume draw at a stored level with an exact roll; returns the grade it brought.
// (The costume level is taken as stored; the scene start recomputes only the hair level.)
std::string DrawOne(int level, int roll) {
  CollectionWorld w;
  w.store.SetInt("gem", 10);
  w.store.SetInt("costumeGachaLv", level);
  w.store.SetInt("costumeSumE", 0);
  w.Start();
  w.OpenPanel(4);
  w.Queue({roll});
  w.Click("GachaManager.GachaCostumeBtn", 1);
  for (const std::string& g : w.items().ItemGrade)
    if (w.Count("costumeSum" + g) == 1) return g;
  return "none";
}

}  // namespace

TEST(GachaRoll, GradeEdgesAtEachEndOfTheLevelTable) {
  const RollCase cases[] = {
      {1, 1, "E"},    {1, 470, "E"},  {1, 471, "D"},  {1, 800, "D"},   {1, 801, "C"},   {1, 920, "C"},
      {1, 921, "B"},  {1, 980, "B"},  {1, 981, "A"},  {1, 995, "A"},   {1, 996, "AA"},  {1, 999, "AA"},
      {1, 1000, "S"}, {20, 1, "OO"},  {20, 470, "OO"}, {20, 471, "V"}, {20, 999, "Y"},  {20, 1000, "YY"},
      {7, 800, "SS"}, {7, 1000, "M"},
      // A hand-edited level is brought into 1..20 before the grade index is formed.
      {99, 1000, "YY"}, {-5, 1, "E"},
  };
  for (const RollCase& c : cases) EXPECT_EQ(DrawOne(c.level, c.roll), c.grade) << "level " << c.level << " roll " << c.roll;
}

TEST(GachaPrice, ExactGemsBuyAndOneShortShowsMessageTwo) {
  CollectionWorld w;
  w.store.SetInt("gem", 10);
  w.Start();
  w.OpenPanel(4);
  w.Click("GachaManager.GachaHairBtn", 1);
  EXPECT_EQ(w.d().gem(), 0);
  EXPECT_EQ(w.d().hairGachaSum(), 1);
  w.Seconds(1.3);
  w.Click("GachaManager.GachaResultPanelOff");

  w.d().set_gem(9);
  w.Click("GachaManager.GachaCostumeBtn", 1);
  EXPECT_EQ(w.Message(), w.T(168));
  EXPECT_EQ(w.d().gem(), 9);
  EXPECT_EQ(w.d().costumeGachaSum(), 0);

  // Eleven cost ten singles, fifty-five cost fifty; relics are five times dearer and say 9.
  w.d().set_gem(600);
  w.Click("GachaManager.GachaShoseBtn", 55);
  EXPECT_EQ(w.d().gem(), 100);
  EXPECT_EQ(w.d().shoseGachaSum(), 55);
  w.Seconds(1.3);
  w.Click("GachaManager.GachaResultPanelOff");
  w.Click("GachaManager.GachaRelicBtn", 11);
  EXPECT_EQ(w.Message(), w.T(176));
  EXPECT_EQ(w.d().gem(), 100);
}

TEST(GachaLevel, RisesAfterTheBatchThatCrossesItsDrawCount) {
  CollectionWorld w;
  w.store.SetInt("gem", 100000);
  w.store.SetInt("hairGachaSum", 290);
  w.store.SetInt("hairSumE", 0);
  w.Start();
  w.OpenPanel(4);
  // 55 top rolls at level 1 are all S; at level 2 they would be SS.
  for (int i = 0; i < 55; ++i) w.random.QueueInt(1000);
  w.Click("GachaManager.GachaHairBtn", 55);
  EXPECT_EQ(w.Count("hairSumS"), 55);
  EXPECT_EQ(w.Count("hairSumSS"), 0);
  EXPECT_EQ(w.d().hairGachaSum(), 345);
  EXPECT_EQ(w.d().hairGachaLv(), 2);
  EXPECT_EQ(w.TextOf("Gacha[0]/GachaNameText"), w.T(55) + " Lv.2");

  const progress::GachaManager& g = w.gacha();
  const std::pair<int, int> table[] = {{0, 1}, {299, 1}, {300, 2}, {999, 2}, {1000, 3}, {17999, 19}, {18000, 20}, {-4, 1}};
  for (auto [draws, level] : table) EXPECT_EQ(g.LevelFor(draws), level) << draws;

  // The level bar of the result shows the way to the next level.
  w.Seconds(1.3);
  EXPECT_EQ(w.TextOf("CurrentLvText"), "Lv.2");
  EXPECT_EQ(w.TextOf("NextLvText"), "Lv.3");
  EXPECT_FLOAT_EQ(w.gacha().LvSlider->maxValue, 700.0f);
  EXPECT_FLOAT_EQ(w.gacha().LvSlider->value, 45.0f);
}

TEST(GachaRelic, PoolLeavesOutTheSprintRelicUntilTheChanceIsFull) {
  CollectionWorld w;
  w.Start();
  progress::GachaManager& g = w.gacha();
  for (int i = 0; i < 182; ++i) g.GachaRelicFun(55);
  EXPECT_EQ(g.relicGachaLimit, 10);
  EXPECT_EQ(w.Count("relicSum11"), 0);
  for (int r = 1; r <= 10; ++r) EXPECT_GT(w.Count(progress::ItemManager::RelicSumKey(r)), 700) << r;

  w.d().set_playerSprintProbability(1000);
  for (int i = 0; i < 182; ++i) g.GachaRelicFun(55);
  EXPECT_EQ(g.relicGachaLimit, 11);
  // About one draw in eleven: 910 expected of 10010.
  EXPECT_GT(w.Count("relicSum11"), 780);
  EXPECT_LT(w.Count("relicSum11"), 1040);
}

TEST(GachaRelic, FirstCopyBringsLevelOneAndAPaidDrawCountsAtOnce) {
  CollectionWorld w;
  w.store.SetInt("gem", 100);
  w.Start();
  const double speedBefore = w.pm().playerSpeedSum;
  w.OpenPanel(4);
  w.Queue({0});
  w.Click("GachaManager.GachaRelicBtn", 1);
  EXPECT_EQ(w.Count("relicSum01"), 1);
  EXPECT_EQ(w.Count("relicLv01"), 1);
  EXPECT_FLOAT_EQ(w.items().relicBuff[0], 1.1f);
  EXPECT_NEAR(w.pm().playerSpeedSum, speedBefore * double(1.1f), 1e-9);
  EXPECT_EQ(w.d().gachaRelicSum(), 1);
  EXPECT_FALSE(w.gacha().LvSliderObj->ActiveSelf());

  w.Seconds(1.3);
  w.Queue({0});
  w.Click("GachaManager.ReBtn", 1);
  EXPECT_EQ(w.Count("relicSum01"), 2);
  EXPECT_EQ(w.Count("relicLv01"), 1);
  EXPECT_EQ(w.d().gem(), 0);
}

TEST(GachaAuto, RepeatsUntilTheGemsRunOutThenStopsOnMessageTwo) {
  CollectionWorld w;
  w.store.SetInt("gem", 25);
  w.Start();
  w.OpenPanel(4);
  w.Click("GachaManager.GachaHairBtn", 1);
  EXPECT_EQ(w.d().gem(), 15);
  w.Seconds(0.3);
  w.Click("GachaManager.GachaAutoBtn");
  EXPECT_TRUE(w.gacha().isGachaAuto);
  EXPECT_TRUE(w.gacha().AutoGachaCheckImage[0]->ActiveSelf());
  w.Seconds(1.0);  // 1.2 s after the first draw
  EXPECT_EQ(w.d().gem(), 5);
  EXPECT_EQ(w.d().hairGachaSum(), 2);
  w.Seconds(1.3);
  EXPECT_EQ(w.Message(), w.T(168));
  const int refusedOnce = w.Played(ui::AudioManager::MessageSource, "BtnNo01Efx");
  EXPECT_EQ(refusedOnce, 1);
  w.Seconds(5);
  EXPECT_EQ(w.Played(ui::AudioManager::MessageSource, "BtnNo01Efx"), 1);
  EXPECT_EQ(w.d().hairGachaSum(), 2);
  EXPECT_TRUE(w.gacha().isGachaAuto);  // on until the result panel closes
  w.Click("GachaManager.GachaResultPanelOff");
  EXPECT_FALSE(w.gacha().isGachaAuto);
  EXPECT_FALSE(w.gacha().GachaResultPanel->ActiveSelf());
}

TEST(GachaReveal, ClosingDuringTheRevealIsRefusedAndEndsAutoMode) {
  CollectionWorld w;
  w.store.SetInt("gem", 1000);
  w.Start();
  w.OpenPanel(4);
  w.Click("GachaManager.GachaHairBtn", 11);
  w.Click("GachaManager.GachaAutoBtn");
  const int before = w.Refusals();
  w.Click("GachaManager.GachaResultPanelOff");
  EXPECT_EQ(w.Refusals(), before + 1);
  EXPECT_TRUE(w.gacha().GachaResultPanel->ActiveSelf());
  EXPECT_FALSE(w.gacha().isGachaAuto);
  // Re-draw waits for the reveal too.
  w.Click("GachaManager.ReBtn", 11);
  EXPECT_EQ(w.d().hairGachaSum(), 11);
  w.Seconds(1.3);
  EXPECT_EQ(w.d().hairGachaSum(), 11);  // auto is off: nothing more
  EXPECT_GE(w.Played(ui::AudioManager::GachaEfxSource, "GachaRoll"), 11);
  EXPECT_GE(w.Played(ui::AudioManager::GachaEfxSource, "GachaResult"), 11);
}

TEST(GachaReveal, ABetterGradeThanTheWornOneCelebrates) {
  CollectionWorld w;
  w.store.SetInt("gem", 10);
  w.Start();
  w.OpenPanel(4);
  w.Queue({1000});
  w.Click("GachaManager.GachaHairBtn", 1);
  EXPECT_TRUE(w.gacha().Gacha1Particle->isParticle);
  EXPECT_EQ(w.gacha().Gacha1ResultGradeText->text, "S");
  EXPECT_EQ(w.items().currentHair(), 0);  // a drawn item is not worn by itself
  // The slot turns over within the reveal and throws its burst, which clears itself away.
  w.Seconds(0.6);
  auto* burst = w.Find<engine::ParticleSystem>("PanelList/Panel[4]/GachaResultPanel/Gacha1ResultPanel/Particle_Big(0)");
  ASSERT_NE(burst, nullptr);
  EXPECT_FALSE(burst->Particles().empty());
  w.Seconds(2);
  EXPECT_EQ(w.Find<engine::Object>("PanelList/Panel[4]/GachaResultPanel/Gacha1ResultPanel/Particle_Big(0)"), nullptr);
}

TEST(GachaProbability, ShowsTheSevenGradesOfTheKindsLevelAndKeepsItForOtherNumbers) {
  CollectionWorld w;
  w.store.SetInt("costumeGachaLv", 3);
  w.Start();
  w.OpenPanel(4);
  w.Click("GachaManager.GachaProbabilityPanelOnOff", 1);
  const std::string expected = w.T(43) + " " + w.T(218) +
                               "\n\nR: 0.1%\nSS: 0.4%\nS: 1.5%\nAA: 6%\nA: 12%\nB: 33%\nC: 47%\n";
  EXPECT_EQ(w.gacha().GachaProbabilityInfoText01->text, expected);
  EXPECT_TRUE(w.gacha().LvSliderObj->ActiveSelf());
  w.Click("GachaManager.GachaProbabilityPanelOff");
  EXPECT_FALSE(w.gacha().GachaProbabilityPanel->ActiveSelf());
  EXPECT_FALSE(w.gacha().LvSliderObj->ActiveSelf());

  w.gacha().GachaProbabilityPanelOnOff(7);
  EXPECT_EQ(w.gacha().GachaProbabilityInfoText01->text, expected);
  EXPECT_EQ(w.gacha().gachaKind, 1);
  // The relic gacha has no drop-rate button.
  std::string three = "3";
  EXPECT_TRUE(engine::FindBoundButtons(w.Scene(), "GachaManager.GachaProbabilityPanelOnOff", &three).empty());
}

TEST(GachaAds, TheFreeDrawWaitsOutItsCoolDownAndAWatchedVideoDrawsWithoutRaisingTheLevel) {
  CollectionWorld w;
  w.store.SetInt("adsGachaShoseRemainTime", 65);
  w.Start();
  w.OpenPanel(4);
  w.Frames(1);
  EXPECT_EQ(w.TextOf("Gacha[2]/GachaAdsBtn/BtnText"), "1:04");  // the first step ran at the start
  const int before = w.Refusals();
  w.Click("GachaManager.AdsGachaBtn", 9);  // shoes: still cooling down
  EXPECT_EQ(w.Refusals(), before + 1);
  EXPECT_EQ(w.video.requests, 0);

  // Costume is free: the button asks for a video; closing it early gives nothing.
  w.Click("GachaManager.AdsGachaBtn", 8);
  ASSERT_TRUE(w.video.IsShowing());
  EXPECT_EQ(events::AdsBuffManager::instance->adsKind, 8);
  w.video.Close();
  w.Frames(1);
  EXPECT_EQ(w.Count("costumeSumD"), 0);
  EXPECT_EQ(w.d().adsGachaCostumeRemainTime(), 0);

  // Watched to the end: one costume for free, the counter and level untouched, 600 s to wait.
  w.Click("GachaManager.AdsGachaBtn", 8);
  w.Queue({471});
  w.video.Finish();
  w.Frames(1);
  EXPECT_EQ(w.Count("costumeSumD"), 1);
  EXPECT_EQ(w.d().costumeGachaSum(), 0);
  EXPECT_EQ(w.d().costumeGachaLv(), 1);
  EXPECT_EQ(w.d().adsGachaCostumeRemainTime(), 600);
  EXPECT_EQ(events::AdsBuffManager::instance->adsKind, 0);

  w.Seconds(3);
  EXPECT_EQ(w.d().adsGachaShoseRemainTime(), 61);
  w.d().set_adsGachaShoseRemainTime(600);
  w.Seconds(1);
  EXPECT_EQ(w.TextOf("Gacha[2]/GachaAdsBtn/BtnText"), "9:59");
}

TEST(GachaAuto, ClosingThePanelListEndsAutoMode) {
  CollectionWorld w;
  w.store.SetInt("gem", 1000);
  w.Start();
  w.OpenPanel(4);
  w.Click("GachaManager.GachaHairBtn", 1);
  w.Click("GachaManager.GachaAutoBtn");
  w.OpenPanel(4);  // its own button closes it
  w.Seconds(3);
  EXPECT_EQ(w.d().hairGachaSum(), 1);
  EXPECT_EQ(w.d().gem(), 990);
}
