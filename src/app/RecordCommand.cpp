/*
 * Works on the saved record without starting the game: it opens the data folder, picks the store
 * out of it and carries out one action. Results go to `out` and each message to `err`, so the dump
 * can be redirected to a file and imported again. A folder in use has its own exit code, while
 * other failures share kFailed.
 */
#include "app/RecordCommand.h"

#include <fstream>
#include <ostream>
#include <sstream>

#include "app/GameApp.h"
#include "platform/DataFolder.h"
#include "platform/RecordFile.h"
#include "record/RecordKeyTypes.h"

namespace app {

int RunRecordCommand(const Options& options, std::ostream& out, std::ostream& err) {
  const auto dir = options.dataDir.empty() ? platform::DataFolder::DefaultDataDir() : std::filesystem::path(options.dataDir);
  auto opened = platform::DataFolder::Open(dir);
  if (opened.status == platform::DataFolderStatus::InUse || opened.status == platform::DataFolderStatus::Failed) {
    err << opened.message << "\n";
    return opened.status == platform::DataFolderStatus::InUse ? kFolderInUse : kFailed;
  }
  // The folder is open here, but it may still have something to tell; that does not stop the
  // action.
  if (!opened.message.empty()) err << opened.message << "\n";
  // A reference into the opened folder, so `opened` has to stay alive until the action is done.
  platform::SqliteStore& store = opened.folder->Store();

  if (options.recordAction == "list" || options.recordAction == "export") {
    platform::RecordText text = platform::RecordFile::Export(store);
    if (!text.error.empty()) {
      err << text.error << "\n";
      return kFailed;
    }
    out << text.text;
    return kOk;
  }
  if (options.recordAction == "import") {
    std::ifstream in(options.recordFile, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    // A file that could not be opened leaves the stream failed without reaching its end. It is
    // reported here, not passed on as an empty record.
    if (!in && !in.eof()) {
      err << "cannot read " << options.recordFile << "\n";
      return kFailed;
    }
    // The key types are checked first, and Import touches the store only when that check found no
    // fault.
    std::string fault = record::CheckKnownKeyTypes(platform::RecordFile::Parse(text.str()));
    if (fault.empty()) fault = platform::RecordFile::Import(store, text.str());
    if (!fault.empty()) {
      err << options.recordFile << ": " << fault << "; the record was not changed\n";
      return kFailed;
    }
    return kOk;
  }
  if (options.recordAction == "reset") {
    store.DeleteAll();
    store.Commit();
    // Neither call above is checked on its own; the store's last error is read once, after the
    // commit.
    if (!store.LastError().empty()) {
      err << store.LastError() << "\n";
      return kFailed;
    }
    return kOk;
  }
  err << "unknown record action\n";
  return kFailed;
}

}  // namespace app
