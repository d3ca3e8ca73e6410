#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace platform {

class Device;
class HttpClient;

// The answer of a time query: the moment in UTC, or why there is none.
struct TimeAnswer {
  bool success = false;
  std::string error;
  int64_t utcSeconds = 0;  // since 1970-01-01 UTC
};

// Where the game learns today's date without trusting the device clock.
class NetworkTime {
public:
  virtual ~NetworkTime() = default;
  // Whether the time service looks reachable.
  virtual void QueryConnection(std::function<void(bool)> done) = 0;
  // One request for the current time; done runs later, on the main thread, exactly once.
  virtual void QueryTime(std::function<void(const TimeAnswer&)> done) = 0;
};

// Reads an HTTP date ("Sun, 06 Nov 1994 08:49:37 GMT", and the two older forms servers
// may still send) as seconds since 1970 UTC; nothing for anything else.
std::optional<int64_t> ParseHttpDate(const std::string& text);

// The time from the Date header of any answer of a web server, over the game's HTTP
// client, so the request runs on its worker and the answer arrives between frames. A
// server error page still carries the server's clock, but the game takes only a 2xx
// answer: an error page may come from a proxy or a captive portal with a clock of its own.
class HttpNetworkTime : public NetworkTime {
public:
  static constexpr double kTimeoutSeconds = 8.0;
  static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

  HttpNetworkTime(HttpClient& http, const Device& device, std::string url, double timeoutSeconds = kTimeoutSeconds)
      : http_(http), device_(device), url_(std::move(url)), timeoutSeconds_(timeoutSeconds) {}

  void QueryConnection(std::function<void(bool)> done) override;
  void QueryTime(std::function<void(const TimeAnswer&)> done) override;
  const std::string& Url() const { return url_; }

private:
  HttpClient& http_;
  const Device& device_;
  std::string url_;
  double timeoutSeconds_;
};

}  // namespace platform
