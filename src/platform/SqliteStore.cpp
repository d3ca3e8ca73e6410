/*
 * Keeps a key-value record in memory and mirrors it to SQLite. Open() runs a chain of helpers that
 * each report a Problem, stops at the first one set, and only then builds the store around the
 * loaded memory and prepares its statements. The setters go through Change(), which moves memory,
 * the running checksum and the queue of dirty keys together, and Commit() turns that queue into
 * one transaction. The checksum ties both sides: it is compared at open, written with the queued
 * changes and compared again when a backup is read back.
 */
#include "platform/SqliteStore.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <bit>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

namespace platform {

namespace {

// How a value type is written in the `type` column.
constexpr int kTypeInt = 0;
// These numbers are stored in players' files, so changing one would make existing rows decode as
// another type or be refused.
constexpr int kTypeFloat = 1;
constexpr int kTypeString = 2;

// EnsureSchema() compares column names, their order and the key flag with its own list, so a
// column changed here must change there too, or a file made by this statement is refused at its
// next open.
constexpr const char* kCreateTable =
    "CREATE TABLE record(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, "
    "ivalue INTEGER, fvalue REAL, svalue TEXT) WITHOUT ROWID";
// One row: the checksum of the whole record table, written in the same transaction as
// every change to it.
constexpr const char* kCreateSum = "CREATE TABLE recordsum(id INTEGER PRIMARY KEY CHECK(id = 0), sum INTEGER NOT NULL)";
// user_version of a record that carries its checksum. A file without one (version 0) is
// a record from before checksums and gets one at its next open.
constexpr int kChecksummedVersion = 1;

// Finalizes a statement when its owner goes out of scope, so an early return on a Problem leaves
// none open on the connection.
struct StatementDeleter {
  void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// A failed step of opening: what went wrong and whether it says the file
// itself is bad.
struct Problem {
  std::string message;
  bool unreadable = false;
  // An empty message is what counts as success, so `if (Problem problem = ...)` is entered only on
  // failure, and every failure has to carry a text.
  explicit operator bool() const { return !message.empty(); }
};

// Extended result codes keep the primary code in their low byte: SQLITE_CORRUPT_VTAB is 267, and
// 267 & 0xff gives 11, SQLITE_CORRUPT.
bool IsUnreadableCode(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// Call it right after the failing step, because sqlite3_errmsg describes the connection's most
// recent call.
Problem FromCode(sqlite3* db, int code) {
  return Problem{sqlite3_errmsg(db), IsUnreadableCode(code)};
}

Problem Unreadable(std::string message) { return Problem{std::move(message), true}; }

Problem PrepareOne(sqlite3* db, const char* sql, Statement& out) {
  sqlite3_stmt* raw = nullptr;
  const int code = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &raw, nullptr);
  out.reset(raw);
  return code == SQLITE_OK ? Problem{} : FromCode(db, code);
}

// Runs a statement that yields one text value (a pragma).
Problem QueryText(sqlite3* db, const char* sql, std::string& out) {
  Statement statement;
  if (Problem problem = PrepareOne(db, sql, statement)) return problem;
  const int code = sqlite3_step(statement.get());
  if (code != SQLITE_ROW) return FromCode(db, code);
  // The text belongs to the statement and dies with it on return, so it is copied into the string
  // here.
  const unsigned char* text = sqlite3_column_text(statement.get(), 0);
  out = text != nullptr ? reinterpret_cast<const char*>(text) : "";
  return {};
}

// Steps a statement that yields no rows and makes it ready for its next use.
std::string Run(sqlite3* db, sqlite3_stmt* statement) {
  const int code = sqlite3_step(statement);
  // Copied before the reset and the clearing below, which are calls on the same connection and may
  // replace the message.
  std::string error = code == SQLITE_DONE ? "" : sqlite3_errmsg(db);
  sqlite3_reset(statement);
  // Drops the pointers bound with SQLITE_STATIC, so a kept statement does not go on pointing at
  // key or value bytes that change later.
  sqlite3_clear_bindings(statement);
  return error;
}

// Runs several statements in a row and stops at the first error. A failed "BEGIN; ...; COMMIT" can
// thus leave its transaction open; the callers then close the connection, which rolls it back.
Problem Exec(sqlite3* db, const char* sql) {
  const int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  return code == SQLITE_OK ? Problem{} : FromCode(db, code);
}

Problem Configure(sqlite3* db) {
  std::string mode;
  if (Problem problem = QueryText(db, "PRAGMA journal_mode=WAL", mode)) return problem;
  if (mode != "wal") return Problem{"the database could not switch to WAL (journal mode " + mode + ")"};
  return Exec(db, "PRAGMA synchronous=NORMAL");
}

Problem QuickCheck(sqlite3* db) {
  std::string verdict;
  if (Problem problem = QueryText(db, "PRAGMA quick_check(1)", verdict)) return problem;
  if (verdict != "ok") return Unreadable("the database failed its integrity check: " + verdict);
  return {};
}

// Creates the table in a new database; refuses a table of another shape.
Problem EnsureSchema(sqlite3* db) {
  // The second number is the column's place in the primary key, counted from 1, with 0 for a
  // column outside it. Comparing whole vectors checks count and order as well.
  static const std::vector<std::pair<std::string, int>> expected = {
      {"key", 1}, {"type", 0}, {"ivalue", 0}, {"fvalue", 0}, {"svalue", 0}};
  Statement statement;
  if (Problem problem = PrepareOne(db, "SELECT name, pk FROM pragma_table_info('record')", statement)) {
    return problem;
  }
  std::vector<std::pair<std::string, int>> columns;
  int code = SQLITE_OK;
  while ((code = sqlite3_step(statement.get())) == SQLITE_ROW) {
    const unsigned char* name = sqlite3_column_text(statement.get(), 0);
    columns.emplace_back(name != nullptr ? reinterpret_cast<const char*>(name) : "",
                         sqlite3_column_int(statement.get(), 1));
  }
  // Tells the end of the rows from a failed read; without it, an error before the first row would
  // look like a missing table and lead to creating one.
  if (code != SQLITE_DONE) return FromCode(db, code);
  if (columns.empty()) {
    // One transaction, so a crash cannot leave the table without its checksum row and version.
    // CheckSum() soon compares the 0 stored here with the sum of an empty record.
    const std::string create = std::string("BEGIN; ") + kCreateTable + "; " + kCreateSum +
                               "; INSERT INTO recordsum VALUES(0, 0); PRAGMA user_version = " +
                               std::to_string(kChecksummedVersion) + "; COMMIT";
    return Exec(db, create.c_str());
  }
  if (columns != expected) return Unreadable("the record table has an unexpected shape");
  return {};
}

// `out` keeps its earlier value when there is no row or the value is no integer, so callers set it
// first and look at `found`.
Problem QueryInt(sqlite3* db, const char* sql, sqlite3_int64& out, bool& found) {
  Statement statement;
  if (Problem problem = PrepareOne(db, sql, statement)) return problem;
  const int code = sqlite3_step(statement.get());
  found = code == SQLITE_ROW && sqlite3_column_type(statement.get(), 0) == SQLITE_INTEGER;
  if (found) out = sqlite3_column_int64(statement.get(), 0);
  return code == SQLITE_ROW || code == SQLITE_DONE ? Problem{} : FromCode(db, code);
}

// Computes the sum from scratch. The store's sum_ reaches the same figure by adding and removing
// single entries, so both ways must agree for equal content.
uint64_t SumOf(const MemoryStore& memory) {
  RecordChecksum sum;
  for (const StoreEntry& entry : memory.Entries()) sum.Add(&entry);
  return sum.Value();
}

// Compares the stored checksum with what was read. `legacy` comes back true for a
// record from before checksums, which has none to compare.
Problem CheckSum(sqlite3* db, uint64_t content, bool& legacy) {
  sqlite3_int64 value = 0;
  bool hasTable = false, hasRow = false;
  if (Problem problem = QueryInt(db, "SELECT count(*) FROM sqlite_schema WHERE type = 'table' AND name = 'recordsum'",
                                 value, hasTable)) {
    return problem;
  }
  // QueryInt() only said that the count came back as an integer; the count itself tells whether
  // the table exists.
  hasTable = value > 0;
  sqlite3_int64 version = 0;
  bool ignored = false;
  if (Problem problem = QueryInt(db, "PRAGMA user_version", version, ignored)) return problem;
  // Both signs are needed. A file at version 1 whose recordsum table is gone is not legacy: hasRow
  // stays false and it is refused below.
  legacy = !hasTable && version < kChecksummedVersion;
  if (legacy) return {};
  if (hasTable) {
    if (Problem problem = QueryInt(db, "SELECT sum FROM recordsum WHERE id = 0", value, hasRow)) return problem;
  }
  if (!hasRow) return Unreadable("the record's checksum is missing");
  // SQLite integers are signed, so the sum is stored as the same 64 bits: a sum with every bit set
  // is stored as -1 and cast back here before comparing.
  if (std::bit_cast<uint64_t>(value) != content) {
    return Unreadable("the record does not match its checksum (changed outside the game)");
  }
  return {};
}

// Table, row and version go in together, so an interrupted upgrade leaves the file legacy and the
// next open does it again.
Problem AddChecksum(sqlite3* db, uint64_t content) {
  const std::string add = std::string("BEGIN; ") + kCreateSum + "; INSERT INTO recordsum VALUES(0, " +
                          std::to_string(std::bit_cast<sqlite3_int64>(content)) + "); PRAGMA user_version = " +
                          std::to_string(kChecksummedVersion) + "; COMMIT";
  return Exec(db, add.c_str());
}

// Reads and checks a whole record: the pages, the table's shape, every row and the
// checksum over them.
Problem ReadRecord(sqlite3* db, MemoryStore& memory, bool& legacy);

// The record holds the player's recovery code: only its owner may read it. SQLite gives
// the journal files the database file's mode.
void MakePrivate(const std::string& path) {
  for (const char* suffix : {"", "-wal", "-shm"}) ::chmod((path + suffix).c_str(), S_IRUSR | S_IWUSR);
}

// The length comes from SQLite rather than from a terminator, so zero bytes inside a value
// survive. An empty value may come back as a null pointer and becomes an empty string.
std::string ColumnBytes(sqlite3_stmt* row, int column) {
  const auto* bytes = static_cast<const char*>(sqlite3_column_blob(row, column));
  const int size = sqlite3_column_bytes(row, column);
  return bytes != nullptr ? std::string(bytes, static_cast<std::size_t>(size)) : std::string();
}

Problem DecodeInt(sqlite3_stmt* row, StoreEntry& entry) {
  if (sqlite3_column_type(row, 2) != SQLITE_INTEGER) return Unreadable("int without an integer value");
  const sqlite3_int64 value = sqlite3_column_int64(row, 2);
  // Refused rather than wrapped: 2147483648, one above INT_MAX, would otherwise turn into another
  // number.
  if (value < INT_MIN || value > INT_MAX) return Unreadable("int value out of 32-bit range");
  entry.type = ValueType::Int;
  entry.intValue = static_cast<int>(value);
  return {};
}

// A float row keeps its bit pattern in ivalue, because SQLite turns a REAL
// without a fraction into an integer on disk and so loses -0. fvalue holds the
// same number for anyone who looks into the file, and serves a row that has no
// bit pattern.
Problem DecodeFloat(sqlite3_stmt* row, StoreEntry& entry) {
  entry.type = ValueType::Float;
  if (sqlite3_column_type(row, 2) == SQLITE_INTEGER) {
    const sqlite3_int64 bits = sqlite3_column_int64(row, 2);
    // The pattern is read as unsigned, so the limit is UINT32_MAX: -0 is stored as 2147483648,
    // which is valid here, and 1.0 as 1065353216.
    if (bits < 0 || bits > UINT32_MAX) return Unreadable("float with a bad bit pattern");
    entry.floatValue = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
    return {};
  }
  switch (sqlite3_column_type(row, 3)) {
    case SQLITE_NULL:  // SQLite keeps a NaN as NULL
      entry.floatValue = std::numeric_limits<float>::quiet_NaN();
      return {};
    case SQLITE_FLOAT:
    case SQLITE_INTEGER:
      entry.floatValue = static_cast<float>(sqlite3_column_double(row, 3));
      return {};
    default:
      return Unreadable("float without a number value");
  }
}

Problem DecodeString(sqlite3_stmt* row, StoreEntry& entry) {
  const int kind = sqlite3_column_type(row, 4);
  if (kind != SQLITE_TEXT && kind != SQLITE_BLOB) return Unreadable("string without a text value");
  entry.type = ValueType::String;
  entry.stringValue = ColumnBytes(row, 4);
  return {};
}

// Column numbers here and in the decoders follow the SELECT in LoadAll(): 0 key, 1 type, 2 ivalue,
// 3 fvalue, 4 svalue.
Problem DecodeRow(sqlite3_stmt* row, StoreEntry& entry) {
  if (sqlite3_column_type(row, 0) != SQLITE_TEXT) return Unreadable("a row without a text key");
  entry.key = ColumnBytes(row, 0);
  Problem problem;
  // Switches on all 64 bits; cut to 32, a type of 4294967296 would become 0 and pass as an int.
  switch (sqlite3_column_int64(row, 1)) {
    case kTypeInt: problem = DecodeInt(row, entry); break;
    case kTypeFloat: problem = DecodeFloat(row, entry); break;
    case kTypeString: problem = DecodeString(row, entry); break;
    default: problem = Unreadable("unknown value type"); break;
  }
  if (problem) problem.message = "key \"" + entry.key + "\": " + problem.message;
  return problem;
}

// Stops at the first bad row and leaves memory partly filled, so a caller must throw it away when
// a problem comes back, as Open() and CheckCopy() do.
Problem LoadAll(sqlite3* db, MemoryStore& memory) {
  Statement rows;
  if (Problem problem = PrepareOne(db, "SELECT key, type, ivalue, fvalue, svalue FROM record", rows)) {
    return problem;
  }
  int code = SQLITE_OK;
  while ((code = sqlite3_step(rows.get())) == SQLITE_ROW) {
    StoreEntry entry;
    if (Problem problem = DecodeRow(rows.get(), entry)) return problem;
    memory.Put(std::move(entry));
  }
  return code == SQLITE_DONE ? Problem{} : FromCode(db, code);
}

// The order matters: pages are checked before anything relies on them, the shape before the SELECT
// names its columns, and the sum needs all rows loaded. `memory` must come in empty, because the
// sum covers everything in it.
Problem ReadRecord(sqlite3* db, MemoryStore& memory, bool& legacy) {
  Problem problem = QuickCheck(db);
  if (!problem) problem = EnsureSchema(db);
  if (!problem) problem = LoadAll(db, memory);
  if (!problem) problem = CheckSum(db, SumOf(memory), legacy);
  return problem;
}

int TypeCode(ValueType type) {
  switch (type) {
    case ValueType::Int: return kTypeInt;
    case ValueType::Float: return kTypeFloat;
    case ValueType::String: return kTypeString;
  }
  return kTypeInt;
}

// SQLITE_STATIC means SQLite keeps pointers instead of copies, so the entry must stay unchanged
// until the statement has run. Columns the type does not use are written as NULL, so a key that
// turns from string to int keeps no old text.
void BindValue(sqlite3_stmt* statement, const StoreEntry& entry) {
  sqlite3_bind_text(statement, 1, entry.key.data(), static_cast<int>(entry.key.size()), SQLITE_STATIC);
  sqlite3_bind_int(statement, 2, TypeCode(entry.type));
  sqlite3_bind_null(statement, 3);
  sqlite3_bind_null(statement, 4);
  sqlite3_bind_null(statement, 5);
  if (entry.type == ValueType::Int) sqlite3_bind_int(statement, 3, entry.intValue);
  if (entry.type == ValueType::Float) {
    // Going through an unsigned 32-bit value keeps the number non-negative, as DecodeFloat()
    // demands.
    sqlite3_bind_int64(statement, 3, std::bit_cast<std::uint32_t>(entry.floatValue));
    // A float widens to a double exactly; a NaN stays NULL.
    if (entry.floatValue == entry.floatValue) sqlite3_bind_double(statement, 4, entry.floatValue);
  }
  if (entry.type == ValueType::String) {
    sqlite3_bind_text(statement, 5, entry.stringValue.data(), static_cast<int>(entry.stringValue.size()),
                      SQLITE_STATIC);
  }
}

}  // namespace

struct SqliteStore::Statements {
  Statement begin, commit, rollback, upsert, erase, eraseAll, writeSum;
};

// Takes over the open connection. Memory holds exactly what the file holds at this point, so both
// sums start equal.
SqliteStore::SqliteStore(sqlite3* db, std::string path, MemoryStore memory)
    : db_(db),
      path_(std::move(path)),
      statements_(std::make_unique<Statements>()),
      memory_(std::move(memory)) {
  committedSum_ = SumOf(memory_);
  for (const StoreEntry& entry : memory_.Entries()) sum_.Add(memory_.Find(entry.key));
}

SqliteStore::~SqliteStore() {
  // Has to come before Close(), which drops the statements it uses. A failure here only reaches
  // lastError_, so a caller who needs the outcome commits and asks LastError() beforehand.
  Commit();
  Close();
}

void SqliteStore::Close() {
  // Statements go first: sqlite3_close_v2 keeps a connection alive for as long as one of its
  // statements is not finalized.
  statements_.reset();
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

SqliteOpenResult SqliteStore::Open(const std::string& path) {
  sqlite3* db = nullptr;
  const int code = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  Problem problem = code == SQLITE_OK ? Problem{} : FromCode(db, code);
  MakePrivate(path);
  // Everything is read and checked before the journal is switched, so a file
  // that turns out unreadable is left exactly as it was found.
  MemoryStore memory;
  bool legacy = false;
  if (!problem) problem = ReadRecord(db, memory, legacy);
  // Only a legacy record that was read without a problem gets a sum, taken from the rows just
  // loaded.
  if (!problem && legacy) problem = AddChecksum(db, SumOf(memory));
  if (!problem) problem = Configure(db);
  if (problem) {
    // Closing the last connection would normally copy the WAL into the database file and delete
    // it; this keeps a refused file and its journal as they were.
    if (db != nullptr) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close_v2(db);
    return SqliteOpenResult{nullptr, path + ": " + problem.message, problem.unreadable};
  }
  // From here the store owns the connection. If Prepare() fails, its destructor closes it, and
  // with nothing queued it writes nothing.
  std::unique_ptr<SqliteStore> store(new SqliteStore(db, path, std::move(memory)));
  std::string error = store->Prepare();
  if (!error.empty()) return SqliteOpenResult{nullptr, path + ": " + error, false};
  return SqliteOpenResult{std::move(store), "", false};
}

// Compiling needs both tables to exist, so this runs after ReadRecord() and AddChecksum(). BEGIN
// IMMEDIATE asks for the write lock at once, so a competing writer shows up at the begin and not
// halfway through the changes.
std::string SqliteStore::Prepare() {
  const std::pair<Statement*, const char*> all[] = {
      {&statements_->begin, "BEGIN IMMEDIATE"},
      {&statements_->commit, "COMMIT"},
      {&statements_->rollback, "ROLLBACK"},
      {&statements_->upsert,
       "INSERT OR REPLACE INTO record(key, type, ivalue, fvalue, svalue) VALUES(?1, ?2, ?3, ?4, ?5)"},
      {&statements_->erase, "DELETE FROM record WHERE key = ?1"},
      {&statements_->eraseAll, "DELETE FROM record"},
      {&statements_->writeSum, "INSERT OR REPLACE INTO recordsum(id, sum) VALUES(0, ?1)"},
  };
  for (const auto& [statement, sql] : all) {
    if (Problem problem = PrepareOne(db_, sql, *statement)) return problem.message;
  }
  return "";
}

template <class Apply>
void SqliteStore::Change(const std::string& key, Apply apply) {
  // The old entry must leave the sum before apply() overwrites it, and the key is looked up again
  // afterwards. A new key gives null here and a deleted one gives null below, so the checksum has
  // to accept null.
  sum_.Remove(memory_.Find(key));
  apply();
  sum_.Add(memory_.Find(key));
  dirty_.insert(key);
}

void SqliteStore::SetInt(const std::string& key, int value) {
  Change(key, [&] { memory_.SetInt(key, value); });
}

void SqliteStore::SetFloat(const std::string& key, float value) {
  Change(key, [&] { memory_.SetFloat(key, value); });
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  Change(key, [&] { memory_.SetString(key, value); });
}

void SqliteStore::DeleteKey(const std::string& key) {
  Change(key, [&] { memory_.DeleteKey(key); });
}

// Earlier queued keys are dropped because emptying the table covers them. After SetInt a,
// DeleteAll, SetInt b, the commit empties the table and writes only b.
void SqliteStore::DeleteAll() {
  memory_.DeleteAll();
  sum_.Clear();
  dirty_.clear();
  clearAll_ = true;
}

void SqliteStore::ReplaceAll(const std::vector<StoreEntry>& entries) {
  DeleteAll();
  memory_.ReplaceAll(entries);
  for (const StoreEntry& entry : entries) dirty_.insert(entry.key);
  // Goes over dirty_ and not `entries`, so a key listed twice is added to the sum once, with the
  // value memory ended up with.
  for (const std::string& key : dirty_) sum_.Add(memory_.Find(key));
}

// Reads the value at commit time, so a key set many times since the last commit costs one row
// write.
std::string SqliteStore::WriteKey(const std::string& key) {
  const StoreEntry* entry = memory_.Find(key);
  if (entry == nullptr) {
    sqlite3_stmt* erase = statements_->erase.get();
    sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    return Run(db_, erase);
  }
  BindValue(statements_->upsert.get(), *entry);
  return Run(db_, statements_->upsert.get());
}

// Leaves dirty_ and clearAll_ untouched, so Commit() can call it again with the same work after a
// failure.
std::string SqliteStore::WriteQueued() {
  std::string error = Run(db_, statements_->begin.get());
  if (error.empty() && clearAll_) error = Run(db_, statements_->eraseAll.get());
  for (auto key = dirty_.begin(); error.empty() && key != dirty_.end(); ++key) error = WriteKey(*key);
  if (error.empty()) {
    sqlite3_bind_int64(statements_->writeSum.get(), 1, std::bit_cast<sqlite3_int64>(sum_.Value()));
    error = Run(db_, statements_->writeSum.get());
  }
  if (error.empty()) error = Run(db_, statements_->commit.get());
  // Autocommit is 0 only while a transaction is open; after a failed begin, or when SQLite has
  // already rolled back, there is nothing to undo. The rollback's own result is dropped to keep
  // the first error.
  if (!error.empty() && sqlite3_get_autocommit(db_) == 0) Run(db_, statements_->rollback.get());
  return error;
}

void SqliteStore::Commit() {
  if (!HasPendingChanges()) return;
  std::string error = WriteQueued();
  // Once more at once: a passing hold-up (another reader's lock) is over by then;
  // a lasting one (a full disk) is reported and tried again at the next commit.
  if (!error.empty()) error = WriteQueued();
  if (error.empty()) {
    dirty_.clear();
    clearAll_ = false;
    lastError_.clear();
    // Moves only after a successful commit, so CheckCopy() compares a backup with the file's
    // content and not with unsaved changes in memory.
    committedSum_ = sum_.Value();
    return;
  }
  lastError_ = "could not save to " + path_ + ": " + error;
}

// Changes still queued are not in the copy, so commit first if they should be. The work happens in
// a .partial file, and the file at `path` stays untouched until the rename.
std::string SqliteStore::BackupTo(const std::string& path) {
  const std::string partial = path + ".partial";
  std::error_code ignored;
  std::filesystem::remove(partial, ignored);  // VACUUM INTO refuses an existing file
  Statement vacuum;
  if (Problem problem = PrepareOne(db_, "VACUUM INTO ?1", vacuum)) return problem.message;
  sqlite3_bind_text(vacuum.get(), 1, partial.c_str(), -1, SQLITE_TRANSIENT);
  std::string error = Run(db_, vacuum.get());
  if (error.empty()) error = CheckCopy(partial);
  if (error.empty()) MakePrivate(partial);
  std::error_code renamed;
  if (error.empty()) std::filesystem::rename(partial, path, renamed);
  // Set only if the rename was tried and failed, so it never hides an earlier error.
  if (renamed) error = renamed.message();
  if (!error.empty()) std::filesystem::remove(partial, ignored);
  return error.empty() ? "" : "could not back up to " + path + ": " + error;
}

// A backup only replaces the last one once it reads back whole as what is committed.
std::string SqliteStore::CheckCopy(const std::string& copy) const {
  sqlite3* db = nullptr;
  // Read-only, so a missing copy is an error instead of a new empty database, and EnsureSchema()
  // cannot create tables in it.
  const int code = sqlite3_open_v2(copy.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  Problem problem = code == SQLITE_OK ? Problem{} : FromCode(db, code);
  MemoryStore memory;
  bool legacy = false;
  if (!problem) problem = ReadRecord(db, memory, legacy);
  if (!problem && (legacy || SumOf(memory) != committedSum_)) problem = Problem{"the copy differs from the record"};
  sqlite3_close_v2(db);
  return problem ? "the copy does not read back: " + problem.message : "";
}

}  // namespace platform
