// Record values at the ends of the int range (an import can hold them): the game's steps on
// them stop at the end instead of overflowing.
#include <gtest/gtest.h>

#include <climits>

#include "app/Devices.h"
#include "platform/CurlHttpClient.h"
#include "platform/NullAudioDevice.h"
#include "run/GoalManager.h"
#include "support/GameHarness.h"
#include "ui/CallIconManager.h"

namespace {

TEST(Saturation, PlayTimeStopsAtTheTopOfTheRange) {
  test::GameHarness h;
  h.store.SetInt("playTime", INT_MAX - 1);
  h.Start("Main");
  h.Seconds(3.5);
  EXPECT_EQ(h.store.GetInt("playTime", 0), INT_MAX);
}

TEST(Saturation, TheLowestDistanceRaceLevelOpensNoLongerGoal) {
  test::GameHarness h;
  h.store.SetInt("distanceChallegeLv", INT_MIN);
  h.Start("Main");
  h.Seconds(0.5);
  EXPECT_FALSE(ui::CallIconManager::LongerGoalOpen());
  run::GoalManager::instance->ChangeGoalDistance(1);
  EXPECT_EQ(h.store.GetInt("runningMachineGoalDistance", 0), 0);
}

TEST(Saturation, HugeDrawCountsStillReachTheDrawAchievement) {
  test::GameHarness h;
  for (const char* key : {"hairGachaSum", "costumeGachaSum", "shoseGachaSum", "gachaRelicSum"}) h.store.SetInt(key, INT_MAX);
  h.Start("Main");
  EXPECT_TRUE(ui::CallIconManager::AchievementClaimable());
}

// The headless game's silent device kept every call it was given: 144 MB after 40 hours.
TEST(SilentAudio, TheGamesOwnDeviceKeepsNoLog) {
  auto device = app::MakeAudio(true, STRIDE_ASSETS);
  auto* silent = dynamic_cast<platform::NullAudioDevice*>(device.get());
  ASSERT_NE(silent, nullptr);
  for (int i = 0; i < 10000; ++i) {
    silent->Play(i % 10, "FootSound[0]", false);
    silent->SetVolume(i % 10, 0.5f);
  }
  EXPECT_TRUE(silent->Log().empty());
  EXPECT_EQ(silent->CurrentClip(3), "FootSound[0]");
  EXPECT_FLOAT_EQ(silent->Volume(3), 0.5f);
}

TEST(Redirects, WhatBeganOnHttpsStaysOnHttps) {
  EXPECT_STREQ(platform::RedirectProtocols("https://sheets.example/export"), "https");
  EXPECT_STREQ(platform::RedirectProtocols("HTTPS://sheets.example/export"), "https");
  EXPECT_STREQ(platform::RedirectProtocols("http://127.0.0.1:8080/x"), "http,https");
}

}  // namespace
