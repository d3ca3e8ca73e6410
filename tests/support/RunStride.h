#pragma once
// Runs the built game as a separate process and collects what it printed.
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

namespace test {

struct Result {
  int code = -1;
  std::string out;  // stdout and stderr together
};

// Runs a shell command and collects what it printed (stdout and stderr together).
inline Result RunCommand(const std::string& command) {
  Result r;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return r;
  std::array<char, 4096> buf;
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0) r.out.append(buf.data(), n);
  const int status = pclose(pipe);
  r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return r;
}

// env: assignments put before the command ("SDL_AUDIODRIVER=disk ..."). A hung game is
// stopped after a minute so it cannot hang the suite.
inline Result RunStride(const std::string& args, const std::string& env = "") {
  return RunCommand(env + " timeout 60 " + std::string(STRIDE_BINARY) + " " + args);
}

// The whole content of a file ("" when it cannot be read).
inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A fresh data folder that goes away with the test.
struct TempDir {
  std::filesystem::path path;
  explicit TempDir(const std::string& prefix = "stride-test-") {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  ~TempDir() { std::filesystem::remove_all(path); }
  std::string File(const std::string& name, const std::string& content) const {
    const auto p = path / name;
    std::ofstream(p) << content;
    return p.string();
  }
  std::string Arg() const { return "--data-dir " + path.string(); }
};

// The value column of one key in a dump ("" when absent).
inline std::string DumpValue(const std::string& dump, const std::string& key) {
  const std::string prefix = key + "\t";
  size_t at = dump.rfind("\n" + prefix);
  if (at == std::string::npos) {
    if (dump.compare(0, prefix.size(), prefix) != 0) return "";
    at = 0;
  } else {
    ++at;
  }
  const size_t typeEnd = dump.find('\t', at + prefix.size());
  const size_t end = dump.find('\n', typeEnd);
  return dump.substr(typeEnd + 1, end - typeEnd - 1);
}

}  // namespace test
