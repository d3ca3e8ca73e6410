#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/SqliteStore.h"

namespace platform {

class DataFolder;

enum class DataFolderStatus {
  Ready,      // the record opened as it was left
  Recovered,  // the record could not be read; it was set aside and replaced (see message)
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
// `record.db.bak`, and the lock `record.lock` that keeps a second game off
// the folder for as long as this object lives.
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
  DataFolder(std::filesystem::path dir, int lockFd);

  std::filesystem::path dir_;
  int lockFd_ = -1;
  // Declared after the lock so that it closes before the lock is let go.
  std::unique_ptr<SqliteStore> store_;
};

}  // namespace platform
