/*
 * Builds one lookup from key name to store type out of the STRIDE_RECORD_KEYS list, and uses it
 * both for a single key and for a whole parsed record. The check stops at the first mismatch and
 * lets keys outside the table pass.
 */
#include "record/RecordKeyTypes.h"

#include <unordered_map>

#include "record/RecordKeys.h"

namespace record {
namespace {

struct KnownType {
  platform::ValueType type;
  const char* described;
};

constexpr KnownType kINT{platform::ValueType::Int, "an int"};
constexpr KnownType kFLOAT{platform::ValueType::Float, "a float"};
constexpr KnownType kDOUBLE{platform::ValueType::String, "a double written as a string"};
constexpr KnownType kSTRING{platform::ValueType::String, "a string"};

const std::unordered_map<std::string, KnownType>& Table() {
// The name is turned into the lookup string and the kind is pasted onto k, so INT picks kINT; a
// kind without such a constant does not compile.
#define STRIDE_KEY_TYPE(kind, name, fallback) {#name, k##kind},
  static const std::unordered_map<std::string, KnownType> table = {STRIDE_RECORD_KEYS(STRIDE_KEY_TYPE)};
#undef STRIDE_KEY_TYPE
  return table;
}

const char* TypeWord(platform::ValueType type) {
  switch (type) {
    case platform::ValueType::Int: return "int";
    case platform::ValueType::Float: return "float";
    case platform::ValueType::String: return "string";
  }
  return "int";
}

}  // namespace

std::optional<platform::ValueType> KnownKeyType(const std::string& key) {
  const auto found = Table().find(key);
  if (found == Table().end()) return std::nullopt;
  return found->second.type;
}

std::string CheckKnownKeyTypes(const platform::RecordParse& parsed) {
  for (std::size_t i = 0; i < parsed.entries.size(); ++i) {
    const platform::StoreEntry& entry = parsed.entries[i];
    const auto found = Table().find(entry.key);
    if (found == Table().end() || found->second.type == entry.type) continue;
    const int line = i < parsed.lines.size() ? parsed.lines[i] : 0;
    return "line " + std::to_string(line) + ": \"" + entry.key + "\" is " + found->second.described +
           " in the game, not " + TypeWord(entry.type);
  }
  return "";
}

}  // namespace record
