/*
 * Checks the HTTP client against a small server run by the test itself, so each outcome can be
 * brought about at will. The fixture sets up one route per behaviour: plain answers, bodies around
 * the size cap, redirects and a request that hangs. Tests use either Get, whose callback runs
 * inside Poll on the calling thread, or GetBlocking, which returns the response directly. Both
 * report through HttpResponse, where status names the kind of outcome, code holds the HTTP number
 * and error explains a failure.
 */
#include "platform/CurlHttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "http/TestHttpServer.h"

namespace {

using platform::CurlHttpClient;
using platform::HttpRequestOptions;
using platform::HttpResponse;
using platform::HttpStatus;
using testhttp::Route;
using testhttp::TestHttpServer;

// Small enough that bodies just under and over the limit are cheap to send.
constexpr std::size_t kCap = 1000;

Route Answer(int status, std::string body) {
  Route route;
  route.status = status;
  route.body = std::move(body);
  return route;
}

// The target is passed on as given, so it can be a path on this server or a full address with
// another scheme.
Route Redirect(const std::string& location) {
  Route route = Answer(302, "");
  route.location = location;
  return route;
}

class CurlHttpClientTest : public ::testing::Test {
protected:
  CurlHttpClientTest() {
    server.SetRoute("/ok", Answer(200, "hello\tsheet\n"));
    server.SetRoute("/missing", Answer(404, "gone"));
    server.SetRoute("/at-cap", Answer(200, std::string(kCap, 'a')));
    server.SetRoute("/big-declared", Answer(200, std::string(kCap + 1, 'b')));
    Route streamed = Answer(200, std::string(20 * kCap, 'c'));
    // With no length announced, the client can't refuse up front and has to count bytes as they
    // arrive: 20,000 of them against a cap of 1000.
    streamed.sendLength = false;
    server.SetRoute("/big-streamed", streamed);
    server.SetRoute("/redirect", Redirect("/ok"));
    // Points at itself, so only the client's own limit on redirects ends it.
    server.SetRoute("/loop", Redirect("/loop"));
    server.SetRoute("/to-file", Redirect("file:///etc/hostname"));
    Route slow;
    slow.hang = true;
    server.SetRoute("/slow", slow);
    options.maxBodyBytes = kCap;
    options.timeoutSeconds = 5.0;
  }

