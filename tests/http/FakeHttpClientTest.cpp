/*
 * Checks the fake HTTP client that stands in for the network in other tests. Answers are canned
 * per address first, then requests are queued with Get and delivered by Poll, or fetched at once
 * with GetBlocking. The callbacks append to a local list, so its length and order show when each
 * answer arrived.
 */
#include "platform/FakeHttpClient.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using platform::FakeHttpClient;
using platform::HttpResponse;
using platform::HttpStatus;

TEST(FakeHttpClient, AnswersOnTheNextPollAndLogsEveryRequest) {
  FakeHttpClient http;
  http.SetBody("https://sheet/a", "body a");
  std::vector<std::string> seen;
  auto record = [&](const HttpResponse& response) { seen.push_back(response.body + "|" + response.error); };

  platform::HttpRequestOptions options;
  options.timeoutSeconds = 2.5;
  http.Get("https://sheet/a", record, options);
  http.Get("https://sheet/unknown", record);
  EXPECT_TRUE(seen.empty());
  // The unknown address is queued like the known one, so its error also arrives through Poll and
  // not from inside Get.
  EXPECT_EQ(http.PendingCount(), 2u);

  http.Poll();
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0], "body a|");
  EXPECT_THAT(seen[1], ::testing::HasSubstr("no canned answer"));
  ASSERT_EQ(http.Requests().size(), 2u);
  EXPECT_EQ(http.Requests()[0].url, "https://sheet/a");
  EXPECT_EQ(http.Requests()[0].options.timeoutSeconds, 2.5);
  http.Poll();
  EXPECT_EQ(seen.size(), 2u) << "an answer is delivered once";
}

TEST(FakeHttpClient, RequestSentFromACallbackWaitsForTheFollowingPoll) {
  FakeHttpClient http;
  http.SetBody("u1", "first");
  http.SetBody("u2", "second");
  std::vector<std::string> seen;
  http.Get("u1", [&](const HttpResponse& response) {
    seen.push_back(response.body);
    // This request is queued while Poll is delivering, and must not join that same round.
    http.Get("u2", [&](const HttpResponse& next) { seen.push_back(next.body); });
  });
  http.Poll();
  EXPECT_THAT(seen, ::testing::ElementsAre("first"));
  http.Poll();
  EXPECT_THAT(seen, ::testing::ElementsAre("first", "second"));
}

TEST(FakeHttpClient, CannedFailuresAndTheSizeCapMatchTheRealClient) {
  FakeHttpClient http;
  HttpResponse notFound;
  notFound.status = HttpStatus::HttpError;
  notFound.code = 404;
  notFound.error = "the server answered HTTP 404";
  http.SetResponse("missing", notFound);
  // Eleven bytes is one over the cap of 10 set below, so the body is dropped whole, not cut to
  // ten.
  http.SetBody("big", std::string(11, 'x'));

  EXPECT_EQ(http.GetBlocking("missing").code, 404);
  platform::HttpRequestOptions small;
  small.maxBodyBytes = 10;
  HttpResponse big = http.GetBlocking("big", small);
  EXPECT_EQ(big.status, HttpStatus::TooLarge);
  EXPECT_EQ(big.body, "");
  EXPECT_EQ(http.GetBlocking("big").status, HttpStatus::Ok);
}

}  // namespace
