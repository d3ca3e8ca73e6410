/*
 * Plays the item panel through its bound buttons and checks stored counts, worn grades, runner
 * sums, sprites and texts. Most counts are seeded before Start, then panel 3 is opened, which
 * shows the hair tab; tabs 1, 2 and 3 are costume, shose and relics. Buttons take a grade index, 0
 * for E up to 25 for YY, and act on the shown tab, so TabChange has to come first.
 */
#include <gtest/gtest.h>

#include <climits>

#include "CollectionWorld.h"
#include "engine/SpriteRenderer.h"

using test::CollectionWorld;

TEST(ItemPanel, ANewPlayerWearsEAndSeesEveryOtherGradeAsUnknown) {
  CollectionWorld w;
  w.Start();
  w.OpenPanel(3);
  progress::ItemManager& items = w.items();
  EXPECT_EQ(items.EquipBtnText[0]->text, w.T(217));
  EXPECT_EQ(items.NumText[0]->text, "x 1");
  EXPECT_EQ(items.InfoText[0]->text, w.T(18) + "," + w.T(21) + "\nx1.0" + w.T(25));
  EXPECT_EQ(items.InfoText[1]->text, "?");
  EXPECT_EQ(items.ItemImage[1]->color.r, 0.0f);
  EXPECT_EQ(items.EquipBtnImage[1]->sprite, "BtnRed");
  EXPECT_EQ(items.CombineAllBtnImage->sprite, "BtnRed");
  // Twenty-six grades at five rows a page make six pages, so row 5 is the first one on page two.
  EXPECT_EQ(w.TextOf("PageText"), "1 / 6");
  // The rows below the first page wait on later pages.
  EXPECT_FALSE(items.itemPages.rows[5]->ActiveSelf());
  w.Click("ItemManager.PageBtn", 1);
  EXPECT_TRUE(items.itemPages.rows[5]->ActiveSelf());
  EXPECT_EQ(w.TextOf("PageText"), "2 / 6");
}

TEST(ItemPanel, ShownBuffOfThreeSCopiesAndTheCountBonus) {
  CollectionWorld w;
  w.SetCounts("hair", {{"S", 3}});
  w.SetCounts("shose", {{"E", 7}});
  w.Start();
  w.OpenPanel(3);
  // S is index 6 and a grade step is worth 2.5, so one copy gives 2.5^6 = 244.140625; the two
  // further copies add 0.1 each, and 244.140625 * 1.2 = 292.96875, which the text rounds to 293.0.
  EXPECT_FLOAT_EQ(w.items().hairItemNumBuff[6], 292.96875f);
  EXPECT_EQ(w.items().InfoText[6]->text, w.T(18) + "," + w.T(21) + "\nx293.0" + w.T(25));
  // Seven copies of the worn E are six beyond the first, hence 1 + 6 * 0.1; the worn hair is a
  // single E, so the three S copies leave hairNumBuff at 1.
  EXPECT_FLOAT_EQ(w.items().shoseNumBuff, 1.6f);
  EXPECT_FLOAT_EQ(w.items().hairNumBuff, 1.0f);
}

TEST(ItemEquip, WearingAGradeChangesTheSumsAndTheRunnerAtOnce) {
  CollectionWorld w;
  w.SetCounts("hair", {{"D", 1}});
  w.SetCounts("shose", {{"C", 1}});
  w.Start();
  const double gold = w.pm().goldBuffSum, speed = w.pm().playerSpeedSum;
  w.OpenPanel(3);
  EXPECT_TRUE(w.items().CallIconItem[0]->ActiveSelf());
  w.Click("ItemManager.EquipItem", 1);
  EXPECT_EQ(w.items().currentHair(), 1);
  EXPECT_NEAR(w.pm().goldBuffSum, gold * 2.5, 1e-9);
  EXPECT_EQ(w.pm().PlayerHair->frame, 1);
  EXPECT_FALSE(w.items().CallIconItem[0]->ActiveSelf());
  EXPECT_EQ(w.Played(ui::AudioManager::EfxSound, "SelectEfx"), 1);

  w.Click("ItemManager.TabChange", 2);
  w.Click("ItemManager.EquipItem", 2);
  EXPECT_NEAR(w.pm().playerSpeedSum, speed * double(2.97f), 1e-6);
  EXPECT_EQ(w.pm().PlayerFootFront->frame, 2);

  // A grade not owned is refused and changes nothing.
  const int refusals = w.Refusals();
  w.Click("ItemManager.EquipItem", 3);
  EXPECT_EQ(w.Refusals(), refusals + 1);
  EXPECT_EQ(w.items().currentShose(), 2);
}

TEST(ItemCombine, FiveOfTheWornGradeBecomeOneOfTheNextWhichIsWorn) {
  CollectionWorld w;
  w.SetCounts("hair", {{"E", 5}});
  w.Start();
  w.OpenPanel(3);
  EXPECT_EQ(w.items().CombineBtnImage[0]->sprite, "BtnGreen");
  w.Click("ItemManager.CombineItem", 0);
  EXPECT_EQ(w.Count("hairSumE"), 0);
  EXPECT_EQ(w.Count("hairSumD"), 1);
  EXPECT_EQ(w.items().currentHair(), 1);
  EXPECT_FALSE(w.items().CallIconItem[0]->ActiveSelf());
  EXPECT_EQ(w.pm().PlayerHair->frame, 1);
  EXPECT_EQ(w.Played(ui::AudioManager::EfxSound, "RefineSuccess"), 1);
}

