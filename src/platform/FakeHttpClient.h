#pragma once
#include <map>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

// An HttpClient for tests: canned answers per URL, a log of every request, and
// answers delivered on the Poll() after the request, like a fast network.
// A URL without a canned answer fails as a network error; a body past the
// request's size cap answers TooLarge, as the real client does.
class FakeHttpClient : public HttpClient {
public:
  struct Request {
    std::string url;
    HttpRequestOptions options;
  };

  void SetResponse(const std::string& url, HttpResponse response);
  // A 200 answer with `body`.
  void SetBody(const std::string& url, const std::string& body);

  void Get(const std::string& url, Callback done, HttpRequestOptions options = {}) override;
  void Poll() override;
  HttpResponse GetBlocking(const std::string& url, HttpRequestOptions options = {}) override;

  const std::vector<Request>& Requests() const { return requests_; }
  // Requests whose answer the next Poll() delivers.
  std::size_t PendingCount() const { return pending_.size(); }

private:
  struct Pending {
    Callback done;
    HttpResponse response;
  };

  HttpResponse AnswerFor(const std::string& url, const HttpRequestOptions& options);

  std::map<std::string, HttpResponse> responses_;
  std::vector<Request> requests_;
  std::vector<Pending> pending_;
};

}  // namespace platform
