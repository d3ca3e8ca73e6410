// The developer keys whose targets the runner side owns: auto touch, race levels, items.
#include <gtest/gtest.h>

#include "RunnerWorld.h"

namespace {

void Press(test::RunnerWorld& w, const char* key, int frames = 1) {
  w.game->input.KeyDown(key);
  w.Frames(frames);
  w.game->input.KeyUp(key);
}

TEST(TestKeys, AutoTouchToggleAndRaceLevelsInTestModeOnly) {
  for (bool testMode : {false, true}) {
    SCOPED_TRACE(testMode);
    test::RunnerWorld w;
    w.services.testMode = testMode;
    w.store.SetInt("waterChallegeLv", 26);  // the last water course: no further step up
    w.Start(true);
    Press(w, "A");
    EXPECT_EQ(w.ads().isAuto, !testMode);
    Press(w, "Up");
    EXPECT_EQ(w.d().challegeLv(), testMode ? 2 : 1);
    EXPECT_EQ(w.d().distanceChallegeLv(), testMode ? 2 : 1);
    EXPECT_EQ(w.d().waterChallegeLv(), 26);
    Press(w, "Down", 30);  // held: one step a frame, never below 1
    EXPECT_EQ(w.d().challegeLv(), 1);
    EXPECT_EQ(w.d().waterChallegeLv(), testMode ? 1 : 26);
  }
}

TEST(TestKeys, HeldItemKeyAddsToTheShownKindEveryFrame) {
  test::RunnerWorld w;
  w.services.testMode = true;
  w.Start();
  Press(w, "I", 3);  // hair tab: every grade + 3
  EXPECT_EQ(w.store.GetInt("hairSumE", 0), 4);
  EXPECT_EQ(w.store.GetInt("hairSumYY", 0), 3);
  EXPECT_EQ(w.store.GetInt("costumeSumD", 0), 0);

  w.items().currentItemKind = 3;
  Press(w, "I");
  for (int relic = 1; relic <= 11; ++relic) {
    const int copies = w.store.GetInt(progress::ItemManager::RelicSumKey(relic), 0);
    EXPECT_GE(copies, 1);
    EXPECT_LE(copies, 4);
  }
}

}  // namespace
