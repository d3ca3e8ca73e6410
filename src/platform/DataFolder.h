#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/SqliteStore.h"

namespace platform {

class DataFolder;

enum class DataFolderStatus {
  Ready,      // the record opened as it was left
  Recovered,  // the record could not be read (or was gone); it was set aside and replaced (see message)
  InUse,      // another running game holds the folder; the caller exits with code 3
  Failed,     // the folder or its record could not be opened at all
};

struct DataFolderOpenResult {
  DataFolderStatus status = DataFolderStatus::Failed;
  std::unique_ptr<DataFolder> folder;  // set for Ready and Recovered
  // For the player: what happened to the save (Recovered) or why the game
  // cannot start (InUse, Failed). Empty for a plain Ready.
  std::string message;
  // For the log: the technical reason behind a recovery or failure, or a
  // backup that could not be made.
  std::string detail;
};

// One game's data folder: the record database `record.db`, its backup
// `record.db.bak`, and the locks (on the folder itself and on `record.lock`)
// that keep a second game off the folder for as long as this object lives. A
// folder the game makes is private to its owner (0700), and so are the record
// and its backups (0600). A record that is missing or empty while a backup is
// there is recovered from the backup like an unreadable one.
class DataFolder {
public:
  static DataFolderOpenResult Open(const std::filesystem::path& dir);
  // $XDG_DATA_HOME/stride, else ~/.local/share/stride.
  static std::filesystem::path DefaultDataDir();

  ~DataFolder();
  DataFolder(const DataFolder&) = delete;
  DataFolder& operator=(const DataFolder&) = delete;

  SqliteStore& Store() { return *store_; }
  const std::filesystem::path& Dir() const { return dir_; }

private:
  DataFolder(std::filesystem::path dir, int folderLockFd, int lockFd);

  std::filesystem::path dir_;
  int folderLockFd_ = -1;
  int lockFd_ = -1;
  // Declared after the lock so that it closes before the lock is let go.
  std::unique_ptr<SqliteStore> store_;
};

}  // namespace platform
