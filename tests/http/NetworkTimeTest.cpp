// The network time: the Date header of a web server's answer, read through the real HTTP
// client from a loopback server, up to the attendance panel of the running game.
#include "platform/NetworkTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "events/ChronarFun.h"
#include "events/DailyRewardManager.h"
#include "http/TestHttpServer.h"
#include "platform/CurlHttpClient.h"
#include "support/GameHarness.h"
#include "ui/LanguageManager.h"
#include "ui/MessageManager.h"

namespace {

using platform::ParseHttpDate;
using testhttp::Route;

TEST(HttpDate, ReadsTheThreeFormsAndNothingElse) {
  // 1994-11-06 08:49:37 UTC
  constexpr int64_t kExample = 784111777;
  EXPECT_EQ(ParseHttpDate("Sun, 06 Nov 1994 08:49:37 GMT"), kExample);
  EXPECT_EQ(ParseHttpDate("Sunday, 06-Nov-94 08:49:37 GMT"), kExample);
  EXPECT_EQ(ParseHttpDate("Sun Nov  6 08:49:37 1994"), kExample);
  EXPECT_EQ(ParseHttpDate("Thu, 29 Feb 2024 23:59:59 GMT"), 1709251199);
  EXPECT_EQ(ParseHttpDate("Thu, 01 Jan 1970 00:00:00 GMT"), 0);
  for (const char* bad : {"", "yesterday", "Sun, 06 Nov 1994 08:49:37 UTC", "Sun, 06 Nov 1994 08:49:37 GMT trailing",
                          "Sun, 31 Feb 1994 08:49:37 GMT", "Sun, 29 Feb 2023 08:49:37 GMT", "Sun, 06 Nov 1994 24:00:00 GMT",
                          "Sun, 06 Xyz 1994 08:49:37 GMT", "Sun, 06 Nov 1969 08:49:37 GMT", "Sun, 06 Nov 1994 08:61:37 GMT"})
    EXPECT_FALSE(ParseHttpDate(bad)) << bad;
}

Route WithDate(int status, const std::string& date) {
  Route r;
  r.status = status;
  if (!date.empty()) r.headers = {{"Date", date}};
  return r;
}

class NetworkTimeE2E : public ::testing::Test {
protected:
  NetworkTimeE2E() {
    server.SetRoute("/time", WithDate(204, "Tue, 10 Mar 2026 15:00:00 GMT"));
    server.SetRoute("/error", WithDate(500, "Tue, 10 Mar 2026 15:00:00 GMT"));
    server.SetRoute("/garbage", WithDate(200, "about a quarter past three"));
    server.SetRoute("/nodate", WithDate(200, ""));
    Route moved = WithDate(302, "Mon, 01 Jan 2001 00:00:00 GMT");
    moved.location = "/time";
    server.SetRoute("/moved", moved);
    Route hang;
    hang.hang = true;
    server.SetRoute("/hang", hang);
  }

  // One time query through the real client, polled like the frame loop does.
  platform::TimeAnswer Ask(const std::string& path) {
    platform::HttpNetworkTime time(curl, device, server.Url(path), 0.5);
    std::optional<platform::TimeAnswer> answer;
    time.QueryTime([&](const platform::TimeAnswer& a) { answer = a; });
    for (int i = 0; i < 1000 && !answer; ++i) {
      curl.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(answer) << path;
    return answer.value_or(platform::TimeAnswer{});
  }

  testhttp::TestHttpServer server;
  platform::CurlHttpClient curl;
  platform::FakeDevice device;
};

TEST_F(NetworkTimeE2E, AGoodAnswerGivesItsDateAndEveryBadOneAReason) {
  const platform::TimeAnswer good = Ask("/time");
  EXPECT_TRUE(good.success) << good.error;
  EXPECT_EQ(good.utcSeconds, *ParseHttpDate("Tue, 10 Mar 2026 15:00:00 GMT"));
  // Only the final answer of a redirect counts.
  EXPECT_EQ(Ask("/moved").utcSeconds, good.utcSeconds);
  for (const char* path : {"/error", "/garbage", "/nodate", "/hang"}) {
    const platform::TimeAnswer bad = Ask(path);
    EXPECT_FALSE(bad.success) << path;
    EXPECT_FALSE(bad.error.empty()) << path;
  }
  EXPECT_NE(Ask("/hang").error.find("0.5 s"), std::string::npos);
  EXPECT_TRUE(Ask("/time").success) << "a failure leaves nothing stuck";
}

// The game itself on the real client: the attendance panel opens on a good answer and
// shows message 18 on each bad one, while frames keep running.
class AttendanceE2E : public NetworkTimeE2E {
protected:
  AttendanceE2E() {
    // Bad answers that take a while: on one busy core an instant one is back before the
    // first frame has polled, and the test would not see any frame run meanwhile.
    server.SetRoute("/error", Slow(WithDate(500, "Tue, 10 Mar 2026 15:00:00 GMT")));
    server.SetRoute("/garbage", Slow(WithDate(200, "about a quarter past three")));
  }
  static Route Slow(Route r) {
    r.delayMs = 200;
    return r;
  }
  void StartGame(const std::string& path) {
    time_.emplace(curl, game.device, server.Url(path), 0.5);
    game.services.http = &curl;
    game.services.networkTime = &*time_;
    if (!game.game->ActiveScene()) game.Start();
  }
  // Presses the attendance button and runs frames until an answer shows; returns the
  // frames it took (the frame loop never waits for the network).
  int PressAndWait() {
    events::DailyRewardManager::instance->DailyRewardPanelOnOff();
    const std::string asking = ui::LanguageManager::languageManager->T(185);
    int frames = 0;
    for (; frames < 3000 && Message() == asking; ++frames) {
      curl.Poll();
      game.Frames(1);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return frames;
  }
  std::string Message() { return ui::MessageManager::instance->MessageText->text; }
  bool PanelShown() { return events::DailyRewardManager::instance->DailyRewardPanel->ActiveSelf(); }

  test::GameHarness game;
  std::optional<platform::HttpNetworkTime> time_;
};

TEST_F(AttendanceE2E, GoodBadAndTimedOutAnswersReachThePanel) {
  for (const char* bad : {"/error", "/garbage", "/hang"}) {
    StartGame(bad);
    const int frames = PressAndWait();
    EXPECT_GT(frames, 1) << bad << ": frames ran while the question was out";
    EXPECT_FALSE(PanelShown()) << bad;
    EXPECT_EQ(Message(), ui::LanguageManager::languageManager->T(186)) << bad;
  }
  StartGame("/time");
  PressAndWait();
  EXPECT_TRUE(PanelShown());
  EXPECT_EQ(events::ChronarFun::instance->month, 3);
  EXPECT_EQ(events::ChronarFun::instance->day, 11);
}

}  // namespace
