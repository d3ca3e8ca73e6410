/*
 * Runs a small loopback web server for tests that need real sockets. One thread accepts
 * connections and starts a further thread for each, which reads the request head, looks up the
 * route for its path, then answers or holds the connection. The route table is shared under a
 * mutex, and a stop flag, checked between short waits, lets the destructor join the threads.
 */
#include "http/TestHttpServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>

namespace testhttp {
namespace {

// Longest single wait in milliseconds before a waiting thread looks at the stop flag again.
constexpr int kPollMs = 20;

int BoundLoopbackSocket(int& port) {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  if (fd < 0) throw std::runtime_error("socket() failed");
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // Port 0 asks the system for a free port; getsockname below reads back which one it chose.
  address.sin_port = 0;
  socklen_t length = sizeof address;
  if (::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
      ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0) {
    ::close(fd);
    throw std::runtime_error("cannot bind a loopback port");
  }
  port = ntohs(address.sin_port);
  return fd;
}

// Waits until fd is readable or the server stops; false when stopping.
bool WaitReadable(int fd, const std::atomic<bool>& stopping) {
  pollfd entry{fd, POLLIN, 0};
  while (!stopping) {
    // A timeout (0) or a failed poll (-1) goes round again to check the flag. A closed peer also
    // counts as readable, and the caller's recv then reports it.
    if (::poll(&entry, 1, kPollMs) > 0) return true;
  }
  return false;
}

std::string ReadRequestHead(int fd, const std::atomic<bool>& stopping) {
  std::string head;
  char buffer[1024];
  // The head may arrive in several pieces, so the blank line is searched for in all the text so
  // far. If the client closes or the server stops, the partial head is returned.
  while (head.find("\r\n\r\n") == std::string::npos && WaitReadable(fd, stopping)) {
    ssize_t got = ::recv(fd, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    head.append(buffer, static_cast<std::size_t>(got));
  }
  return head;
}

// "GET /path HTTP/1.1" -> "/path"
std::string PathOf(const std::string& head) {
  std::size_t start = head.find(' ');
  if (start == std::string::npos) return {};
  std::size_t end = head.find(' ', start + 1);
  // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so 6 - 3 - 1 = 2 characters are taken.
  return head.substr(start + 1, end - start - 1);
}

std::string ResponseText(const Route& route) {
  std::string text = "HTTP/1.1 " + std::to_string(route.status) + " Test\r\nConnection: close\r\n";
  if (!route.location.empty()) text += "Location: " + route.location + "\r\n";
  if (route.sendLength) text += "Content-Length: " + std::to_string(route.body.size()) + "\r\n";
  for (const auto& [name, value] : route.headers) text += name + ": " + value + "\r\n";
  return text + "\r\n" + route.body;
}

void SendAll(int fd, const std::string& text) {
  std::size_t sent = 0;
  while (sent < text.size()) {
    // MSG_NOSIGNAL: a client that gave up must not kill the test with SIGPIPE.
    ssize_t done = ::send(fd, text.data() + sent, text.size() - sent, MSG_NOSIGNAL);
    if (done <= 0) return;
    // send may take only part of the text, so the next round continues from here.
    sent += static_cast<std::size_t>(done);
  }
}

}  // namespace

TestHttpServer::TestHttpServer() {
  listener_ = BoundLoopbackSocket(port_);
  // Listening starts before the constructor returns, so a client may connect at once and wait in
  // the queue until the thread accepts it.
  if (::listen(listener_, 16) != 0) throw std::runtime_error("listen() failed");
  acceptor_ = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer() {
  // The order matters: the flag ends the accept loop, and only after that thread is joined can no
  // more entries be added to connections_, which is walked here without a lock.
  stopping_ = true;
  acceptor_.join();
  for (std::thread& connection : connections_) connection.join();
  ::close(listener_);
}

void TestHttpServer::SetRoute(const std::string& path, Route route) {
  std::lock_guard<std::mutex> lock(mutex_);
  routes_[path] = std::move(route);
}

std::string TestHttpServer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void TestHttpServer::AcceptLoop() {
  while (WaitReadable(listener_, stopping_)) {
    int connection = ::accept(listener_, nullptr, nullptr);
    if (connection < 0) continue;
    connections_.emplace_back([this, connection] { Serve(connection); });
  }
}

void TestHttpServer::Serve(int connection) {
  // The route is a copy, so a later SetRoute does not change an answer already under way.
  Route route = RouteFor(PathOf(ReadRequestHead(connection, stopping_)));
  if (route.hang) {
    // Hold the connection until the client gives up or the server stops.
    char scratch[256];
    while (WaitReadable(connection, stopping_) && ::recv(connection, scratch, sizeof scratch, 0) > 0) {
    }
  } else {
    // This sleep does not watch the stop flag, so the destructor waits for the rest of it.
    if (route.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(route.delayMs));
    SendAll(connection, ResponseText(route));
  }
  ::close(connection);
}

Route TestHttpServer::RouteFor(const std::string& path) {
  std::lock_guard<std::mutex> lock(mutex_);
  auto found = routes_.find(path);
  if (found != routes_.end()) return found->second;
  Route missing;
  missing.status = 404;
  missing.body = "not here";
  return missing;
}

RefusingPort::RefusingPort() { socket_ = BoundLoopbackSocket(port_); }

RefusingPort::~RefusingPort() { ::close(socket_); }

std::string RefusingPort::Url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

}  // namespace testhttp
