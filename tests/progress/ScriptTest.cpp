#include <gtest/gtest.h>

#include <string>

#include "support/RunStride.h"

namespace test {
namespace {

// The built game buys, holds, exchanges and claims through the bound buttons of a script,
// and the stored record shows each result.
TEST(ProgressScript, BuysHoldBuysExchangesAndClaimsThroughTheBoundButtons) {
  TempDir dir;
  const std::string record = dir.File("start.txt",
                                      "Language\tint\t1\n"
                                      "gold\tstring\t1000000\n"
                                      "gem\tint\t150\n"
                                      "adsSum\tint\t30\n");
  ASSERT_EQ(RunStride("record import " + record + " " + dir.Arg()).code, 0);
  const std::string script = dir.File("s.txt",
                                      "0.2 click PanelOnOffManager.PanelOnOff 1\n"
                                      "0.4 click UpgradeManager.UpgradeBtn 3\n"
                                      "0.6 press UpgradeManager.UpgradeBtn 0\n"
                                      "1.6 release UpgradeManager.UpgradeBtn 0\n"
                                      "1.8 click PanelOnOffManager.PanelOnOff 5\n"
                                      "2.0 click ShopManager.PurchaseGold 0\n"
                                      "2.2 click ShopManager.PurchaseGold 0\n"
                                      "2.4 click PanelOnOffManager.PanelOnOff 9\n"
                                      "2.6 click AchieveManager.GetAchieveRewardBtn 4\n"
                                      "2.8 press AchieveManager.GetAchieveRewardBtn 4\n"
                                      "3.4 release AchieveManager.GetAchieveRewardBtn 4\n");
  auto r = RunStride("--headless --scene Main --seconds 3.6 --dump-record --script " + script + " " + dir.Arg());
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(DumpValue(r.out, "playerMaxHpLv"), "2");
  EXPECT_EQ(DumpValue(r.out, "playerMaxHp"), "11");
  // One second held from 0.2 s on: about 48 purchases at 60 frames a second, one per frame.
  const int speedLv = std::stoi(DumpValue(r.out, "playerSpeedLv"));
  EXPECT_GE(speedLv, 45);
  EXPECT_LE(speedLv, 52);
  // 150 gems: one exchange, the second refused; then three video claims of 10 gems.
  EXPECT_EQ(DumpValue(r.out, "gem"), "80");
  EXPECT_EQ(DumpValue(r.out, "achieveAdsSum"), "40");
}

}  // namespace
}  // namespace test
