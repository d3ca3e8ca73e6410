/*
 * Downloads a tab-separated text table, checks it against the shipped one and swaps it in for a
 * file on disk. The command callback works out the address, then GetLang looks at the target,
 * fetches the body, runs both checks on it and hands it to ReplaceFile. There the text goes to a
 * temporary file that is renamed over the target as the last step that can fail, so an earlier
 * failure leaves the old table in place. Faults travel as strings, where an empty one means
 * success, and become exit code 1.
 */
#include "app/GetLangCommand.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>

#include "app/Settings.h"
#include "platform/CurlHttpClient.h"
#include "ui/LangFallback.h"
#include "ui/LangSheet.h"

namespace app {
namespace {

// Reads errno when called, so call it right after the system call that failed, before another call
// can change the value.
std::string SystemError(const std::string& what) { return what + ": " + std::strerror(errno); }

// write() may take fewer bytes than asked, so the loop goes on from `done`: if 6 of 10 bytes are
// taken, the next call offers the last 4 from offset 6. A call interrupted by a signal is tried
// again. Empty content succeeds without a write.
bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    ssize_t written = ::write(fd, content.data() + done, content.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

// A replaced file keeps its permissions; a new one is readable by everyone.
mode_t ModeFor(const std::string& path) {
  struct stat existing {};
  // The mask drops the file type bits of st_mode and keeps the permission bits, which is what
  // fchmod takes.
  return ::stat(path.c_str(), &existing) == 0 ? (existing.st_mode & 07777) : 0644;
}

// Best effort: by now the new file is in place, so a folder that cannot be opened must not turn
// the replacement into a failure.
void SyncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd < 0) return;
  ::fsync(fd);  // the rename is already done; this only hurries it to disk
  ::close(fd);
}

// The table is only ever written as a plain file: a link, pipe or device in its place
// would send the text somewhere else. "" when the path is free or a regular file.
std::string NotARegularFile(const std::string& path) {
  struct stat found {};
  // lstat looks at a link itself, not at what it points to, so a link to a regular file is refused
  // too. An error other than ENOENT also refuses the path.
  if (::lstat(path.c_str(), &found) != 0) return errno == ENOENT ? "" : SystemError("cannot look at " + path);
  return S_ISREG(found.st_mode) ? "" : path + " is not a regular file";
}

// Readers see either the old file or the whole new one, never a half-written file.
bool ReplaceFile(const std::string& path, const std::string& content, std::string& error) {
  std::filesystem::path target(path);
  std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : std::filesystem::path(".");
  // The temporary file sits beside the target because rename() cannot cross file systems. For
  // assets/text/lang.tsv the pattern is assets/text/.lang.tsv.XXXXXX.
  std::string temp = (folder / ("." + target.filename().string() + ".XXXXXX")).string();
  // mkstemp writes the real name over the X's in `temp`, and the rename and unlink below rely on
  // that name.
  int fd = ::mkstemp(temp.data());
  if (fd < 0) {
    error = SystemError("cannot create a temporary file in " + folder.string());
    return false;
  }
  // The chain stops at the first failure, so errno still belongs to it on the next line. The fsync
  // comes before the rename so that the target's name does not come to point at text that has not
  // reached the disk.
  bool ok = ::fchmod(fd, ModeFor(path)) == 0 && WriteAll(fd, content) && ::fsync(fd) == 0;
  if (!ok) error = SystemError("cannot write " + temp);
  // The descriptor is closed whether or not the write worked, but a close error counts only if
  // nothing failed before, which keeps the first reason in `error`.
  if (::close(fd) != 0 && ok) {
    ok = false;
    error = SystemError("cannot write " + temp);
  }
  // GetLang looked at the path before the download, and it may have changed since, so it is looked
  // at again just before the rename.
  if (ok && !(error = NotARegularFile(path)).empty()) ok = false;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
    ok = false;
    error = SystemError("cannot replace " + path);
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncFolder(folder);
  return true;
}

}  // namespace

int GetLang(platform::HttpClient& http, const std::string& url, const std::string& outPath, std::ostream& out,
            std::ostream& err) {
  // Asked before the fetch, so a target that would be refused costs no download.
  if (std::string refused = NotARegularFile(outPath); !refused.empty()) {
    err << "get-lang: " << refused << "; nothing was written\n";
    return 1;
  }
  platform::HttpResponse response = http.GetBlocking(url);
  if (response.status != platform::HttpStatus::Ok) {
    err << "get-lang: could not fetch " << url << ": " << response.error << "\n";
    return 1;
  }
  std::string fault = ui::CheckLangSheet(response.body, kSheetLanguages);
  // A sheet cut short (or of another language order) would ship a game that cannot show its words.
  if (fault.empty()) fault = ui::MissingFromShipped(ui::ParseLangSheet(response.body), ui::ShippedSheet());
  if (!fault.empty()) {
    err << "get-lang: the sheet is not fit to ship, " << outPath << " is unchanged: " << fault << "\n";
    return 1;
  }
  std::string error;
  if (!ReplaceFile(outPath, response.body, error)) {
    err << "get-lang: " << error << "; " << outPath << " is unchanged\n";
    return 1;
  }
  // Parsed here for the counts in the message; the file itself holds the response body byte for
  // byte.
  ui::LangSheet sheet = ui::ParseLangSheet(response.body);
  out << "get-lang: wrote " << outPath << ": " << sheet.OriginalStr.size() << " texts in " << sheet.Langs.size()
      << " languages\n";
  return 0;
}

void AddGetLangCommand(CLI::App& tools, int& exitCode) {
  struct Arguments {
    std::string url;
    std::string settings;
    std::string out;
  };
  // The options and the callback use these fields after this function has returned, so the
  // callback's copy of the pointer keeps them alive. `exitCode` is held by reference and must
  // outlive the parse.
  auto arguments = std::make_shared<Arguments>();
  CLI::App* command = tools.add_subcommand(
      "get-lang", "Fetch the text sheet (tab-separated export) and replace FILE with it when it is fit to ship");
  auto* url = command->add_option("--url", arguments->url, "Address of the sheet's tab-separated export");
  command->add_option("--settings", arguments->settings, "A settings file whose langURL names the sheet")
      ->excludes(url)
      ->check(CLI::ExistingFile);
  command->add_option("--out", arguments->out, "The text table file to replace, e.g. assets/text/lang.tsv")
      ->required();
  command->callback([arguments, &exitCode] {
    if (!arguments->settings.empty()) {
      Settings settings;
      if (std::string fault = LoadSettings(arguments->settings, settings); !fault.empty()) {
        std::cerr << fault << "\n";
        exitCode = 1;
        return;
      }
      // The two options exclude each other, so no --url value is lost here. An empty langURL is
      // caught by the next check, as is a call with neither option.
      arguments->url = settings.langURL;
    }
    if (arguments->url.empty()) {
      std::cerr << "get-lang needs the sheet's address: --url URL, or --settings FILE with a langURL\n";
      exitCode = 1;
      return;
    }
    platform::CurlHttpClient http;
    exitCode = GetLang(http, arguments->url, arguments->out, std::cout, std::cerr);
  });
}

}  // namespace app
