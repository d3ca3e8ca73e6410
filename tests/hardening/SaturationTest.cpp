// Record values at the ends of the int range (an import can hold them): the game's steps on
// them stop at the end instead of overflowing.
#include <gtest/gtest.h>

#include <climits>

#include "app/Devices.h"
#include "platform/CurlHttpClient.h"
#include "platform/NullAudioDevice.h"
#include "record/SaturatingInt.h"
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
TEST(Saturation, TheOneIntegerStepStopsAtBothEndsAndIsExactBetween) {
  struct Case { int a; int64_t b; int sum; bool fits; };
  const Case cases[] = {
      {5, -7, -2, true},
      {INT_MAX - 1, 1, INT_MAX, true},
      {INT_MAX, 1, INT_MAX, false},
      {INT_MIN, -1, INT_MIN, false},
      {INT_MIN, int64_t(INT_MAX) * 2 + 1, INT_MAX, true},
      {0, INT64_MAX, INT_MAX, false},
      {-1, INT64_MIN, INT_MIN, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(record::AddClamped(c.a, c.b), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(record::AddFits(c.a, c.b), c.fits) << c.a << " + " << c.b;
  }
  EXPECT_EQ(record::RoomAbove(INT_MAX - 3), 3);
  EXPECT_EQ(record::RoomAbove(-5), INT_MAX);  // a tampered negative count leaves the whole range
}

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
