// The in-memory store and the SQLite store must answer alike, before and after
// a commit and after the database is closed and opened again.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <memory>

#include "StoreEntryText.h"
#include "TempDir.h"
#include "platform/MemoryStore.h"
#include "platform/SqliteStore.h"

using namespace std::string_literals;
using platform::KeyValueStore;
using platform::StoreEntry;
using platform::ValueType;

namespace {

// Has nothing to commit, so Settle returns the same store. The typed tests need only Store and
// Settle by name, so no base class is shared with the SQLite backends.
class MemoryBackend {
public:
  KeyValueStore& Store() { return store_; }
  KeyValueStore& Settle() { return store_; }

private:
  platform::MemoryStore store_;
};

// Tests must go on with the reference that Settle returns: the derived backend destroys the store
// there, which leaves an earlier reference from Store dangling.
class SqliteBackend {
public:
  SqliteBackend() { Open(); }
  KeyValueStore& Store() { return *store_; }
  // What the frame loop does at the end of a frame.
  virtual KeyValueStore& Settle() {
    store_->Commit();
    EXPECT_EQ(store_->LastError(), "");
    return *store_;
  }
  virtual ~SqliteBackend() = default;

protected:
  // Returns void so that ASSERT_NE can be used; a failure leaves only this function, with store_
  // not replaced.
  void Open() {
    auto opened = platform::SqliteStore::Open(dir_.File("record.db"));
    ASSERT_NE(opened.store, nullptr) << opened.error;
    store_ = std::move(opened.store);
  }
  // Declared before store_ and so destroyed after it: the database is closed before its folder is
  // removed.
  TempDir dir_;
  std::unique_ptr<platform::SqliteStore> store_;
};

// Everything read after Settle() comes back from the file.
class ReopenedSqliteBackend : public SqliteBackend {
public:
  KeyValueStore& Settle() override {
    // Commits and checks the error first, since an error would be lost with the store object.
    SqliteBackend::Settle();
    // Without this the old store would live until the assignment in Open, and two connections
    // would be open on the file for a while.
    store_.reset();
    Open();
    return *store_;
  }
};

template <class Backend>
class StoreBehaviour : public ::testing::Test {
protected:
  // Made anew for each test and backend type, so every test starts with an empty store.
  Backend backend;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend, ReopenedSqliteBackend>;
// Runs each TYPED_TEST below once per listed backend. Inside them the fixture is a dependent base,
// hence this->backend.
TYPED_TEST_SUITE(StoreBehaviour, Backends);

TYPED_TEST(StoreBehaviour, AbsentKeysYieldTheFallback) {
  // Settling an untouched store has to work as well; the reopened backend then reads an empty
  // database.
  KeyValueStore& store = this->backend.Settle();
  ValueType type;
  EXPECT_FALSE(store.HasKey("gold"));
  EXPECT_FALSE(store.TypeOf("gold", type));
  EXPECT_EQ(store.GetInt("playerLv", 1), 1);
  EXPECT_EQ(store.GetFloat("BGMVolume", 1.0f), 1.0f);
  EXPECT_EQ(store.GetString("coupon", "empty"), "empty");
  EXPECT_TRUE(store.Entries().empty());
}

TYPED_TEST(StoreBehaviour, ValuesReadBackExactly) {
  // The s suffix keeps the literal's full length, so the bytes after \0 belong to the string;
  // converting a plain literal would stop at the zero.
  const std::string awkward = "tab\there\nnewline \\ nul\0end 한국어"s;
  const std::string longText(20000, 'x');
  KeyValueStore& store = this->backend.Store();
  store.SetInt("min", INT_MIN);
  store.SetInt("max", INT_MAX);
  store.SetFloat("tenth", 0.1f);
  store.SetFloat("big", FLT_MAX);
  store.SetFloat("tiny", std::numeric_limits<float>::denorm_min());
  store.SetFloat("negZero", -0.0f);
  store.SetFloat("inf", std::numeric_limits<float>::infinity());
  // SQLite turns a NaN bound as a REAL into NULL, so this value comes back only if the store
  // allows for that.
  store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
  store.SetString("empty", "");
  store.SetString("awkward", awkward);
  store.SetString("long", longText);

  KeyValueStore& read = this->backend.Settle();
  // The fallbacks here differ from the stored values, so a lost key can't pass as a correct read.
  EXPECT_EQ(read.GetInt("min", 0), INT_MIN);
  EXPECT_EQ(read.GetInt("max", 0), INT_MAX);
  EXPECT_EQ(read.GetFloat("tenth", 0), 0.1f);
  EXPECT_EQ(read.GetFloat("big", 0), FLT_MAX);
  EXPECT_EQ(read.GetFloat("tiny", 0), std::numeric_limits<float>::denorm_min());
  // -0.0f == 0.0f holds, so only the sign bit shows that the minus survived.
  EXPECT_TRUE(std::signbit(read.GetFloat("negZero", 1)));
  EXPECT_EQ(read.GetFloat("inf", 0), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(std::isnan(read.GetFloat("nan", 0)));
  // A stored empty string is a present key, not an absent one.
  EXPECT_TRUE(read.HasKey("empty"));
  EXPECT_EQ(read.GetString("empty", "fallback"), "");
  EXPECT_EQ(read.GetString("awkward", ""), awkward);
  EXPECT_EQ(read.GetString("long", ""), longText);
}

TYPED_TEST(StoreBehaviour, WritingAnotherTypeReplacesTheKey) {
  KeyValueStore& store = this->backend.Store();
  // Each key changes type before anything is settled: a from int to string, b from string to
  // float. Two entries must remain, not four.
  store.SetInt("a", 5);
  store.SetString("a", "text");
  store.SetString("b", "text");
  store.SetFloat("b", 2.5f);

  KeyValueStore& read = this->backend.Settle();
  ValueType type;
  ASSERT_TRUE(read.TypeOf("a", type));
  EXPECT_EQ(type, ValueType::String);
  EXPECT_EQ(read.GetInt("a", -1), -1);  // another type reads as the fallback
  EXPECT_EQ(read.GetString("b", "fallback"), "fallback");
  EXPECT_EQ(EntryTexts(read.Entries()), (std::vector<std::string>{"a string [text]", "b float 2.5"}));
}

TYPED_TEST(StoreBehaviour, DeletingKeysAndEverything) {
  KeyValueStore& store = this->backend.Store();
  store.SetInt("a", 1);
  store.SetInt("b", 2);
  store.SetInt("c", 3);
  KeyValueStore& settled = this->backend.Settle();
  // b was settled before, so its delete has to reach the file; d is set and deleted between two
  // settles and must leave no trace.
  settled.DeleteKey("b");
  settled.DeleteKey("never-there");
  settled.SetInt("d", 4);
  settled.DeleteKey("d");

  KeyValueStore& read = this->backend.Settle();
  EXPECT_EQ(EntryTexts(read.Entries()), (std::vector<std::string>{"a int 1", "c int 3"}));

  // Writes after an erase in the same frame survive it.
  read.DeleteAll();
  read.SetInt("e", 5);
  KeyValueStore& erased = this->backend.Settle();
  EXPECT_EQ(EntryTexts(erased.Entries()), (std::vector<std::string>{"e int 5"}));
}

TYPED_TEST(StoreBehaviour, EntriesAreSortedAndReplaceAllSwapsTheContent) {
  KeyValueStore& store = this->backend.Store();
  // Order is by byte value: 'A' (65) comes before 'a' (97), so Alpha precedes alpha and beta. The
  // empty key is allowed and sorts first.
  for (const char* key : {"zeta", "Alpha", "alpha", "beta", ""}) store.SetInt(key, 1);
  KeyValueStore& settled = this->backend.Settle();
  std::vector<std::string> keys;
  for (const auto& entry : settled.Entries()) keys.push_back(entry.key);
  EXPECT_EQ(keys, (std::vector<std::string>{"", "Alpha", "alpha", "beta", "zeta"}));

  // Fields of other types in the given entries are not kept.
  settled.ReplaceAll({StoreEntry{"gold", ValueType::String, 7, 1.0f, "1E+20"},
                      StoreEntry{"gem", ValueType::Int, 12, 0.0f, "ignored"}});
  KeyValueStore& read = this->backend.Settle();
  EXPECT_EQ(EntryTexts(read.Entries()), (std::vector<std::string>{"gem int 12", "gold string [1E+20]"}));
  const auto entries = read.Entries();
  // Sorted by key, gem is entry 0 and gold entry 1; the "ignored" and the 7 passed in must come
  // back as "" and 0.
  EXPECT_EQ(entries[0].stringValue, "");
  EXPECT_EQ(entries[1].intValue, 0);
}

}  // namespace
