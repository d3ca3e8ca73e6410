#pragma once
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/KeyValueStore.h"
#include "platform/MemoryStore.h"
#include "platform/RecordChecksum.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class SqliteStore;

struct SqliteOpenResult {
  std::unique_ptr<SqliteStore> store;  // null when the open failed
  std::string error;                   // why it failed
  // The file is there but is no readable record (not a database, damaged
  // pages, a table of another shape, a row that makes no sense, content that
  // does not match its checksum). Any other
  // failure (permissions, a full disk, a missing folder) leaves this false,
  // because the file itself may be fine.
  bool unreadable = false;
};

// The player's store in one SQLite database file (WAL journal), readable by its
// owner only. Every commit also writes a checksum of the whole record, so a
// file changed outside the game (a flipped bit, a hand edit) opens as
// unreadable instead of as different values. The whole
// table is read into memory at open and every read answers from there. Writes
// change memory at once and only queue the key; Commit() writes every queued
// change in one transaction, so a crash keeps either all of a frame or none of
// it. synchronous=NORMAL: a commit is in the operating system's hands when
// Commit() returns, so killing the process never loses it; a power cut may
// lose the last few commits but never leaves a torn one.
class SqliteStore final : public KeyValueStore {
public:
  static SqliteOpenResult Open(const std::string& path);
  // Commits whatever is still queued, then closes the database.
  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(const std::string& key) const override { return memory_.HasKey(key); }
  int GetInt(const std::string& key, int fallback) const override { return memory_.GetInt(key, fallback); }
  float GetFloat(const std::string& key, float fallback) const override {
    return memory_.GetFloat(key, fallback);
  }
  const std::string* PeekString(const std::string& key) const override { return memory_.PeekString(key); }
  std::string GetString(const std::string& key, const std::string& fallback) const override {
    return memory_.GetString(key, fallback);
  }
  bool TypeOf(const std::string& key, ValueType& type) const override { return memory_.TypeOf(key, type); }

  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  std::vector<StoreEntry> Entries() const override { return memory_.Entries(); }
  void ReplaceAll(const std::vector<StoreEntry>& entries) override;

  // Does nothing when nothing changed. A commit that fails is tried once more
  // at once; if that fails too, memory stays as it is and the queue is kept
  // for the next commit; LastError() tells why.
  void Commit() override;
  // Empty after a commit that worked (or before the first one).
  const std::string& LastError() const { return lastError_; }
  bool HasPendingChanges() const { return clearAll_ || !dirty_.empty(); }

  // Writes a consistent copy of what is committed to `path`, replacing the
  // file there only once the copy is complete and reads back whole (owner-only
  // access, like the record). Returns "" or the reason.
  std::string BackupTo(const std::string& path);

  const std::string& Path() const { return path_; }

private:
  struct Statements;

  SqliteStore(sqlite3* db, std::string path, MemoryStore memory);
  std::string Prepare();
  std::string WriteQueued();
  std::string WriteKey(const std::string& key);
  std::string CheckCopy(const std::string& copy) const;
  template <class Apply>
  void Change(const std::string& key, Apply apply);
  void Close();

  sqlite3* db_ = nullptr;
  std::string path_;
  std::unique_ptr<Statements> statements_;
  MemoryStore memory_;
  // Keys changed since the last commit; their values are read from memory
  // when the commit writes them (absent there = delete).
  std::unordered_set<std::string> dirty_;
  // The table is emptied first (DeleteAll, ReplaceAll).
  bool clearAll_ = false;
  std::string lastError_;
  // The checksum of memory, and of what the file holds.
  RecordChecksum sum_;
  uint64_t committedSum_ = 0;
};

}  // namespace platform
