#include "platform/DataFolder.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <system_error>
#include <utility>

namespace platform {

namespace fs = std::filesystem;

namespace {

std::string LocalTime(std::time_t when, const char* format) {
  std::tm parts{};
  localtime_r(&when, &parts);
  char text[64];
  const std::size_t size = std::strftime(text, sizeof text, format, &parts);
  return std::string(text, size);
}

std::string ErrnoText() { return std::strerror(errno); }

struct Lock {
  int fd = -1;
  bool busy = false;
  std::string error;
};

// flock belongs to the open file, so a second DataFolder in the same process
// is refused exactly like a second game. `flags` open the folder itself or the
// lock file.
Lock AcquireLock(const fs::path& file, int flags) {
  Lock lock;
  lock.fd = ::open(file.c_str(), flags | O_CLOEXEC, 0600);
  if (lock.fd < 0) {
    lock.error = "could not open " + file.string() + ": " + ErrnoText();
    return lock;
  }
  if (::flock(lock.fd, LOCK_EX | LOCK_NB) != 0) {
    lock.busy = errno == EWOULDBLOCK;
    lock.error = "could not lock " + file.string() + ": " + ErrnoText();
    ::close(lock.fd);
    lock.fd = -1;
  }
  return lock;
}

// Returns "" or the reason.
std::string MoveIfPresent(const fs::path& from, const fs::path& to) {
  std::error_code failure;
  if (!fs::exists(from, failure)) return "";
  fs::rename(from, to, failure);
  return failure ? "could not move " + from.string() + ": " + failure.message() : "";
}

// Gives `file` a second, unused name `<base>-<timestamp>` so that it is kept
// whatever happens to its own name afterwards. A hard link keeps the original
// name valid until the caller replaces it, so a crash in the middle of a
// recovery never leaves the folder without a record. The file's WAL and
// shared-memory files go along under the new name: left behind, SQLite would
// replay them onto whatever takes the old name.
fs::path KeepAside(const fs::path& file, const fs::path& base, std::string& error) {
  const std::string stamp = LocalTime(std::time(nullptr), "%Y%m%d-%H%M%S");
  for (int attempt = 0; attempt < 1000; ++attempt) {
    std::string name = base.string();
    name.append("-").append(stamp);
    if (attempt > 0) name.append("-").append(std::to_string(attempt));
    const fs::path kept = name;
    std::error_code taken;
    if (fs::exists(kept, taken) || fs::exists(kept.string() + "-wal", taken)) continue;
    if (::link(file.c_str(), kept.c_str()) != 0) {
      if (errno == EEXIST) continue;
      std::error_code moved;  // a file system without hard links
      fs::rename(file, kept, moved);
      if (moved) {
        error = "could not keep " + file.string() + " as " + kept.string() + ": " + moved.message();
        return {};
      }
    }
    error = MoveIfPresent(file.string() + "-wal", kept.string() + "-wal");
    if (error.empty()) error = MoveIfPresent(file.string() + "-shm", kept.string() + "-shm");
    return error.empty() ? kept : fs::path();
  }
  error = "no free name to keep " + file.string() + " under";
  return {};
}

std::string ModifiedTime(const fs::path& file) {
  struct stat info{};
  if (::stat(file.c_str(), &info) != 0) return "an unknown date";
  return LocalTime(info.st_mtime, "%Y-%m-%d %H:%M");
}

// Puts a copy of the backup in the record's place in one rename.
std::string CopyOver(const fs::path& from, const fs::path& to) {
  const fs::path partial = to.string() + ".restoring";
  std::error_code failure;
  fs::copy_file(from, partial, fs::copy_options::overwrite_existing, failure);
  if (!failure) fs::rename(partial, to, failure);
  if (!failure) return "";
  std::error_code ignored;
  fs::remove(partial, ignored);
  return "could not restore " + from.string() + ": " + failure.message();
}

// What is in the record's place before it is opened.
enum class RecordFile { Present, Missing, Empty };

RecordFile Look(const fs::path& record) {
  std::error_code failure;
  const auto status = fs::status(record, failure);
  if (!fs::exists(status)) return RecordFile::Missing;
  return fs::is_regular_file(status) && fs::file_size(record, failure) == 0 && !failure ? RecordFile::Empty
                                                                                          : RecordFile::Present;
}

// A folder made for the game is its owner's alone: the record holds the
// player's recovery code. Returns "" or the reason.
std::string MakeFolder(const fs::path& dir) {
  std::error_code failure;
  if (!fs::exists(dir, failure)) {
    fs::create_directories(dir, failure);
    if (!failure) fs::permissions(dir, fs::perms::owner_all, fs::perm_options::replace, failure);
  }
  if (failure) return failure.message();
  return fs::is_directory(dir, failure) ? "" : "not a folder";
}

struct Paths {
  fs::path record, backup, lock;
  explicit Paths(const fs::path& dir)
      : record(dir / "record.db"), backup(dir / "record.db.bak"), lock(dir / "record.lock") {}
};

struct Opened {
  std::unique_ptr<SqliteStore> store;
  std::string message;
  std::string detail;
};

Opened StartFresh(const Paths& paths, std::string message, std::string detail) {
  std::error_code ignored;
  fs::remove(paths.record, ignored);  // already kept aside under its new name
  SqliteOpenResult fresh = SqliteStore::Open(paths.record.string());
  if (!fresh.store) {
    return Opened{nullptr, "Your save could not be read, and a new one could not be started.",
                  detail + "; " + fresh.error};
  }
  return Opened{std::move(fresh.store), std::move(message), std::move(detail)};
}

// How the record was found: its first words to the player.
std::string Lead(RecordFile found) {
  switch (found) {
    case RecordFile::Missing: return "Your save was missing";
    case RecordFile::Empty: return "Your save was empty";
    case RecordFile::Present: break;
  }
  return "Your save could not be read";
}

// The record is unreadable, or missing or empty beside a backup: keep it
// aside, then bring back the backup, or start a new record when there is no
// usable backup. Whatever cannot be done safely stops the start instead, with
// the record and backup left in place.
Opened Recover(const Paths& paths, const std::string& why, RecordFile found) {
  const std::string unsafe = "Your save could not be read, and it could not be set aside safely.";
  std::string error;
  std::string start = Lead(found);
  if (found != RecordFile::Missing) {
    const fs::path kept = KeepAside(paths.record, paths.record.string() + ".corrupt", error);
    if (kept.empty()) return Opened{nullptr, unsafe, why + "; " + error};
    start += "; it was kept as " + kept.string();
  }
  std::error_code ignored;
  if (!fs::exists(paths.backup, ignored)) {
    return StartFresh(paths, start + " and a new record was started.", why);
  }
  const std::string backupDate = ModifiedTime(paths.backup);
  error = CopyOver(paths.backup, paths.record);
  if (!error.empty()) {
    return Opened{nullptr, start + ", but the backup could not be restored.", why + "; " + error};
  }
  SqliteOpenResult restored = SqliteStore::Open(paths.record.string());
  if (restored.store) {
    return Opened{std::move(restored.store), start + " and the backup from " + backupDate + " was restored.",
                  why};
  }
  const std::string detail = why + "; backup: " + restored.error;
  const fs::path keptBackup = KeepAside(paths.record, paths.backup.string() + ".corrupt", error);
  if (keptBackup.empty()) return Opened{nullptr, unsafe, detail + "; " + error};
  return StartFresh(paths,
                    start + ". The backup could not be read either (kept as " + keptBackup.string() +
                        "), so a new record was started.",
                    detail);
}

}  // namespace

DataFolder::DataFolder(fs::path dir, int folderLockFd, int lockFd)
    : dir_(std::move(dir)), folderLockFd_(folderLockFd), lockFd_(lockFd) {}

DataFolder::~DataFolder() {
  store_.reset();
  if (lockFd_ >= 0) ::close(lockFd_);
  if (folderLockFd_ >= 0) ::close(folderLockFd_);
}

DataFolderOpenResult DataFolder::Open(const fs::path& dir) {
  if (dir.empty()) return {DataFolderStatus::Failed, nullptr, "The data folder has no name.", "an empty path"};
  if (std::string failure = MakeFolder(dir); !failure.empty()) {
    return {DataFolderStatus::Failed, nullptr, "The data folder " + dir.string() + " could not be created.",
            failure};
  }
  const Paths paths(dir);
  // The folder itself is locked, which no one can delete under a running game;
  // the lock file as well, which is what games before that looked at.
  Lock locks[] = {AcquireLock(dir, O_RDONLY | O_DIRECTORY), AcquireLock(paths.lock, O_RDWR | O_CREAT)};
  for (const Lock& lock : locks) {
    if (lock.fd >= 0) continue;
    for (const Lock& other : locks) {
      if (other.fd >= 0) ::close(other.fd);
    }
    if (lock.busy) {
      return {DataFolderStatus::InUse, nullptr,
              "Another Stride game is already running with the data folder " + dir.string() + ".", lock.error};
    }
    return {DataFolderStatus::Failed, nullptr, "The data folder " + dir.string() + " could not be locked.",
            lock.error};
  }
  std::unique_ptr<DataFolder> folder(new DataFolder(dir, locks[0].fd, locks[1].fd));
  auto Recovered = [](std::unique_ptr<DataFolder> held, Opened recovered) -> DataFolderOpenResult {
    if (!recovered.store) {
      return {DataFolderStatus::Failed, nullptr, std::move(recovered.message), std::move(recovered.detail)};
    }
    held->store_ = std::move(recovered.store);
    return {DataFolderStatus::Recovered, std::move(held), std::move(recovered.message),
            std::move(recovered.detail)};
  };

  // A record that is gone or empty beside a backup is a lost save, not a new
  // player: opened as it is, it would start from nothing and the next clean
  // start would replace the backup with that.
  std::error_code ignored;
  const RecordFile found = Look(paths.record);
  if (found != RecordFile::Present && fs::exists(paths.backup, ignored)) {
    return Recovered(std::move(folder), Recover(paths, paths.record.string() + " is missing or empty", found));
  }
  SqliteOpenResult opened = SqliteStore::Open(paths.record.string());
  if (opened.store) {
    folder->store_ = std::move(opened.store);
    // Only a record that opened and read fine is worth keeping as the backup.
    std::string backupError = folder->store_->BackupTo(paths.backup.string());
    return {DataFolderStatus::Ready, std::move(folder), "", std::move(backupError)};
  }
  if (!opened.unreadable) {
    return {DataFolderStatus::Failed, nullptr, "Your save " + paths.record.string() + " could not be opened.",
            opened.error};
  }
  return Recovered(std::move(folder), Recover(paths, opened.error, RecordFile::Present));
}

fs::path DataFolder::DefaultDataDir() {
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome != nullptr && dataHome[0] == '/') return fs::path(dataHome) / "stride";
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* user = ::getpwuid(::getuid());
    home = user != nullptr ? user->pw_dir : nullptr;
  }
  if (home == nullptr) return fs::path(".stride");
  return fs::path(home) / ".local" / "share" / "stride";
}

}  // namespace platform
