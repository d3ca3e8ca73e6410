/*
 * Checks what the statistics panel prints and paints for given values. The tests put levels and
 * chances in the store, or write sums straight onto the player manager, then open the panel or
 * step a frame so that it redraws. They read the result back through info(). Values stored before
 * Open are already in place when the scene starts, while later changes need a frame before they
 * show.
 */
#include <gtest/gtest.h>

#include "ProgressWorld.h"

namespace test {
namespace {

struct Stats : ::testing::Test {
  ProgressWorld w;
  void SetUp() override { w.store.SetInt("Language", 1); }
  std::vector<std::string> Lines() {
    std::vector<std::string> lines;
    std::string s = w.info().InfoText->text;
    // Each pass cuts off the part already taken, and what remains after the last newline becomes
    // the final entry. "a\nb" gives two lines, and an empty text gives one empty line, so the
    // result is never empty.
    for (size_t at; (at = s.find('\n')) != std::string::npos; s.erase(0, at + 1)) lines.push_back(s.substr(0, at));
    lines.push_back(s);
    return lines;
  }
};

TEST_F(Stats, TheSuperSprintLinesAndTheLastRelicJoinAtTheTopChance) {
  // The chance is stored in tenths of a percent: 999 prints as 99.9%, one step below the top of
  // 1000.
  w.store.SetInt("playerSprintProbability", 999);
  w.Open(ui::PanelOnOffManager::Statistics);
  // Seven lines below the top chance, nine at it (the block's own list of lines).
  EXPECT_EQ(Lines().size(), 7u);
  EXPECT_EQ(Lines()[4], "Sprint Chance: 99.9%");
  EXPECT_FALSE(w.info().LockedRelic[0]->ActiveSelf());
  w.store.SetInt("playerSprintProbability", 1000);
  w.Frames(1);
  const auto lines = Lines();
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[5], "Super Sprint Speed: 150%");
  EXPECT_EQ(lines[6], "Super Sprint Chance: 1.0%");
  EXPECT_EQ(lines[8], w.T(21) + ": 100%");
  EXPECT_TRUE(w.info().LockedRelic[0]->ActiveSelf());
}

TEST_F(Stats, AbilityLinesPrintTheirFormats) {
  w.Open(ui::PanelOnOffManager::Statistics);
  w.pm().playerSpeedSum = 1500;
  // 2.25 lies exactly halfway between two one-decimal values, and the panel must round it up to
  // 2.3.
  w.pm().playerRestoreHpSum = 2.25;
  w.Frames(1);
  auto lines = Lines();
  EXPECT_EQ(lines[0], "Speed: 1.500 km");
  EXPECT_EQ(lines[1], "Max Stamina: " + w.ui().ChangeNumber(w.pm().playerMaxHpSum));
  EXPECT_EQ(lines[2], "Stamina Recovery: +2.3/s");
  EXPECT_EQ(lines[3], "Sprint Speed: 150%");
  EXPECT_EQ(lines[4], "Sprint Chance: 1.0%");
  EXPECT_EQ(lines[5], w.T(20) + ": 100%");
  // Just under 1000 the speed stays in metres with two decimals, where 1500 became 1.500 km.
  w.pm().playerSpeedSum = 999.994;
  w.pm().playerRestoreHpSum = 123456;
  w.Frames(1);
  lines = Lines();
  EXPECT_EQ(lines[0], "Speed: 999.99 m");
  EXPECT_EQ(lines[2], "Stamina Recovery: +" + w.ui().ChangeNumber(123456.0) + "/s");
}

TEST_F(Stats, WornItemsShowTheirGradeAndTheSetMarksNeedOneGradeAboveE) {
  w.Open(ui::PanelOnOffManager::Statistics);
  for (auto& m : w.info().SetBuffImage) EXPECT_FALSE(m->ActiveSelf());
  EXPECT_EQ(w.info().ItemGradeText[0]->text, "E");
  for (const char* key : {"currentHair", "currentCostume", "currentShose"}) w.store.SetInt(key, 5);
  w.Frames(1);
  for (auto& m : w.info().SetBuffImage) EXPECT_TRUE(m->ActiveSelf());
  const progress::ItemManager& items = *progress::ItemManager::instance;
  EXPECT_EQ(w.info().ItemGradeText[1]->text, items.ItemGrade[5]);
  EXPECT_EQ(w.info().ItemImage[1]->sprite, "item_costume@5");
  EXPECT_EQ(w.info().ItemBgImag[2]->color, items.gradeColor[5]);
  // Grades 5, 5 and 6 are all above E but no longer equal, so the set marks go out.
  w.store.SetInt("currentShose", 6);
  w.Frames(1);
  for (auto& m : w.info().SetBuffImage) EXPECT_FALSE(m->ActiveSelf());
}

TEST_F(Stats, UnownedRelicsAreDarkOnGrey) {
  // The key counts relics from one, so level 4 under 03 shows at index 2.
  w.store.SetInt("relicLv03", 4);
  w.Open(ui::PanelOnOffManager::Statistics);
  const auto& info = w.info();
  ASSERT_EQ(info.RelicBgImage.size(), 11u);
  EXPECT_EQ(info.RelicLvText[0]->text, "Lv.0");
  EXPECT_EQ(info.RelicBgImage[0]->color, (engine::Color{0.5f, 0.5f, 0.5f, 1}));
  EXPECT_EQ(info.RelicImage[0]->color, (engine::Color{0, 0, 0, 1}));
  EXPECT_EQ(info.RelicLvText[2]->text, "Lv.4");
  EXPECT_EQ(info.RelicImage[2]->color, (engine::Color{1, 1, 1, 1}));
  EXPECT_EQ(info.RelicImage[2]->sprite, "relic_03");
}

}  // namespace
}  // namespace test
