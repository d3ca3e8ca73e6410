#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/KeyValueStore.h"

namespace platform {

class SqliteStore;

struct RecordText {
  std::string text;
  std::string error;  // empty when the text is complete
};

struct RecordParse {
  std::vector<StoreEntry> entries;  // in file order; empty on error
  std::vector<int> lines;           // the line of each entry
  std::string error;                // "line N: ..." for the first faulty line
  int errorLine = 0;
};

// The record as text, one entry a line, sorted by key:
//   key<TAB>type<TAB>value
// type is int, float or string. An int is a 32-bit decimal integer; a float
// is a finite decimal, written as the shortest text that reads back as the
// same float. Keys and strings escape a backslash as \\, a tab as \t, a
// newline as \n and a carriage return as \r; no other escape exists. Empty
// lines are skipped and a line may end in \r\n.
class RecordFile {
public:
  // Fails (naming the key) on a float that is not finite, which no file
  // could give back.
  static RecordText Write(const std::vector<StoreEntry>& entries);
  static RecordText Export(const KeyValueStore& store) { return Write(store.Entries()); }
  // Checks every line; refuses an unknown type, a value that does not parse
  // and a key that appears twice.
  static RecordParse Parse(std::string_view text);
  // Parses all of the text, then replaces the store's whole content and
  // commits it at once. On any fault the store is left as it was. Returns
  // "" or the fault.
  static std::string Import(KeyValueStore& store, std::string_view text);
  // The same, also reporting a commit that failed; the store's memory then
  // goes back to what it held before.
  static std::string Import(SqliteStore& store, std::string_view text);
};

}  // namespace platform
