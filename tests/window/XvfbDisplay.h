#pragma once
// A private X display for one test: Xvfb on the first free display number, stopped when
// the test ends. Unavailable (with the reason) when Xvfb is not installed or will not start.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

namespace window_test {

class XvfbDisplay {
public:
  XvfbDisplay() {
    const std::string server = Find("Xvfb");
    if (server.empty()) {
      why_ = "Xvfb is not installed (scripts/install-deps installs it)";
      return;
    }
    for (int n = 90; n < 200 && pid_ <= 0; ++n) {
      if (Taken(n)) continue;
      TryStart(server, n);
    }
    if (pid_ <= 0) why_ = "no display number from :90 to :199 could be started";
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
  static std::string Socket(int n) { return "/tmp/.X11-unix/X" + std::to_string(n); }
  static bool Taken(int n) {
    return std::filesystem::exists("/tmp/.X" + std::to_string(n) + "-lock") || std::filesystem::exists(Socket(n));
  }

  void TryStart(const std::string& server, int n) {
    const pid_t pid = fork();
    if (pid < 0) return;
    if (pid == 0) {
      const std::string display = ":" + std::to_string(n);
      // Quiet: the server's chatter would bury the test's own output.
      freopen("/dev/null", "w", stdout);
      freopen("/dev/null", "w", stderr);
      execl(server.c_str(), "Xvfb", display.c_str(), "-screen", "0", "1080x1920x24", "-nolisten", "tcp", (char*)nullptr);
      _exit(127);
    }
    // The server is up once its socket exists; one that lost the number to another exits.
    for (int i = 0; i < 200; ++i) {
      if (std::filesystem::exists(Socket(n))) {
        pid_ = pid;
        number_ = n;
        return;
      }
      int status = 0;
      if (waitpid(pid, &status, WNOHANG) == pid) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }

  pid_t pid_ = -1;
  int number_ = -1;
  std::string why_;
};

}  // namespace window_test
