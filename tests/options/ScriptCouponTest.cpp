#include <gtest/gtest.h>

#include "http/TestHttpServer.h"
#include "support/RunStride.h"

namespace test {
namespace {

// The shipped binary with a settings file naming a loopback sheet, and a script that
// opens the options, types the coupon and applies it, as a player would.
TEST(ScriptedCoupon, TypedIntoTheBoxAndRedeemedByTheBinary) {
  testhttp::TestHttpServer server;
  testhttp::Route sheet;
  sheet.body = "WINTER#1\t250";
  server.SetRoute("/coupon", sheet);
  TempDir dir;
  const std::string settings =
      dir.File("settings.json", R"({"URL_coupon": ")" + server.Url("/coupon") + R"(", "sheetTimeout": 5})");
  const std::string script = dir.File("s.txt",
                                      "0.2 click OptionManager.OptionPanelOnOff\n"
                                      "30 type inputField WINTER#1\n"
                                      "30.1 click OptionManager.CuponApplyBtn\n");
  // The sheet arrives while the game runs on. A headless game runs its frames as fast as
  // it can, so the script waits some 30000 short frames (well over the loopback's real
  // answer time) before it types.
  const Result r = RunStride("--headless --scene Main --seconds 30.2 --dt 0.001 --dump-record " + dir.Arg() +
                             " --settings " + settings + " --script " + script);
  ASSERT_EQ(r.code, 0) << r.out;
  EXPECT_EQ(DumpValue(r.out, "coupon"), "WINTER#1") << r.out;
  EXPECT_EQ(DumpValue(r.out, "gem"), "250");
}

TEST(ScriptedCoupon, ABadSettingStopsTheStartNamingTheField) {
  TempDir dir;
  const std::string settings = dir.File("settings.json", R"({"URL_recover": "gopher://old.example/"})");
  const Result r = RunStride("--headless --frames 1 " + dir.Arg() + " --settings " + settings);
  EXPECT_EQ(r.code, 1);
  EXPECT_NE(r.out.find("\"URL_recover\""), std::string::npos) << r.out;
}

TEST(ScriptedCoupon, TypingIntoABoxThatIsNotShownIsAScriptFault) {
  TempDir dir;
  const std::string script = dir.File("s.txt", "0.2 type inputField CODE\n");
  const Result r = RunStride("--headless --scene Main --seconds 1 " + dir.Arg() + " --script " + script);
  EXPECT_EQ(r.code, 2);
  EXPECT_NE(r.out.find("inputField"), std::string::npos) << r.out;
}

}  // namespace
}  // namespace test
