// The private displays the window tests run on: tests start them in parallel.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "window/XvfbDisplay.h"

namespace {

// Drops the colon from the name: ":5" looks for the socket file X5.
bool Listening(const std::string& name) { return std::filesystem::exists("/tmp/.X11-unix/X" + name.substr(1)); }

}  // namespace

TEST(XvfbDisplay, TwoStartedAtOnceEachGetADisplayThatOutlivesTheOther) {
  // optional lets each constructor run on its own thread, and lets first be destroyed alone later.
  std::optional<window_test::XvfbDisplay> first, second;
  std::thread a([&] { first.emplace(); });
  std::thread b([&] { second.emplace(); });
  a.join();
  b.join();
  if (!first->Ready()) GTEST_SKIP() << first->WhyNot();
  ASSERT_TRUE(second->Ready()) << second->WhyNot();
  EXPECT_NE(first->Name(), second->Name());
  const std::string name = second->Name();
  // The destructor waits for its server to exit, so the check below runs after it has gone.
  first.reset();
  EXPECT_TRUE(Listening(name)) << name << " went away with the other test's server";
}
