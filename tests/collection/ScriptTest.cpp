// The built game driven by a script through the bound buttons, its record dumped at quit.
#include <gtest/gtest.h>

#include "support/RunStride.h"

using test::DumpValue;
using test::RunStride;

TEST(CollectionScript, DrawsCombinesEquipsAndRefinesThroughTheBoundButtons) {
  test::TempDir dir;
  const std::string record = dir.File("rec.txt", "gem\tint\t5000\nplayerLv\tint\t10\nhairSumE\tint\t27\n"
                                                 "relicSum01\tint\t5\nrelicLv01\tint\t1\n");
  ASSERT_EQ(RunStride("record import " + record + " " + dir.Arg()).code, 0);
  const std::string script = dir.File("s.txt",
                                      "0.3 click PanelOnOffManager.PanelOnOff 4\n"
                                      "0.5 click GachaManager.GachaCostumeBtn 55\n"
                                      "2.0 click GachaManager.GachaResultPanelOff\n"
                                      "2.3 click PanelOnOffManager.PanelOnOff 3\n"
                                      "2.5 click ItemManager.CombineAllBtn\n"
                                      "2.9 click ItemManager.EquipItem 0\n"
                                      "3.1 click ItemManager.TabChange 3\n"
                                      "3.3 press ItemManager.RefineRelicBtn 0\n"
                                      "3.8 release ItemManager.RefineRelicBtn 0\n");
  auto r = RunStride("--headless --seed 3 --scene Main --seconds 4 --dump-record --script " + script + " " + dir.Arg());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(DumpValue(r.out, "gem"), "4500");
  EXPECT_EQ(DumpValue(r.out, "costumeGachaSum"), "55");
  // 27 E hair: combine-all makes one C and wears it; equipping E again wears one of the two left.
  EXPECT_EQ(DumpValue(r.out, "hairSumE"), "2");
  EXPECT_EQ(DumpValue(r.out, "hairSumC"), "1");
  EXPECT_EQ(DumpValue(r.out, "currentHair"), "0");
  // Held refine spends every spare copy of relic 1 within half a second.
  EXPECT_EQ(DumpValue(r.out, "relicSum01"), "1");
  EXPECT_EQ(DumpValue(r.out, "refineSum"), "4");
}
