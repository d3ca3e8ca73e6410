#pragma once
// A private X display for one test: Xvfb on a free display number, stopped when
// the test ends. Unavailable (with the reason) when Xvfb is not installed or will not start.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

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
    if (pid_ <= 0) why_ = "Xvfb would not start";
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
  std::string Name() const { return std::string(":").append(std::to_string(number_)); }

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
  // The server picks a free display number itself and tells it through a pipe
  // (-displayfd), so tests starting servers at the same time never share one.
  void Start(const std::string& server) {
    int fds[2];
    if (pipe(fds) != 0) return;
    const pid_t pid = fork();
    if (pid < 0) {
      close(fds[0]);
      close(fds[1]);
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
    std::string number;
    pollfd wait{fds[0], POLLIN, 0};
    char c = 0;
    while (poll(&wait, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (number.empty()) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return;
    }
    pid_ = pid;
    number_ = std::stoi(number);
  }

  pid_t pid_ = -1;
  int number_ = -1;
  std::string why_;
};

}  // namespace window_test
