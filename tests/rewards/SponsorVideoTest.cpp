// The game's own sponsor clip as the video service: it covers the screen, counts down,
// pays at the end and not when closed, and goes quietly with its scene.
#include <gtest/gtest.h>

#include "app/Script.h"
#include "app/Settings.h"
#include "engine/Text.h"
#include "platform/SponsorVideo.h"
#include "rewards/RewardsWorld.h"

#include <filesystem>
#include <fstream>

namespace test {
namespace {

class SponsorClip : public RewardsWorld, public ::testing::Test {
protected:
  void SetUp() override {
    services.video = &sponsor;
    Start();
  }
  // The scene goes first: its clip and its glue still reach the service as they go.
  void TearDown() override { game.reset(); }
  engine::Object* Clip() { return Scene().Canvas().Find("RewardedVideo"); }
  std::string Countdown() {
    auto* t = Find<engine::Text>("RewardedVideo/Countdown");
    return t ? t->text : "(none)";
  }

  platform::SponsorVideo sponsor{*game, 3.0f};
};

TEST_F(SponsorClip, WatchedToTheEndItPaysAndGoes) {
  ads().AdsBtn(1);
  ASSERT_NE(Clip(), nullptr);
  Frames(1);
  EXPECT_EQ(Countdown(), "3");
  // The clip takes every tap: the stage underneath gets none.
  engine::Button* under = game->ButtonAt(kStage);
  EXPECT_TRUE(!under || under->binding != "ClickScreen.ScreenClick");
  Seconds(1.5);
  EXPECT_EQ(Countdown(), "2");
  EXPECT_EQ(d().adsSum(), 0);
  Seconds(1.6);
  EXPECT_EQ(Clip(), nullptr);
  EXPECT_FALSE(sponsor.IsShowing());
  EXPECT_EQ(d().adsSum(), 1);
  EXPECT_GE(d().gem(), 50);
}

TEST_F(SponsorClip, ClosedEarlyItPaysNothingAndTheNextOneStillWorks) {
  ads().AdsBtn(3);
  Seconds(1.0);
  Click("RewardedVideo.Close");
  Frames(1);
  EXPECT_EQ(Clip(), nullptr);
  EXPECT_EQ(d().adsX2BuffRemainTime(), 0);
  EXPECT_EQ(ads().adsKind, 3);
  // A second request while one shows is ignored; the first one pays once.
  ads().AdsBtn(3);
  ads().AdsBtn(4);
  Seconds(3.5);
  EXPECT_EQ(d().adsSum(), 1);
  EXPECT_EQ(d().adsX2GoldRemainTime() > 0, true) << "the kind stored last decides";
}

TEST_F(SponsorClip, ASceneChangeUnderTheClipTakesItAlongWithoutPaying) {
  ads().AdsBtn(1);
  Seconds(2.5);
  Start("Main");
  EXPECT_FALSE(sponsor.IsShowing());
  Seconds(2.0);
  EXPECT_EQ(d().adsSum(), 0);
  ads().AdsBtn(1);
  EXPECT_TRUE(sponsor.IsShowing());
}

TEST(VideoScriptLine, FinishesOrClosesAndNothingElse) {
  const app::ScriptParse ok = app::ParseScript("1 video finish\n2 video close\n");
  ASSERT_TRUE(ok.error.empty()) << ok.error;
  ASSERT_EQ(ok.events.size(), 2u);
  EXPECT_EQ(ok.events[0].kind, app::ScriptEvent::Kind::VideoFinish);
  EXPECT_EQ(ok.events[1].kind, app::ScriptEvent::Kind::VideoClose);
  for (const char* bad : {"1 video\n", "1 video pause\n", "1 video finish now\n"})
    EXPECT_NE(app::ParseScript(bad).error, "") << bad;
}

TEST(VideoSetting, TheClipLengthIsOneToOneHundredTwentySeconds) {
  const std::filesystem::path file = std::filesystem::temp_directory_path() / "stride-video-setting.json";
  auto load = [&](const std::string& json, app::Settings& s) {
    std::ofstream(file) << json;
    return app::LoadSettings(file.string(), s);
  };
  app::Settings s;
  EXPECT_EQ(s.videoSeconds, 15.0);
  EXPECT_EQ(load(R"({"videoSeconds": 30})", s), "");
  EXPECT_EQ(s.videoSeconds, 30.0);
  for (const char* bad : {R"({"videoSeconds": 0.5})", R"({"videoSeconds": 121})", R"({"videoSeconds": "15"})"}) {
    EXPECT_NE(load(bad, s), "") << bad;
    EXPECT_EQ(s.videoSeconds, 30.0) << bad;
  }
  std::filesystem::remove(file);
}

}  // namespace
}  // namespace test
