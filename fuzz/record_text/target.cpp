// The record's text format (stride record import/export): any text either parses whole or
// is refused with no entries; what parses writes back to text that reads back the same, and
// the store an import fills holds exactly those entries.
#include <algorithm>
#include <bit>
#include <vector>

#include "FuzzCheck.h"
#include "platform/MemoryStore.h"
#include "platform/RecordFile.h"

namespace {

// Floats are compared by their bits, so a NaN equals the same NaN and 0.0 differs from -0.0, which
// == would judge the other way round. A type outside the three cases falls through to false.
bool Same(const platform::StoreEntry& a, const platform::StoreEntry& b) {
  if (a.key != b.key || a.type != b.type) return false;
  switch (a.type) {
    case platform::ValueType::Int: return a.intValue == b.intValue;
    case platform::ValueType::Float:
      return std::bit_cast<uint32_t>(a.floatValue) == std::bit_cast<uint32_t>(b.floatValue);
    case platform::ValueType::String: return a.stringValue == b.stringValue;
  }
  return false;
}

// Only a is sorted, on its own copy; the second list must already be in key order. Passing lists
// straight from a parse or a store as sorted therefore also checks their order. The four-iterator
// std::equal turns down lists of different lengths.
bool SameSorted(std::vector<platform::StoreEntry> a, const std::vector<platform::StoreEntry>& sorted) {
  std::sort(a.begin(), a.end(), [](const auto& x, const auto& y) { return x.key < y.key; });
  return std::equal(a.begin(), a.end(), sorted.begin(), sorted.end(), Same);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const platform::RecordParse parsed = platform::RecordFile::Parse(text);
  platform::MemoryStore store;
  // The marker entry works both ways: a refused import must leave it alone in the store, and an
  // accepted one must have replaced it, unless the text itself holds that key.
  store.SetInt("before", 7);
  const std::string imported = platform::RecordFile::Import(store, text);
  fuzz::Require(imported == parsed.error, "import and parse disagree");
  if (!parsed.error.empty()) {
    fuzz::Require(parsed.entries.empty() && parsed.errorLine > 0, "a refused text kept entries");
    fuzz::Require(store.GetInt("before", 0) == 7 && store.Entries().size() == 1, "a refused import changed the store");
    return 0;
  }
  const platform::RecordText written = platform::RecordFile::Write(parsed.entries);
  fuzz::Require(written.error.empty(), "a parsed record cannot be written");
  const platform::RecordParse again = platform::RecordFile::Parse(written.text);
  fuzz::Require(again.error.empty(), "a written record does not parse");
  fuzz::Require(SameSorted(parsed.entries, again.entries), "a written record reads back different");
  fuzz::Require(SameSorted(parsed.entries, store.Entries()), "the import holds other entries");
  // Text that came from arbitrary input may be laid out differently from what Write makes of it,
  // so the two written texts are compared with each other and not with the input.
  fuzz::Require(platform::RecordFile::Write(again.entries).text == written.text, "writing is not stable");
  return 0;
}
