/*
 * Serves HTTP answers from a table of canned responses keyed by the exact URL. Each request is
 * logged and its answer settled the moment it is sent, so a response set afterwards does not
 * change it. Get queues that answer for Poll, while GetBlocking returns it directly.
 */
#include "platform/FakeHttpClient.h"

namespace platform {

void FakeHttpClient::SetResponse(const std::string& url, HttpResponse response) {
  responses_[url] = std::move(response);
}

void FakeHttpClient::SetBody(const std::string& url, const std::string& body) {
  HttpResponse response;
  response.status = HttpStatus::Ok;
  response.code = 200;
  response.body = body;
  SetResponse(url, std::move(response));
}

void FakeHttpClient::Get(const std::string& url, Callback done, HttpRequestOptions options) {
  pending_.push_back({std::move(done), AnswerFor(url, options)});
}

void FakeHttpClient::Poll() {
  // Requests sent from inside a callback wait for the following Poll().
  std::vector<Pending> ready;
  // Emptying the queue before the loop lets a callback call Get, whose push_back could otherwise
  // invalidate the vector being walked.
  ready.swap(pending_);
  for (Pending& answer : ready) {
    if (answer.done) answer.done(answer.response);
  }
}

HttpResponse FakeHttpClient::GetBlocking(const std::string& url, HttpRequestOptions options) {
  return AnswerFor(url, options);
}

HttpResponse FakeHttpClient::AnswerFor(const std::string& url, const HttpRequestOptions& options) {
  requests_.push_back({url, options});
  auto found = responses_.find(url);
  HttpResponse response;
  if (found != responses_.end()) {
    // Works on a copy, so the cap below leaves the canned body whole for a later request with a
    // larger limit.
    response = found->second;
    // The same cap the real client enforces, so callers see the same outcome.
    if (response.body.size() > options.maxBodyBytes) {
      response.status = HttpStatus::TooLarge;
      response.body.clear();
      response.error = "the answer is larger than " + std::to_string(options.maxBodyBytes) + " bytes";
    }
    return response;
  }
  response.status = HttpStatus::NetworkError;
  response.error = "no canned answer for " + url;
  return response;
}

}  // namespace platform
