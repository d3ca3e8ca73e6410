#pragma once
#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace testhttp {

// What the server does for one path.
struct Route {
  int status = 200;
  std::string body;
  std::string location;        // sent as a Location header when set
  bool sendLength = true;      // false: no Content-Length, the body ends when the connection closes
  bool hang = false;           // read the request, then never answer
  int delayMs = 0;             // wait this long before answering
  std::vector<std::pair<std::string, std::string>> headers;  // further header lines
};

// A tiny HTTP/1.1 server on 127.0.0.1 with a port the system picks, serving each
// connection on its own thread and closing it after one answer. Unknown paths get 404.
class TestHttpServer {
public:
  TestHttpServer();
  ~TestHttpServer();
  TestHttpServer(const TestHttpServer&) = delete;
  TestHttpServer& operator=(const TestHttpServer&) = delete;

  void SetRoute(const std::string& path, Route route);
  std::string Url(const std::string& path) const;
  int Port() const { return port_; }

private:
  void AcceptLoop();
  void Serve(int connection);
  Route RouteFor(const std::string& path);

  int listener_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_{false};
  std::mutex mutex_;
  std::map<std::string, Route> routes_;
  std::vector<std::thread> connections_;
  std::thread acceptor_;
};

// A port on 127.0.0.1 that is bound but never listens, so connecting to it is
// refused for as long as this object lives.
class RefusingPort {
public:
  RefusingPort();
  ~RefusingPort();
  std::string Url() const;

private:
  int socket_ = -1;
  int port_ = 0;
};

}  // namespace testhttp
