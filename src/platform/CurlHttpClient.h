#pragma once
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

// The protocols a request to `url` may be redirected to: https only once it began on https.
const char* RedirectProtocols(const std::string& url);

// HTTP(S) GET over libcurl. Requests run one after another on a worker thread;
// their answers wait in a queue until Poll() hands them to the callbacks on the
// caller's thread. TLS certificates and host names are verified, only http and
// https are spoken (redirects included, at most a few), and a body past the
// size cap aborts the transfer. Destroying the client abandons queued requests
// and stops a running one without calling their callbacks.
class CurlHttpClient : public HttpClient {
public:
  CurlHttpClient();
  ~CurlHttpClient() override;
  CurlHttpClient(const CurlHttpClient&) = delete;
  CurlHttpClient& operator=(const CurlHttpClient&) = delete;

  void Get(const std::string& url, Callback done, HttpRequestOptions options = {}) override;
  void Poll() override;
  HttpResponse GetBlocking(const std::string& url, HttpRequestOptions options = {}) override;

private:
  struct Request {
    std::string url;
    HttpRequestOptions options;
    Callback done;
  };
  struct Answer {
    Callback done;
    HttpResponse response;
  };

  void WorkerLoop();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Request> requests_;
  std::vector<Answer> answers_;
  std::atomic<bool> stopping_{false};
  std::thread worker_;
};

}  // namespace platform
