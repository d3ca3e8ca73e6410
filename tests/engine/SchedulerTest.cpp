/*
 * Drives the scheduler with hand-picked times instead of a real clock and counts the calls that
 * come due. Work is registered under an owner and, for delayed calls, a name; RunDue is then given
 * a rising absolute time in seconds.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/Scheduler.h"

using engine::Scheduler;

TEST(Scheduler, DelayedCallsRunWhenDueAndCancelByNameAndOwner) {
  Scheduler s;
  int a = 0, b = 0, other = 0;
  // Owners are told apart by address, so the equal values do not matter.
  const int ownerA = 0, ownerB = 0;
  s.Invoke(&ownerA, "Reset", 0.2f, [&] { ++a; });
  s.Invoke(&ownerA, "Reset", 0.3f, [&] { ++a; });
  s.Invoke(&ownerB, "Reset", 0.2f, [&] { ++other; });
  s.Invoke(&ownerA, "Other", 0.2f, [&] { ++b; });
  s.RunDue(0.19);
  EXPECT_EQ(a + b + other, 0);
  EXPECT_TRUE(s.IsInvoking(&ownerA, "Reset"));
  s.CancelInvoke(&ownerA, "Reset");
  EXPECT_FALSE(s.IsInvoking(&ownerA, "Reset"));
  s.RunDue(1.0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(other, 1);
}

TEST(Scheduler, RoutinesRunTheirFirstStepAtOnceThenKeepTheirRhythm) {
  Scheduler s;
  const int owner = 0;
  std::vector<double> at;
  s.StartRoutine(&owner, [&] {
    at.push_back(s.Now());
    // The result is the wait before the next step, and a negative one ends the routine: the fourth
    // step returns -1.
    return at.size() < 4 ? 0.05f : -1.0f;
  });
  ASSERT_EQ(at.size(), 1u);
  // Frames of 1/60 s: steps come at 0.05, 0.10, 0.15 however the frames fall.
  for (int f = 1; f <= 30; ++f) s.RunDue(f / 60.0);
  ASSERT_EQ(at.size(), 4u);
  EXPECT_NEAR(at[1], 0.05, 1e-6);
  EXPECT_NEAR(at[3], 0.15, 1e-6);
}

TEST(Scheduler, EveryWaitsFirstAndCatchesUpAfterALongFrame) {
  Scheduler s;
  const int owner = 0;
  int ticks = 0;
  auto id = s.Every(&owner, 1.0f, [&] { ++ticks; });
  s.RunDue(0.99);
  EXPECT_EQ(ticks, 0);
  // One call covers the ticks due at 1, 2 and 3 s.
  s.RunDue(3.5);
  EXPECT_EQ(ticks, 3);
  s.StopRoutine(id);
  s.RunDue(10);
  EXPECT_EQ(ticks, 3);
}

TEST(Scheduler, StopAllDropsAnOwnersWork) {
  Scheduler s;
  const int owner = 0;
  int n = 0;
  s.Every(&owner, 0.1f, [&] { ++n; });
  s.Invoke(&owner, "X", 0.1f, [&] { ++n; });
  s.StopAll(&owner);
  s.RunDue(5);
  EXPECT_EQ(n, 0);
  EXPECT_EQ(s.Pending(), 0u);
}
