/*
 * Checks the text form of a record in both directions and its import into a store. Write turns
 * entries into sorted, escaped lines of key, type and value; Parse turns them back or names the
 * first fault with its line; Import parses a text and replaces the content of a store with it. The
 * three share one rule: a single fault spoils the whole operation, so no partial text, entry list
 * or store content comes out. Entries are compared through EntryTexts, which gives one readable
 * string for each.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <bit>
#include <cfloat>
#include <climits>
#include <cmath>
#include <limits>
#include <random>

#include "StoreEntryText.h"
#include "TempDir.h"
#include "platform/MemoryStore.h"
#include "platform/RecordFile.h"
#include "platform/SqliteStore.h"

using namespace std::string_literals;
using platform::RecordFile;
using platform::StoreEntry;
using platform::ValueType;

namespace {

// These three helpers fill only the value field that fits the type and leave the others zero or
// empty.
StoreEntry Int(std::string key, int value) { return StoreEntry{std::move(key), ValueType::Int, value, 0, {}}; }
StoreEntry Float(std::string key, float value) { return StoreEntry{std::move(key), ValueType::Float, 0, value, {}}; }
StoreEntry String(std::string key, std::string value) {
  return StoreEntry{std::move(key), ValueType::String, 0, 0, std::move(value)};
}

// For text that must parse. A failure is reported with the parser's own message, and the entries
// are returned either way.
std::vector<StoreEntry> ParseOk(const std::string& text) {
  auto parsed = RecordFile::Parse(text);
  EXPECT_EQ(parsed.error, "");
  return parsed.entries;
}

TEST(RecordFile, WritesOneSortedEscapedLinePerEntry) {
  // The entries are handed over unsorted. Keys sort by byte value, so the capital B of BGMVolume
  // comes before the small letters. Tabs and line ends inside keys and values are escaped, because
  // the raw characters separate fields and lines.
  const auto written = RecordFile::Write({Int("playerLv", -5), String("a\tkey", "x\ny\\z\rw"),
                                          Float("BGMVolume", 0.1f), Float("big", 1e20f), String("coupon", "")});
  EXPECT_EQ(written.error, "");
  EXPECT_EQ(written.text,
            "BGMVolume\tfloat\t0.1\n"
            "a\\tkey\tstring\tx\\ny\\\\z\\rw\n"
            "big\tfloat\t1e+20\n"
            "coupon\tstring\t\n"
            "playerLv\tint\t-5\n");
}

TEST(RecordFile, ReadingBackGivesTheSameEntries) {
  // Values at the edges of each type, and strings that look like escapes or end in a backslash.
  // The s suffix on the nul entry keeps the characters after the zero byte, which a plain literal
  // would lose.
  std::vector<StoreEntry> entries = {
      Int("min", INT_MIN), Int("max", INT_MAX), Float("tiny", std::numeric_limits<float>::denorm_min()),
      Float("huge", FLT_MAX), Float("negZero", -0.0f), Float("third", 1.0f / 3.0f),
      String("literal backslash-t", "\\t is not a tab"), String("ends in backslash", "C:\\"),
      String("unicode", "달리기 бег"), String("nul", "a\0b"s), String("", "empty key")};
  // Shortest float text must still name the very same float, for any float.
  std::mt19937 random(7);
  for (int i = 0; i < 2000; ++i) {
    // Random bit patterns reach every size of float, where random numbers from a range would not.
    // Infinities and NaNs turn up as well and are skipped, since Write refuses them.
    const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (std::isfinite(value)) entries.push_back(Float("random" + std::to_string(i), value));
  }
  const auto written = RecordFile::Write(entries);
  ASSERT_EQ(written.error, "");
  // Write sorts by key, so the expected list needs the same order. The keys are all different,
  // which leaves no ties.
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.key < b.key; });
  EXPECT_EQ(EntryTexts(ParseOk(written.text)), EntryTexts(entries));
}

TEST(RecordFile, AFloatThatIsNotFiniteCannotBeWritten) {
  const auto written = RecordFile::Write({Int("gem", 1), Float("feverCount", std::nanf(""))});
  // The good gem entry is not written either.
  EXPECT_EQ(written.text, "");
  EXPECT_EQ(written.error, "key \"feverCount\" holds a float that is not finite");
}

TEST(RecordFile, AcceptsWindowsLineEndsBlankLinesAndNoFinalNewline) {
  EXPECT_EQ(EntryTexts(ParseOk("a\tint\t1\r\n\r\n\nb\tstring\tx\r\nc\tfloat\t2.5")),
            (std::vector<std::string>{"a int 1", "b string [x]", "c float 2.5"}));
}

// A text with one fault, the line it is on, counted from 1, and the message without its "line N: "
// start.
struct BadLine {
  const char* text;
  int line;
  const char* fault;
};

class RecordFileBadLine : public ::testing::TestWithParam<BadLine> {};

TEST_P(RecordFileBadLine, IsNamedWithItsLine) {
  const BadLine& bad = GetParam();
  const auto parsed = RecordFile::Parse(bad.text);
  EXPECT_EQ(parsed.errorLine, bad.line);
  EXPECT_EQ(parsed.error, "line " + std::to_string(bad.line) + ": " + bad.fault);
  EXPECT_TRUE(parsed.entries.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Faults, RecordFileBadLine,
    ::testing::Values(
        BadLine{"gold\tstring\t1E+20\ngem\tdouble\t3\n", 2, "unknown type \"double\" (int, float or string)"},
        BadLine{"gem\tint\t12x\n", 1, "bad int \"12x\""},
        BadLine{"gem\tint\t\n", 1, "bad int \"\""},
        BadLine{"gem\tint\t 1\n", 1, "bad int \" 1\""},
        BadLine{"a\tint\t1\ngem\tint\t2147483648\n", 2, "int \"2147483648\" is out of the 32-bit range"},
        BadLine{"v\tfloat\tloud\n", 1, "bad float \"loud\""},
        BadLine{"v\tfloat\t1e39\n", 1, "float \"1e39\" is out of the float range"},
        BadLine{"v\tfloat\tinf\n", 1, "float \"inf\" is not a finite number"},
        BadLine{"v\tfloat\tnan\n", 1, "float \"nan\" is not a finite number"},
        BadLine{"a\tint\t1\n\nb\tint\t2\na\tint\t3\n", 4, "duplicate key \"a\" (first on line 1)"},
        BadLine{"a\tint\t1\ngem int 3\n", 2, "expected key<TAB>type<TAB>value, found no tab"},
        BadLine{"gem\tint\n", 1, "expected key<TAB>type<TAB>value, found one tab"},
        BadLine{"s\tstring\tx\ty\n", 1, "more than two tabs (write \\t for a tab in a value)"},
        BadLine{"s\tstring\tbad\\q\n", 1, "unknown escape \\q"},
        BadLine{"s\\\tstring\tx\n", 1, "key: a backslash ends the text (write \\\\ for a backslash)"}));

TEST(RecordFile, ImportReplacesEverythingOrNothing) {
  platform::MemoryStore store;
  store.SetInt("old", 1);
  store.SetString("gold", "5");
  const auto before = EntryTexts(store.Entries());

  // The first line is good, but the second is not, so gem must not reach the store.
  EXPECT_EQ(RecordFile::Import(store, "gem\tint\t3\nbroken\tint\tx\n"), "line 2: bad int \"x\"");
  EXPECT_EQ(EntryTexts(store.Entries()), before);

  // old disappears because the text does not name it, and gold gets the new value in place of 5.
  EXPECT_EQ(RecordFile::Import(store, "gem\tint\t3\ngold\tstring\t1E+20\n"), "");
  EXPECT_EQ(EntryTexts(store.Entries()), (std::vector<std::string>{"gem int 3", "gold string [1E+20]"}));
}

TEST(RecordFile, ImportIntoTheDatabaseIsOneCommitThatCanFailWhole) {
  TempDir dir;
  const std::string path = dir.File("record.db");
  {
    auto store = platform::SqliteStore::Open(path).store;
    ASSERT_NE(store, nullptr);
    store->SetInt("old", 1);
    store->Commit();

    sqlite3* other = nullptr;
    sqlite3_open(path.c_str(), &other);
    // A second connection takes the write lock, so the import parses well but cannot be committed.
    // The store must then report the error and still show the old entries.
    sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);  // the file refuses writes
    EXPECT_NE(RecordFile::Import(*store, "gem\tint\t3\n"), "");
    EXPECT_EQ(EntryTexts(store->Entries()), (std::vector<std::string>{"old int 1"}));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    // The same store object must work again once the lock is gone.
    EXPECT_EQ(RecordFile::Import(*store, "gem\tint\t3\n"), "");
  }
  // Reads the file afresh, which shows that the import reached the disk and not just the open
  // store.
  auto reopened = platform::SqliteStore::Open(path).store;
  ASSERT_NE(reopened, nullptr);
  EXPECT_EQ(EntryTexts(reopened->Entries()), (std::vector<std::string>{"gem int 3"}));
}

}  // namespace