TEST(ItemCombine, ALowerGradeKeepsTheWornOneAndTheTopGradeSaysNine) {
  CollectionWorld w;
  w.SetCounts("costume", {{"L", 5}, {"UU", 1}, {"YY", 6}});
  w.store.SetInt("currentCostume", 15);
  w.Start();
  w.OpenPanel(3);
  w.Click("ItemManager.TabChange", 1);
  w.items().itemPages.ShowRow(10, 26);
  w.Click("ItemManager.CombineItem", 10);
  EXPECT_EQ(w.Count("costumeSumLL"), 1);
  EXPECT_EQ(w.items().currentCostume(), 15);

  w.items().itemPages.ShowRow(25, 26);
  w.Frames(1);
  EXPECT_EQ(w.items().CombineBtnImage[25]->sprite, "BtnGreen");
  // Six copies are enough to turn the button green, but YY has no grade above it, so the press
  // brings a message and spends nothing.
  w.Click("ItemManager.CombineItem", 25);
  EXPECT_EQ(w.Message(), w.T(176));
  EXPECT_EQ(w.Count("costumeSumYY"), 6);
}

TEST(ItemCombine, CombineAllCascadesThroughSeveralGradesInOnePress) {
  CollectionWorld w;
  w.SetCounts("shose", {{"E", 25}});
  w.Start();
  w.OpenPanel(3);
  w.Click("ItemManager.TabChange", 2);
  EXPECT_EQ(w.items().CombineAllBtnImage->sprite, "BtnGreen");
  w.Click("ItemManager.CombineAllBtn");
  EXPECT_EQ(w.Count("shoseSumE"), 0);
  EXPECT_EQ(w.Count("shoseSumD"), 0);
  EXPECT_EQ(w.Count("shoseSumC"), 1);
  EXPECT_EQ(w.items().currentShose(), 2);
  EXPECT_EQ(w.Message(), w.T(179));
  EXPECT_EQ(w.Played(ui::AudioManager::EfxSound, "RefineSuccess"), 6);
  EXPECT_EQ(w.pm().PlayerFootBack->frame, 2);

  // Nothing left to combine: no message.
  w.Click("ItemManager.CombineAllBtn");
  EXPECT_EQ(w.Played(ui::AudioManager::EfxSound, "RefineSuccess"), 6);
}

TEST(ItemCombine, HoldingCombineRepeatsUntilTooFewAreLeft) {
  CollectionWorld w;
  // 25 of the 27 E go into five D. The hold works on row 0 alone, so those five D are not combined
  // further.
  w.SetCounts("hair", {{"E", 27}});
  w.Start();
  w.OpenPanel(3);
  engine::Button& combine = *dynamic_cast<engine::Button*>(w.items().CombineBtnImage[0]);
  const engine::Vec2 at = engine::ScreenBounds(combine, w.Scene().camera).Center();
  // A hold needs time between Down and Up, so raw pointer events are sent to the button's centre
  // instead of a Click.
  w.game->input.Pointer({engine::PointerEvent::Kind::Down, at});
  w.Seconds(0.6);
  w.game->input.Pointer({engine::PointerEvent::Kind::Up, at});
  w.Frames(2);
  EXPECT_EQ(w.Count("hairSumE"), 2);
  EXPECT_EQ(w.Count("hairSumD"), 5);
  // The hold stopped rather than refuse every frame; only the release's own click is refused.
  EXPECT_LE(w.Refusals(), 1);
}

TEST(ItemLimits, CountsNeverWrapAndHandEditedGradesStayInRange) {
  CollectionWorld w;
  // One more D would pass INT_MAX, so both ways of combining leave the five E unspent.
  w.SetCounts("hair", {{"E", 5}, {"D", INT_MAX}});
  // 40 lies past the last grade index and is read as 25, YY.
  w.store.SetInt("currentCostume", 40);
  w.Start();
  w.OpenPanel(3);
  w.Click("ItemManager.CombineItem", 0);
  EXPECT_EQ(w.Count("hairSumE"), 5);
  EXPECT_EQ(w.Count("hairSumD"), INT_MAX);
  w.Click("ItemManager.CombineAllBtn");
  EXPECT_EQ(w.Count("hairSumE"), 5);
  EXPECT_EQ(w.items().WornGrade(1), 25);
  w.Click("ItemManager.TabChange", 1);
  w.Frames(2);
  EXPECT_EQ(w.items().currentEquipItem, 25);

  // A huge hand-edited count combines in one press without a pause.
  w.store.SetInt("costumeSumE", INT_MAX);
  w.Click("ItemManager.CombineAllBtn");
  // INT_MAX is 2147483647: 2 E stay and 429496729 D are made, which are divided by five in turn,
  // up to MM.
  EXPECT_EQ(w.Count("costumeSumE"), INT_MAX % 5);
  EXPECT_EQ(w.Count("costumeSumMM"), 1);  // 5^13 E items make one MM
}

TEST(ItemTestKey, TheHeldIKeyAddsToTheShownTab) {
  CollectionWorld w;
  w.Start(true);
  w.OpenPanel(3);
  w.Key("I");
  EXPECT_EQ(w.Count("hairSumE"), 2);
  EXPECT_EQ(w.Count("hairSumYY"), 1);
  w.Click("ItemManager.TabChange", 3);
  // The key takes one draw per relic as the number of copies to add: the fourth draw gives relic 4
  // four copies, the eleventh gives relic 11 three.
  w.Queue({1, 2, 3, 4, 1, 2, 3, 4, 1, 2, 3});
  w.Key("I");
  w.Frames(1);
  EXPECT_EQ(w.Count("relicSum04"), 4);
  EXPECT_EQ(w.Count("relicSum11"), 3);
  EXPECT_EQ(w.items().RelicNumText[3]->text, "x4");
}