  // Polls like the frame loop until the answer arrives; the limit only keeps a
  // broken client from hanging the suite.
  std::optional<HttpResponse> PollFor(const std::optional<HttpResponse>& answer) {
    // 2000 rounds of 5 ms last at least 10 s, twice the 5 s request timeout, so even a timed-out
    // request is answered before the loop gives up. The answer is taken by reference because the
    // callback fills the caller's variable during Poll.
    for (int i = 0; i < 2000 && !answer; ++i) {
      client.Poll();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return answer;
  }

  // Members are destroyed in reverse order, so the client goes first and the server outlives its
  // requests.
  TestHttpServer server;
  CurlHttpClient client;
  HttpRequestOptions options;
};

TEST_F(CurlHttpClientTest, AnswersArriveThroughPollOnTheCallingThread) {
  std::optional<HttpResponse> answer;
  std::thread::id callbackThread;
  // The callback writes to locals by reference, so they must live until it has run. No lock is
  // needed, since it runs on this thread inside Poll.
  client.Get(server.Url("/ok"), [&](const HttpResponse& response) {
    answer = response;
    callbackThread = std::this_thread::get_id();
  }, options);
  EXPECT_FALSE(answer) << "Get must return before the answer is delivered";

  ASSERT_TRUE(PollFor(answer));
  EXPECT_EQ(answer->status, HttpStatus::Ok);
  EXPECT_EQ(answer->code, 200);
  EXPECT_EQ(answer->body, "hello\tsheet\n");
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
}

TEST_F(CurlHttpClientTest, QueuedRequestsAreAllAnsweredInOrder) {
  std::vector<long> codes;
  // The three routes give different codes or take a redirect, so an answer out of turn would show
  // in the list: the last 200 is the redirect's target, not its 302.
  for (const char* path : {"/ok", "/missing", "/redirect"}) {
    client.Get(server.Url(path), [&](const HttpResponse& response) { codes.push_back(response.code); }, options);
  }
  for (int i = 0; i < 2000 && codes.size() < 3; ++i) {
    client.Poll();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_THAT(codes, ::testing::ElementsAre(200, 404, 200));
}

struct OutcomeCase {
  const char* name;
  std::string path;  // on the test server, or a full URL when it has a scheme
  HttpStatus status;
  long code;
  std::string body;
};

class CurlOutcomeTest : public CurlHttpClientTest, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(CurlOutcomeTest, EveryOutcomeIsNamed) {
  const OutcomeCase& c = GetParam();
  std::string url = c.path.find("://") == std::string::npos ? server.Url(c.path) : c.path;
  HttpResponse response = client.GetBlocking(url, options);
  EXPECT_EQ(response.status, c.status) << response.error;
  EXPECT_EQ(response.code, c.code);
  if (c.status == HttpStatus::Ok) {
    EXPECT_EQ(response.body, c.body);
    EXPECT_EQ(response.error, "");
  } else {
    EXPECT_NE(response.error, "") << "a failure must say why";
  }
}

// The cap is inclusive: 1000 bytes pass and 1001 are too large. A failure keeps the last HTTP code
// received, so an oversized body still shows 200 and a refused redirect 302, while 0 means that no
// HTTP answer came at all.
INSTANTIATE_TEST_SUITE_P(
    Curl, CurlOutcomeTest,
    ::testing::Values(OutcomeCase{"Ok", "/ok", HttpStatus::Ok, 200, "hello\tsheet\n"},
                      OutcomeCase{"NotFound", "/missing", HttpStatus::HttpError, 404, ""},
                      OutcomeCase{"BodyExactlyAtCap", "/at-cap", HttpStatus::Ok, 200, std::string(kCap, 'a')},
                      OutcomeCase{"DeclaredLengthOverCap", "/big-declared", HttpStatus::TooLarge, 200, ""},
                      OutcomeCase{"StreamedBodyOverCap", "/big-streamed", HttpStatus::TooLarge, 200, ""},
                      OutcomeCase{"RedirectFollowed", "/redirect", HttpStatus::Ok, 200, "hello\tsheet\n"},
                      OutcomeCase{"EndlessRedirects", "/loop", HttpStatus::NetworkError, 302, ""},
                      OutcomeCase{"RedirectToFileRefused", "/to-file", HttpStatus::NetworkError, 302, ""},
                      OutcomeCase{"FileSchemeRefused", "file:///etc/hostname", HttpStatus::NetworkError, 0, ""},
                      OutcomeCase{"MalformedAddress", "http://[::1", HttpStatus::NetworkError, 0, ""}),
    [](const auto& named) { return std::string(named.param.name); });

TEST_F(CurlHttpClientTest, SilentServerTimesOut) {
  // Replaces the fixture's 5 s to keep the test short.
  options.timeoutSeconds = 0.3;
  HttpResponse response = client.GetBlocking(server.Url("/slow"), options);
  EXPECT_EQ(response.status, HttpStatus::Timeout) << response.error;
  EXPECT_NE(response.error, "");
}

TEST_F(CurlHttpClientTest, RefusedConnectionIsANetworkError) {
  // Kept in scope until the request is over, so the port goes on refusing.
  testhttp::RefusingPort refusing;
  HttpResponse response = client.GetBlocking(refusing.Url(), options);
  EXPECT_EQ(response.status, HttpStatus::NetworkError);
  EXPECT_EQ(response.code, 0);
  EXPECT_NE(response.error, "");
}

// The running request hangs far beyond the suite's time limit, so this only
// finishes if the destructor really stops it; neither callback may run.
TEST_F(CurlHttpClientTest, DestroyingTheClientAbandonsPendingRequests) {
  bool called = false;
  auto doomed = std::make_unique<CurlHttpClient>();
  HttpRequestOptions patient;
  // An hour's timeout makes sure the request can't end by itself and hide a destructor that merely
  // waits.
  patient.timeoutSeconds = 3600.0;
  doomed->Get(server.Url("/slow"), [&](const HttpResponse&) { called = true; }, patient);
  doomed->Get(server.Url("/ok"), [&](const HttpResponse&) { called = true; }, patient);
  // Gives the first request time to get under way, so the client is destroyed with one request
  // running and another behind it.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  doomed.reset();
  EXPECT_FALSE(called);
}

}  // namespace
