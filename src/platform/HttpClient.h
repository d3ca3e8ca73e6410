#pragma once
#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace platform {

enum class HttpStatus {
  Ok,            // 2xx with a body within the size cap
  HttpError,     // the server answered with a non-2xx status
  Timeout,
  TooLarge,      // the body passed the size cap
  NetworkError,  // no connection, DNS failure, TLS failure, bad address
};

struct HttpResponse {
  HttpStatus status = HttpStatus::NetworkError;
  long code = 0;          // HTTP status code when one was received
  std::string body;
  std::string error;      // a readable reason for anything but Ok
  // Header lines of the final answer (after redirects), names as sent.
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of the first header of that name (compared without case), or "".
  std::string Header(const std::string& name) const;
};

struct HttpRequestOptions {
  double timeoutSeconds = 10.0;
  std::size_t maxBodyBytes = 4 * 1024 * 1024;
};

// GET requests. Get() returns at once; the callback runs later on the main
// thread, from Poll(), which the frame loop calls every frame.
class HttpClient {
public:
  using Callback = std::function<void(const HttpResponse&)>;
  virtual ~HttpClient() = default;
  virtual void Get(const std::string& url, Callback done, HttpRequestOptions options = {}) = 0;
  virtual void Poll() = 0;
  // Blocks until the answer arrives; for command-line tools only, never in a frame.
  virtual HttpResponse GetBlocking(const std::string& url, HttpRequestOptions options = {}) = 0;
};

}  // namespace platform
