#pragma once
#include <optional>
#include <string>

#include "platform/KeyValueStore.h"
#include "platform/RecordFile.h"

namespace record {

// The store type the game keeps a key of the key table in (a double is text, a string
// entry); empty for a key the table does not have.
std::optional<platform::ValueType> KnownKeyType(const std::string& key);

// "" when every key of the table in `parsed` has the table's type, else "line N: ..." for
// the first that does not: the game would read such a value as absent.
std::string CheckKnownKeyTypes(const platform::RecordParse& parsed);

}  // namespace record
