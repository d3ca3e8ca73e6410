// A save that was lost, changed behind the game's back or left open to others.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "StoreEntryText.h"
#include "TempDir.h"
#include "platform/DataFolder.h"

namespace fs = std::filesystem;
using platform::DataFolder;
using platform::DataFolderStatus;

namespace {

// A record of a few hundred values of every type, spanning many pages, whose backup
// holds the same.
std::vector<std::string> MakeSave(const fs::path& dir) {
  {
    auto opened = DataFolder::Open(dir);
    platform::SqliteStore& store = opened.folder->Store();
    store.SetInt("userCode", 123456);
    store.SetString("gold", "1.23456789012346E+17");
    store.SetFloat("BGMVolume", 0.75f);
    for (int i = 0; i < 300; ++i) store.SetInt("hairSum" + std::to_string(i), i * 7919);
  }
  auto again = DataFolder::Open(dir);  // its clean start makes the backup
  EXPECT_EQ(again.status, DataFolderStatus::Ready) << again.message << again.detail;
  return EntryTexts(again.folder->Store().Entries());
}

std::vector<std::string> BackupEntries(const fs::path& dir) {
  fs::copy_file(dir / "record.db.bak", dir / "look.db", fs::copy_options::overwrite_existing);
  auto look = platform::SqliteStore::Open((dir / "look.db").string());
  EXPECT_NE(look.store, nullptr) << look.error;
  return look.store ? EntryTexts(look.store->Entries()) : std::vector<std::string>{};
}

unsigned Mode(const fs::path& file) {
  struct stat info{};
  return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

struct LostRecord {
  const char* name;
  void (*lose)(const fs::path& record);
  const char* told;
};

void PrintTo(const LostRecord& lost, std::ostream* out) { *out << lost.name; }

class LostRecordTest : public ::testing::TestWithParam<LostRecord> {};

// An empty or missing record used to open as a new player, and the next clean start then
// replaced the backup with that: the save was gone without a word.
TEST_P(LostRecordTest, TheBackupIsRestoredAndKept) {
  TempDir temp;
  const std::vector<std::string> saved = MakeSave(temp.Path());
  GetParam().lose(temp.Path() / "record.db");

  auto opened = DataFolder::Open(temp.Path());
  ASSERT_EQ(opened.status, DataFolderStatus::Recovered) << opened.message << " / " << opened.detail;
  EXPECT_EQ(opened.message.rfind(GetParam().told, 0), 0u) << opened.message;
  EXPECT_TRUE(opened.message.ends_with(" was restored.")) << opened.message;
  EXPECT_EQ(EntryTexts(opened.folder->Store().Entries()), saved);
  opened.folder.reset();
  EXPECT_EQ(BackupEntries(temp.Path()), saved);

  auto next = DataFolder::Open(temp.Path());
  EXPECT_EQ(next.status, DataFolderStatus::Ready) << next.message;
  EXPECT_EQ(EntryTexts(next.folder->Store().Entries()), saved);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, LostRecordTest,
    ::testing::Values(LostRecord{"Missing", [](const fs::path& r) { fs::remove(r); }, "Your save was missing and "},
                      LostRecord{"Empty", [](const fs::path& r) { WriteBytes(r, ""); }, "Your save was empty; it was kept as "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SaveSafety, AFolderWithNothingInItStillStartsANewRecordQuietly) {
  TempDir temp;
  WriteBytes(temp.Path() / "record.db", "");
  auto opened = DataFolder::Open(temp.Path());
  EXPECT_EQ(opened.status, DataFolderStatus::Ready) << opened.message;
  EXPECT_EQ(opened.message, "");
}

// Single flipped bits anywhere in the file used to change values without any sign (one of
// them the recovery code). Now each either changes nothing the game reads or is caught and
// the backup comes back.
TEST(SaveSafety, AFlippedBitNeverChangesAValueUnnoticed) {
  TempDir temp;
  const std::vector<std::string> saved = MakeSave(temp.Path());
  const std::string record = ReadBytes(temp.Path() / "record.db");
  const std::string backup = ReadBytes(temp.Path() / "record.db.bak");
  std::mt19937 random(18);
  int caught = 0;
  for (int flip = 0; flip < 200; ++flip) {
    TempDir copy;
    std::string bytes = record;
    const size_t bit = random() % (bytes.size() * 8);
    bytes[bit / 8] = char(bytes[bit / 8] ^ (1 << (bit % 8)));
    WriteBytes(copy.Path() / "record.db", bytes);
    WriteBytes(copy.Path() / "record.db.bak", backup);
    auto opened = DataFolder::Open(copy.Path());
    ASSERT_NE(opened.folder, nullptr) << "bit " << bit << ": " << opened.message;
    EXPECT_EQ(EntryTexts(opened.folder->Store().Entries()), saved) << "bit " << bit << " changed the record unseen";
    if (opened.status == DataFolderStatus::Recovered) ++caught;
  }
  EXPECT_GT(caught, 0);
}

TEST(SaveSafety, AHandEditOfTheFileIsCaughtButAnImportIsNot) {
  TempDir temp;
  const std::vector<std::string> saved = MakeSave(temp.Path());
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open((temp.Path() / "record.db").c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE record SET ivalue = 999999 WHERE key = 'userCode'", nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  auto opened = DataFolder::Open(temp.Path());
  ASSERT_EQ(opened.status, DataFolderStatus::Recovered) << opened.message;
  EXPECT_NE(opened.detail.find("checksum"), std::string::npos) << opened.detail;
  EXPECT_EQ(EntryTexts(opened.folder->Store().Entries()), saved);
}

// A record written before checksums opens as it is and carries one from then on.
TEST(SaveSafety, ARecordWithoutAChecksumGetsOne) {
  TempDir temp;
  const std::string path = temp.File("record.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db,
                         "CREATE TABLE record(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, ivalue INTEGER, "
                         "fvalue REAL, svalue TEXT) WITHOUT ROWID; INSERT INTO record VALUES('gem', 0, 12, NULL, NULL)",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  sqlite3_close(db);
  {
    auto opened = platform::SqliteStore::Open(path);
    ASSERT_NE(opened.store, nullptr) << opened.error;
    EXPECT_EQ(opened.store->GetInt("gem", 0), 12);
  }
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, "UPDATE record SET ivalue = 13", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(db);
  auto edited = platform::SqliteStore::Open(path);
  EXPECT_EQ(edited.store, nullptr);
  EXPECT_TRUE(edited.unreadable) << edited.error;
}

TEST(SaveSafety, TheFolderAndItsFilesAreTheOwnersAlone) {
  TempDir temp;
  const fs::path dir = temp.Path() / "new" / "stride";
  MakeSave(dir);
  auto opened = DataFolder::Open(dir);
  opened.folder->Store().SetInt("gem", 1);
  opened.folder->Store().Commit();
  EXPECT_EQ(Mode(dir), 0700u);
  for (const char* name : {"record.db", "record.db-wal", "record.db.bak"}) {
    ASSERT_TRUE(fs::exists(dir / name)) << name;
    EXPECT_EQ(Mode(dir / name), 0600u) << name;
  }
}

// With the lock file deleted under a running game, a second game used to open the same
// database; the folder itself is locked now.
TEST(SaveSafety, ADeletedLockFileLetsNoSecondGameIn) {
  TempDir temp;
  auto first = DataFolder::Open(temp.Path());
  ASSERT_EQ(first.status, DataFolderStatus::Ready);
  fs::remove(temp.Path() / "record.lock");
  auto second = DataFolder::Open(temp.Path());
  EXPECT_EQ(second.status, DataFolderStatus::InUse) << second.message;
  first.folder.reset();
  EXPECT_EQ(DataFolder::Open(temp.Path()).status, DataFolderStatus::Ready);
}

TEST(SaveSafety, AnEmptyFolderNameIsRefused) {
  auto opened = DataFolder::Open("");
  EXPECT_EQ(opened.status, DataFolderStatus::Failed);
  EXPECT_EQ(opened.folder, nullptr);
}

}  // namespace
