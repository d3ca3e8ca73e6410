#pragma once
#include <iosfwd>
#include <string>

namespace CLI {
class App;
}
namespace platform {
class HttpClient;
}

namespace app {

// The shipped text table has a column for every `Language` value, 0 to 9.
constexpr int kSheetLanguages = 10;

// Fetches the text sheet's tab-separated export from `url` and, only when it is
// fit to ship, replaces `outPath` with it atomically (temporary file in the same
// folder, flushed to disk, renamed over). Returns the exit code: 0 when the file
// was replaced; 1 when anything failed, with the reason on `err` and `outPath`
// left exactly as it was.
int GetLang(platform::HttpClient& http, const std::string& url, const std::string& outPath, std::ostream& out,
            std::ostream& err);

// Adds `get-lang --url URL --out FILE` to the tool; its exit code goes to `exitCode`.
void AddGetLangCommand(CLI::App& tools, int& exitCode);

}  // namespace app
