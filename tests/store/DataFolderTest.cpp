/*
 * Opens, closes, damages and reopens data folders, checking the status, the message and the stored
 * values each time. A folder is held for as long as its DataFolder object lives, so the tests let
 * one go before the next start, or fork a child to play the other game. Each clean start copies
 * the record to record.db.bak before the new run changes it. A value written in the latest run is
 * therefore missing from the backup, and the recovery tests tell the two files apart by 3 in the
 * backup and 4 in the record.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "StoreEntryText.h"
#include "TempDir.h"
#include "platform/DataFolder.h"

namespace fs = std::filesystem;
using platform::DataFolder;
using platform::DataFolderStatus;

namespace {

// Opens a folder that must come up clean and hands over ownership. The check is an EXPECT because
// ASSERT cannot be used in a function that returns a value, so after a failure the pointer may be
// null. Used as a temporary, as in OpenReady(dir)->Store(), the folder is closed and released at
// the end of that statement.
std::unique_ptr<DataFolder> OpenReady(const fs::path& dir) {
  auto opened = DataFolder::Open(dir);
  EXPECT_EQ(opened.status, DataFolderStatus::Ready) << opened.message << " / " << opened.detail;
  return std::move(opened.folder);
}

// Files in the folder whose names begin with `prefix` (the kept copies),
// leaving out the WAL and shared-memory files that go with them.
std::vector<fs::path> FilesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> found;
  for (const auto& item : fs::directory_iterator(dir)) {
    const std::string name = item.path().filename().string();
    // A kept record may have its WAL beside it under the same prefix. Skipping those files makes
    // one kept record count as one.
    const bool journal = name.ends_with("-wal") || name.ends_with("-shm");
    // Searching from position 0 only makes this a test for the start of the name, so
    // "record.db.corrupt-" does not match a kept "record.db.bak.corrupt-" file.
    if (name.rfind(prefix, 0) == 0 && !journal) found.push_back(item.path());
  }
  return found;
}

// Changes a database behind the store's back. SQLite creates the file if it is missing, which
// OtherShape relies on. Closing the last connection also moves any WAL content into the main file,
// so the change is in record.db itself when a test reads its bytes.
void Sql(const fs::path& file, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  char* error = nullptr;
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << error;
  sqlite3_close(db);
}

TEST(DataFolder, MissingFolderIsCreatedAndEachCleanStartKeepsABackup) {
  TempDir temp;
  const fs::path dir = temp.Path() / "nested" / "stride";
  // Both directory levels are missing here. The value is set without a Commit() call, yet the next
  // start must find it.
  OpenReady(dir)->Store().SetInt("gem", 3);
  EXPECT_TRUE(fs::exists(dir / "record.db"));
  EXPECT_TRUE(fs::exists(dir / "record.lock"));

  auto second = OpenReady(dir);
  EXPECT_EQ(second->Store().GetInt("gem", 0), 3);
  second->Store().SetInt("gem", 4);
  second.reset();

  // The backup is the record as it stood when the last game started.
  fs::copy_file(dir / "record.db.bak", temp.Path() / "look.db");
  // Opens a copy, so the backup in the data folder is left as the game made it. It holds 3, not 4,
  // because it was taken before the second run wrote.
  auto backup = platform::SqliteStore::Open((temp.Path() / "look.db").string());
  ASSERT_NE(backup.store, nullptr) << backup.error;
  EXPECT_EQ(backup.store->GetInt("gem", 0), 3);
}

TEST(DataFolder, ASecondGameOnTheSameFolderIsRefused) {
  TempDir temp;
  auto first = OpenReady(temp.Path());
  // The first folder is still open in this same process, so the refusal must work within one
  // process too and not only between two.
  auto second = DataFolder::Open(temp.Path());
  EXPECT_EQ(second.status, DataFolderStatus::InUse);
  EXPECT_EQ(second.folder, nullptr);
  EXPECT_EQ(second.message, "Another Stride game is already running with the data folder " +
                                temp.Path().string() + ".");
  first.reset();
  EXPECT_NE(OpenReady(temp.Path()), nullptr);
}

TEST(DataFolder, AnotherProcessIsRefusedUntilTheHolderEnds) {
  TempDir temp;
  {
    auto held = OpenReady(temp.Path());
    const pid_t child = fork();
    // The exit status carries the answer: 3 for InUse, 0 for anything else. _exit ends the child
    // without destructors, so its copies of the parent's temp folder and held data folder are
    // never torn down there.
    if (child == 0) _exit(DataFolder::Open(temp.Path()).status == DataFolderStatus::InUse ? 3 : 0);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 3) << status;
  }

  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  const pid_t holder = fork();
  if (holder == 0) {
    auto opened = DataFolder::Open(temp.Path());
    const char answer = opened.status == DataFolderStatus::Ready ? 'y' : 'n';
    if (write(ready[1], &answer, 1) != 1) _exit(1);
    pause();  // holds the folder until killed
    _exit(0);
  }
  char answer = 0;
  // Blocks until the child has reported, so the check below cannot run before the child holds the
  // folder.
  ASSERT_EQ(read(ready[0], &answer, 1), 1);
  ASSERT_EQ(answer, 'y');
  EXPECT_EQ(DataFolder::Open(temp.Path()).status, DataFolderStatus::InUse);
  kill(holder, SIGKILL);
  // kill only sends the signal. Waiting makes sure that the process has really ended before the
  // folder is opened again.
  waitpid(holder, nullptr, 0);
  EXPECT_NE(OpenReady(temp.Path()), nullptr);  // a killed game holds nothing
  close(ready[0]);
  close(ready[1]);
}

// Ways a record can become unreadable behind the game's back.
struct Damage {
  const char* name;
  // Gets the path of record.db, and is called while no game has the folder open.
  void (*apply)(const fs::path& record);
};

// Replaces the whole file, header included, so it is no longer a SQLite database at all.
void Garbage(const fs::path& record) { WriteBytes(record, std::string(10000, '\x5a')); }
// Leaves the first 8192 bytes alone and overwrites bytes 8192 to 20479. The header stays intact,
// so the damage shows only when the content is read. The size check keeps the overwritten range
// inside the file.
void DamagedPages(const fs::path& record) {
  std::string bytes = ReadBytes(record);
  ASSERT_GT(bytes.size(), 4096u * 6);
  for (std::size_t i = 4096 * 2; i < 4096 * 5; ++i) bytes[i] = static_cast<char>(i * 37);
  WriteBytes(record, bytes);
}
// A sound SQLite database whose table has other columns than the store's. The old file goes first,
// or CREATE TABLE would meet the existing table.
void OtherShape(const fs::path& record) {
  fs::remove(record);
  Sql(record, "CREATE TABLE record(name TEXT, value TEXT); INSERT INTO record VALUES('gem', '9')");
}
// Spoils a single row in an otherwise good record. That is enough for the whole record to be set
// aside.
void NonsenseRow(const fs::path& record) { Sql(record, "UPDATE record SET type = 7 WHERE key = 'gem'"); }

class DataFolderRecovery : public ::testing::TestWithParam<Damage> {};

// The first run leaves 3, the second start backs that up and then writes 4, and the damage hits
// the record holding 4. Recovery must therefore come back with 3, and the damaged file must
// survive byte for byte under its new name.
TEST_P(DataFolderRecovery, KeepsTheUnreadableRecordAndRestoresTheBackup) {
  TempDir temp;
  const fs::path dir = temp.Path();
  {
    auto folder = OpenReady(dir);
    folder->Store().SetInt("gem", 3);
    // Enough rows to span many pages, so damage in the middle of the file hits them.
    for (int i = 0; i < 400; ++i) folder->Store().SetString("filler" + std::to_string(i), std::string(100, 'f'));
  }
  OpenReady(dir)->Store().SetInt("gem", 4);  // the backup made by this start holds 3
  GetParam().apply(dir / "record.db");
  const std::string damaged = ReadBytes(dir / "record.db");

  auto opened = DataFolder::Open(dir);
  ASSERT_EQ(opened.status, DataFolderStatus::Recovered) << opened.message << " / " << opened.detail;
  const auto kept = FilesStartingWith(dir, "record.db.corrupt-");
  ASSERT_EQ(kept.size(), 1u) << ::testing::PrintToString(kept);
  EXPECT_EQ(ReadBytes(kept[0]), damaged);
  // The text between this start and the checked ending tells when the backup was made, which
  // varies, so only the two ends are compared.
  const std::string expectedStart = "Your save could not be read; it was kept as " + kept[0].string() +
                                    " and the backup from ";
  EXPECT_EQ(opened.message.rfind(expectedStart, 0), 0u) << opened.message;
  EXPECT_TRUE(opened.message.ends_with(" was restored.")) << opened.message;
  EXPECT_EQ(opened.folder->Store().GetInt("gem", 0), 3);
  opened.folder->Store().SetInt("gem", 5);
  opened.folder.reset();

  // The restored record is an ordinary one from now on.
  EXPECT_EQ(OpenReady(dir)->Store().GetInt("gem", 0), 5);
  // Still one kept copy: the start after a recovery is an ordinary one and sets nothing more
  // aside.
  EXPECT_EQ(FilesStartingWith(dir, "record.db.corrupt-").size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Damages, DataFolderRecovery,
                         ::testing::Values(Damage{"Garbage", Garbage}, Damage{"DamagedPages", DamagedPages},
                                           Damage{"OtherShape", OtherShape},
                                           Damage{"NonsenseRow", NonsenseRow}),
                         [](const auto& named) { return std::string(named.param.name); });

// A killed game leaves its last frames in the WAL file. When the record
// itself is then unreadable, that WAL must go aside with it: replayed onto the
// restored backup it would mix two records.
TEST(DataFolder, ALeftoverWalGoesAsideWithTheRecord) {
  TempDir temp;
  OpenReady(temp.Path())->Store().SetInt("gem", 3);
  const pid_t child = fork();
  if (child == 0) {
    auto opened = DataFolder::Open(temp.Path());  // its backup holds 3
    if (!opened.folder) _exit(1);
    opened.folder->Store().SetInt("gem", 4);
    opened.folder->Store().Commit();
    // Dying by signal skips the normal close, in which SQLite would fold the WAL into the record
    // and delete it. The committed 4 is therefore still in the WAL.
    kill(getpid(), SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFSIGNALED(status));
  // Confirms the setup: without a filled WAL the rest of the test would prove nothing.
  ASSERT_GT(fs::file_size(temp.Path() / "record.db-wal"), 0u);
  std::string bytes = ReadBytes(temp.Path() / "record.db");
  // Only the 100-byte SQLite file header is overwritten, which makes the record unreadable while
  // its WAL stays whole.
  bytes.replace(0, 100, std::string(100, '\x5a'));
  WriteBytes(temp.Path() / "record.db", bytes);

  auto opened = DataFolder::Open(temp.Path());
  ASSERT_EQ(opened.status, DataFolderStatus::Recovered) << opened.message << " / " << opened.detail;
  EXPECT_EQ(opened.folder->Store().GetInt("gem", 0), 3);
  const auto kept = FilesStartingWith(temp.Path(), "record.db.corrupt-");
  ASSERT_EQ(kept.size(), 1u);
  // The WAL takes the kept record's new name plus "-wal", so the two still belong together.
  EXPECT_TRUE(fs::exists(kept[0].string() + "-wal"));
}

TEST(DataFolder, UnreadableRecordWithoutBackupStartsANewOne) {
  TempDir temp;
  Garbage(temp.Path() / "record.db");
  auto opened = DataFolder::Open(temp.Path());
  ASSERT_EQ(opened.status, DataFolderStatus::Recovered) << opened.detail;
  const auto kept = FilesStartingWith(temp.Path(), "record.db.corrupt-");
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(opened.message,
            "Your save could not be read; it was kept as " + kept[0].string() + " and a new record was started.");
  EXPECT_TRUE(opened.folder->Store().Entries().empty());
}

TEST(DataFolder, UnreadableBackupIsKeptTooAndANewRecordStarts) {
  TempDir temp;
  Garbage(temp.Path() / "record.db");
  WriteBytes(temp.Path() / "record.db.bak", "not a database either, long enough to look like a file........");
  auto opened = DataFolder::Open(temp.Path());
  ASSERT_EQ(opened.status, DataFolderStatus::Recovered) << opened.detail;
  const auto kept = FilesStartingWith(temp.Path(), "record.db.corrupt-");
  const auto keptBackup = FilesStartingWith(temp.Path(), "record.db.bak.corrupt-");
  ASSERT_EQ(kept.size(), 1u);
  ASSERT_EQ(keptBackup.size(), 1u);
  // The unreadable backup is copied, not moved: the original is still in place with the same
  // bytes.
  EXPECT_EQ(ReadBytes(keptBackup[0]), ReadBytes(temp.Path() / "record.db.bak"));
  EXPECT_EQ(opened.message, "Your save could not be read; it was kept as " + kept[0].string() +
                                ". The backup could not be read either (kept as " + keptBackup[0].string() +
                                "), so a new record was started.");
  EXPECT_TRUE(opened.folder->Store().Entries().empty());
}

TEST(DataFolder, AFolderThatCannotExistFails) {
  TempDir temp;
  WriteBytes(temp.Path() / "file", "x");
  // The path is an ordinary file, so no directory can be made there.
  auto opened = DataFolder::Open(temp.Path() / "file");
  EXPECT_EQ(opened.status, DataFolderStatus::Failed);
  EXPECT_EQ(opened.folder, nullptr);
  EXPECT_NE(opened.message.find((temp.Path() / "file").string()), std::string::npos) << opened.message;
}

TEST(DataFolder, DefaultDataDirFollowsXdgDataHome) {
  const char* savedXdg = std::getenv("XDG_DATA_HOME");
  const char* savedHome = std::getenv("HOME");
  // The values are copied at once because setenv may invalidate what getenv returned. The old
  // pointers serve later only to tell an unset variable from an empty one.
  const std::string xdg = savedXdg ? savedXdg : "", home = savedHome ? savedHome : "";
  setenv("HOME", "/home/runner", 1);
  setenv("XDG_DATA_HOME", "/data/xdg", 1);
  EXPECT_EQ(DataFolder::DefaultDataDir(), fs::path("/data/xdg/stride"));
  // A relative XDG_DATA_HOME is ignored and counts as unset, so the path falls back to HOME.
  setenv("XDG_DATA_HOME", "relative/not/allowed", 1);
  EXPECT_EQ(DataFolder::DefaultDataDir(), fs::path("/home/runner/.local/share/stride"));
  unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(DataFolder::DefaultDataDir(), fs::path("/home/runner/.local/share/stride"));
  // The environment belongs to the whole process, so later tests would see the changes. A variable
  // that was unset is unset again, not left empty.
  savedXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  savedHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
