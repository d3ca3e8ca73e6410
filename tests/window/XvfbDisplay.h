#pragma once
// A private X display for one test: Xvfb on a free display number of its own choosing,
// stopped when the test ends. Unavailable (with the reason) when Xvfb is not installed or will not start.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace window_test {

class XvfbDisplay {
public:
  XvfbDisplay() {
    const std::string server = Find("Xvfb");
    if (server.empty()) {
      why_ = "Xvfb is not installed (scripts/install-deps installs it)";
      return;
    }
    Start(server);
  }
  ~XvfbDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
  }
  XvfbDisplay(const XvfbDisplay&) = delete;
  XvfbDisplay& operator=(const XvfbDisplay&) = delete;

  bool Ready() const { return pid_ > 0; }
  const std::string& WhyNot() const { return why_; }
  std::string Name() const { return ":" + std::to_string(number_); }

private:
  static std::string Find(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    for (size_t start = 0; start <= dirs.size();) {
      const size_t end = dirs.find(':', start);
      const std::string dir = dirs.substr(start, end == std::string::npos ? std::string::npos : end - start);
      const std::filesystem::path candidate = std::filesystem::path(dir.empty() ? "." : dir) / program;
      if (access(candidate.c_str(), X_OK) == 0) return candidate.string();
      if (end == std::string::npos) break;
      start = end + 1;
    }
    return "";
  }
  // The server picks its own free number and writes it to the pipe once it takes
  // connections. Choosing a number here instead races every other test (and every other
  // checkout on the machine) that looks for a free one at the same moment: two servers
  // then start on one number, the loser exits, and both tests talk to the winner until
  // its owner stops it under the other one.
  void Start(const std::string& server) {
    int fds[2];
    if (pipe(fds) != 0) {
      why_ = "no pipe for Xvfb";
      return;
    }
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
      why_ = "could not fork Xvfb";
      return;
    }
    if (pid == 0) {
      close(fds[0]);
      // Quiet: the server's chatter would bury the test's own output.
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      const std::string fd = std::to_string(fds[1]);
      execl(server.c_str(), "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp",
            (char*)nullptr);
      _exit(127);
    }
    close(fds[1]);
    const int number = ReadNumber(fds[0]);
    close(fds[0]);
    if (number < 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      why_ = "Xvfb did not report a display within 10 s";
      return;
    }
    pid_ = pid;
    number_ = number;
  }

  // The number and a newline, or -1 when the server exits or stays silent.
  static int ReadNumber(int fd) {
    std::string text;
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (text.find('\n') == std::string::npos) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
      if (left.count() <= 0) return -1;
      pollfd p{fd, POLLIN, 0};
      if (poll(&p, 1, static_cast<int>(left.count())) <= 0) return -1;
      char buf[16];
      const ssize_t n = read(fd, buf, sizeof buf);
      if (n <= 0) return -1;
      text.append(buf, static_cast<size_t>(n));
    }
    return std::atoi(text.c_str());
  }

  pid_t pid_ = -1;
  int number_ = -1;
  std::string why_;
};

}  // namespace window_test
