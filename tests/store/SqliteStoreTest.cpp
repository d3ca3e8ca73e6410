/*
 * Tests the SQLite store against the database file itself: when queued writes land, what outlives
 * a refused commit, what closing and backing up keep, and which files are turned away. The fixture
 * supplies a fresh folder and a path in it. Some tests open a second, raw connection on that path,
 * so rows are counted from the file and not from the store's memory. The parameterised suite
 * prepares one bad path per case, opens it through the store and compares the bytes before and
 * after.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <string>

#include "StoreEntryText.h"
#include "TempDir.h"
#include "platform/SqliteStore.h"

using platform::SqliteStore;
using platform::StoreEntry;
using platform::ValueType;

namespace {

// A second connection to the same file, as another program would see it.
class RawConnection {
public:
  explicit RawConnection(const std::string& path) { sqlite3_open(path.c_str(), &db_); }
  ~RawConnection() { sqlite3_close(db_); }
  // Returns void because ASSERT_EQ needs that; a failed statement leaves only Exec, and the
  // calling test runs on with the failure recorded.
  void Exec(const std::string& sql) {
    char* error = nullptr;
    ASSERT_EQ(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
  }
  // The condition is pasted into the SQL as it stands; the default 1 is true for every row, so it
  // counts the whole table. A query that yields no row gives -1, which can't be mistaken for the 0
  // of an empty table.
  int Count(const std::string& where = "1") {
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db_, ("SELECT count(*) FROM record WHERE " + where).c_str(), -1, &statement, nullptr);
    const int count = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : -1;
    sqlite3_finalize(statement);
    return count;
  }

private:
  sqlite3* db_ = nullptr;
};

class SqliteStoreTest : public ::testing::Test {
protected:
  // EXPECT instead of ASSERT, as a function that returns a value can't use ASSERT; after a failed
  // open the caller gets a null pointer.
  std::unique_ptr<SqliteStore> Open() {
    auto opened = SqliteStore::Open(path);
    EXPECT_NE(opened.store, nullptr) << opened.error;
    return std::move(opened.store);
  }
  TempDir dir;
  // Built from dir, so dir has to stay declared above it.
  std::string path = dir.File("record.db");
};

TEST_F(SqliteStoreTest, AFrameReachesTheFileWholeAtItsCommit) {
  auto store = Open();
  store->SetInt("old", 1);
  store->SetInt("doomed", 2);
  store->Commit();
  RawConnection other(path);
  ASSERT_EQ(other.Count(), 2);

  // Thirty new keys, one delete and one overwrite form a single frame: 2 - 1 + 30 = 31 rows once
  // it is committed.
  for (int i = 0; i < 30; ++i) store->SetInt(std::string("k").append(std::to_string(i)), i);
  store->DeleteKey("doomed");
  store->SetInt("old", 10);
  EXPECT_TRUE(store->HasPendingChanges());
  // The other connection must still see the old two rows and the old value, so no part of the
  // frame may show early.
  EXPECT_EQ(other.Count(), 2);
  EXPECT_EQ(other.Count("key = 'old' AND ivalue = 1"), 1);

  store->Commit();
  EXPECT_EQ(store->LastError(), "");
  EXPECT_FALSE(store->HasPendingChanges());
  EXPECT_EQ(other.Count(), 31);
  EXPECT_EQ(other.Count("key = 'doomed'"), 0);
  EXPECT_EQ(other.Count("key = 'old' AND ivalue = 10"), 1);

  // An erase is queued like any write and lands with its frame.
  store->DeleteAll();
  store->SetInt("fresh", 1);
  EXPECT_EQ(other.Count(), 31);
  store->Commit();
  EXPECT_EQ(other.Count(), 1);
}

TEST_F(SqliteStoreTest, FailedCommitKeepsMemoryAndTriesAgain) {
  auto store = Open();
  store->SetInt("a", 1);
  store->SetInt("b", 2);
  store->Commit();

  RawConnection other(path);
  other.Exec("BEGIN IMMEDIATE");  // holds the write lock, as a full disk would refuse the write

  store->Commit();  // nothing queued: does not even try
  EXPECT_EQ(store->LastError(), "");

  // Queued while the lock is held: memory must show c at once although the file still holds a and
  // b.
  store->ReplaceAll({StoreEntry{"c", ValueType::Int, 3, 0.0f, ""}});
  store->Commit();
  EXPECT_NE(store->LastError(), "");
  EXPECT_TRUE(store->HasPendingChanges());
  EXPECT_EQ(EntryTexts(store->Entries()), (std::vector<std::string>{"c int 3"}));

  // Joins the refused change in the queue; both have to land when the lock is released.
  store->SetInt("d", 4);
  store->Commit();
  EXPECT_NE(store->LastError(), "");

  other.Exec("ROLLBACK");
  store->Commit();
  EXPECT_EQ(store->LastError(), "");
  // Closes the store first, so that the entries below are read from the file and not from this
  // object.
  store.reset();
  EXPECT_EQ(EntryTexts(Open()->Entries()), (std::vector<std::string>{"c int 3", "d int 4"}));
}

TEST_F(SqliteStoreTest, ClosingCommitsWhatIsStillQueued) {
  // The temporary store dies at the end of this statement without a Commit, so only its closing
  // can have written the value.
  Open()->SetString("coupon", "SPRING");
  EXPECT_EQ(Open()->GetString("coupon", "empty"), "SPRING");
}

TEST_F(SqliteStoreTest, BackupHoldsTheCommittedRecord) {
  auto store = Open();
  store->SetInt("gem", 12);
  store->Commit();
  // Still queued when the backup is taken, so the copy must hold gem alone.
  store->SetInt("uncommitted", 1);
  ASSERT_EQ(store->BackupTo(dir.File("copy.db")), "");
  store.reset();
  auto copy = SqliteStore::Open(dir.File("copy.db"));
  ASSERT_NE(copy.store, nullptr) << copy.error;
  EXPECT_EQ(EntryTexts(copy.store->Entries()), (std::vector<std::string>{"gem int 12"}));
}

// What Open makes of files that are not a readable record, and of places
// where no file can be made.
struct BadFileCase {
  const char* name;
  void (*make)(const std::string& path);
  // Expected flag: true where a file exists but its content is no usable record, false where no
  // file could be made.
  bool unreadable;
};

void Garbage(const std::string& path) { WriteBytes(path, std::string(8192, 'G')); }
void OtherShape(const std::string& path) {
  // The temporary connection closes at the end of the statement, before the test reads the file's
  // bytes.
  RawConnection(path).Exec("CREATE TABLE record(name TEXT, value TEXT)");
}
void UnknownType(const std::string& path) {
  RawConnection(path).Exec(
      "CREATE TABLE record(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
      "fvalue REAL, svalue TEXT) WITHOUT ROWID; INSERT INTO record VALUES('gold', 9, 1, NULL, NULL)");
}
// 4294967296 is 2^32: it fits SQLite's 64-bit INTEGER but not a 32-bit int, where keeping the low
// 32 bits would turn it into 0.
void IntOutOfRange(const std::string& path) {
  RawConnection(path).Exec(
      "CREATE TABLE record(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
      "fvalue REAL, svalue TEXT) WITHOUT ROWID; INSERT INTO record VALUES('gem', 0, 4294967296, NULL, NULL)");
}
// Makes nothing; the test recognises this function by its address and then picks a path inside a
// folder that doesn't exist.
void NoFolder(const std::string&) {}

class SqliteOpenFailure : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(SqliteOpenFailure, IsReportedAndClassified) {
  TempDir dir;
  const BadFileCase& bad = GetParam();
  std::string path = dir.File("record.db");
  if (bad.make == NoFolder) path = dir.File("missing/record.db");
  bad.make(path);
  // A file that doesn't exist reads as "", so the comparison at the end works for NoFolder too.
  const std::string before = ReadBytes(path);
  auto opened = SqliteStore::Open(path);
  EXPECT_EQ(opened.store, nullptr);
  EXPECT_NE(opened.error.find(path), std::string::npos) << opened.error;
  EXPECT_EQ(opened.unreadable, bad.unreadable) << opened.error;
  EXPECT_EQ(ReadBytes(path), before);  // looked at, never changed
}

INSTANTIATE_TEST_SUITE_P(Files, SqliteOpenFailure,
                         ::testing::Values(BadFileCase{"Garbage", Garbage, true},
                                           BadFileCase{"OtherShape", OtherShape, true},
                                           BadFileCase{"UnknownType", UnknownType, true},
                                           BadFileCase{"IntOutOfRange", IntOutOfRange, true},
                                           BadFileCase{"NoFolder", NoFolder, false}),
                         [](const auto& named) { return std::string(named.param.name); });

}  // namespace
