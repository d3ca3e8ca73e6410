/*
 * Turns store entries into tab-separated text and back, and loads such text into a store. Writing
 * sorts the entries by key and appends one escaped line for each; parsing cuts the text into
 * lines, splits each at its two tabs, then unescapes the key and reads the value by its type. The
 * helpers report a fault as a non-empty string, which travels up until Write or Parse drops its
 * partial result and returns the fault. Import changes the store only after the whole text has
 * parsed.
 */
#include "platform/RecordFile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <system_error>
#include <unordered_map>

#include "platform/SqliteStore.h"

namespace platform {

namespace {

std::string Quoted(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 2);
  out.append(1, '"').append(text).append(1, '"');
  return out;
}

// Escaping tabs and line ends is what lets ParseLine split on raw tabs and NextLine on raw
// newlines without looking inside keys or values.
void AppendEscaped(std::string& out, std::string_view text) {
  for (char c : text) {
    switch (c) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += c; break;
    }
  }
}

// Returns "" or the fault.
std::string Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    // Steps onto the character after the backslash, so an escaped backslash is consumed as a pair
    // and its second half cannot start another escape.
    if (++i == text.size()) return "a backslash ends the text (write \\\\ for a backslash)";
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 't': out += '\t'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: return std::string("unknown escape \\") + text[i];
    }
  }
  return "";
}

const char* TypeName(ValueType type) {
  switch (type) {
    case ValueType::Int: return "int";
    case ValueType::Float: return "float";
    case ValueType::String: return "string";
  }
  return "int";
}

bool TypeFromName(std::string_view name, ValueType& type) {
  // Matches against TypeName, so the names read are exactly the names written; type keeps its old
  // value when none fits.
  for (ValueType candidate : {ValueType::Int, ValueType::Float, ValueType::String}) {
    if (name == TypeName(candidate)) {
      type = candidate;
      return true;
    }
  }
  return false;
}

template <class Number>
void AppendNumber(std::string& out, Number value) {
  char text[64];
  // The result is not null-terminated, so the append below relies on result.ptr for the end. An
  // int needs at most 11 characters, well within the buffer.
  const auto result = std::to_chars(text, text + sizeof text, value);
  out.append(text, result.ptr);
}

std::string AppendValue(std::string& out, const StoreEntry& entry) {
  switch (entry.type) {
    case ValueType::Int: AppendNumber(out, entry.intValue); break;
    case ValueType::Float:
      if (!std::isfinite(entry.floatValue)) {
        return "key " + Quoted(entry.key) + " holds a float that is not finite";
      }
      AppendNumber(out, entry.floatValue);
      break;
    case ValueType::String: AppendEscaped(out, entry.stringValue); break;
  }
  return "";
}

// Parses a whole field as a number; "" or the fault.
template <class Number>
std::string ParseNumber(std::string_view text, Number& value, const char* what, const char* range) {
  // from_chars ignores the locale and stops at the first character that does not fit: "12x" yields
  // 12 with end at the x, which the check below refuses. Leading spaces and a plus sign are
  // refused too.
  const auto [end, failure] = std::from_chars(text.data(), text.data() + text.size(), value);
  const std::string quoted = Quoted(text);
  // Tested before the general case so that a well-formed but too large number, such as 3000000000
  // for an int, gets its own message.
  if (failure == std::errc::result_out_of_range) {
    return std::string(what) + " " + quoted + " is out of " + range;
  }
  if (failure != std::errc() || end != text.data() + text.size() || text.empty()) {
    return std::string("bad ") + what + " " + quoted;
  }
  return "";
}

std::string ParseValue(std::string_view text, StoreEntry& entry) {
  switch (entry.type) {
    case ValueType::Int: return ParseNumber(text, entry.intValue, "int", "the 32-bit range");
    case ValueType::Float: {
      std::string error = ParseNumber(text, entry.floatValue, "float", "the float range");
      // from_chars accepts words such as "inf" and "nan" as floats, so a successful parse does not
      // yet mean a finite value.
      if (error.empty() && !std::isfinite(entry.floatValue)) {
        error = "float " + Quoted(text) + " is not a finite number";
      }
      return error;
    }
    case ValueType::String: return Unescape(text, entry.stringValue);
  }
  return "";
}

// One line into an entry; "" or the fault.
std::string ParseLine(std::string_view line, StoreEntry& entry) {
  const std::size_t first = line.find('\t');
  // Without a first tab the npos is carried over, so the single test below covers both none and
  // one.
  const std::size_t second = first == std::string_view::npos ? first : line.find('\t', first + 1);
  if (second == std::string_view::npos) {
    const char* found = first == std::string_view::npos ? "no tab" : "one tab";
    return std::string("expected key<TAB>type<TAB>value, found ") + found;
  }
  const std::string_view value = line.substr(second + 1);
  // A raw third tab is refused for every type, so a forgotten escape is reported rather than read
  // as part of a string.
  if (value.find('\t') != std::string_view::npos) {
    return "more than two tabs (write \\t for a tab in a value)";
  }
  if (std::string error = Unescape(line.substr(0, first), entry.key); !error.empty()) return "key: " + error;
  const std::string_view type = line.substr(first + 1, second - first - 1);
  if (!TypeFromName(type, entry.type)) {
    return "unknown type " + Quoted(type) + " (int, float or string)";
  }
  return ParseValue(value, entry);
}

std::string_view NextLine(std::string_view text, std::size_t& position) {
  // With no newline left, the line runs to the end of the text. For "a\nb" the calls return "a"
  // with position 2, then "b" with position 4, which is past the size of 3 and ends the loop in
  // Parse.
  const std::size_t end = std::min(text.find('\n', position), text.size());
  std::string_view line = text.substr(position, end - position);
  position = end + 1;
  // Drops one carriage return at most. No data from Write is lost, because a carriage return in a
  // key or value is written as an escape.
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

}  // namespace

RecordText RecordFile::Write(const std::vector<StoreEntry>& entries) {
  // Sorting pointers avoids copying the entries and leaves the caller's vector in its own order.
  std::vector<const StoreEntry*> sorted;
  for (const StoreEntry& entry : entries) sorted.push_back(&entry);
  std::sort(sorted.begin(), sorted.end(),
            [](const StoreEntry* a, const StoreEntry* b) { return a->key < b->key; });
  RecordText out;
  for (const StoreEntry* entry : sorted) {
    AppendEscaped(out.text, entry->key);
    out.text.append("\t").append(TypeName(entry->type)).append("\t");
    out.error = AppendValue(out.text, *entry);
    // The text may already hold earlier lines and half of this one, so it is thrown away rather
    // than returned next to an error.
    if (!out.error.empty()) return RecordText{"", out.error};
    out.text += '\n';
  }
  return out;
}

RecordParse RecordFile::Parse(std::string_view text) {
  RecordParse out;
  std::unordered_map<std::string, int> lineOfKey;
  std::size_t position = 0;
  for (int number = 1; position < text.size(); ++number) {
    const std::string_view line = NextLine(text, position);
    // The loop still counts a skipped line, so reported numbers match the file as an editor shows
    // it.
    if (line.empty()) continue;
    StoreEntry entry;
    std::string error = ParseLine(line, entry);
    if (error.empty()) {
      // emplace leaves an existing key untouched, so on a duplicate first still points to the
      // earlier line number for the message.
      const auto [first, fresh] = lineOfKey.emplace(entry.key, number);
      if (!fresh) {
        error = "duplicate key " + Quoted(entry.key) + " (first on line " +
                std::to_string(first->second) + ")";
      }
    }
    if (!error.empty()) return RecordParse{{}, {}, "line " + std::to_string(number) + ": " + error, number};
    out.entries.push_back(std::move(entry));
    out.lines.push_back(number);
  }
  return out;
}

std::string RecordFile::Import(KeyValueStore& store, std::string_view text) {
  RecordParse parsed = Parse(text);
  if (!parsed.error.empty()) return parsed.error;
  store.ReplaceAll(parsed.entries);
  store.Commit();
  return "";
}

std::string RecordFile::Import(SqliteStore& store, std::string_view text) {
  // The copy must be taken before the import, which overwrites the content it may have to restore.
  const std::vector<StoreEntry> before = store.Entries();
  // The cast selects the KeyValueStore overload; without it this function would call itself
  // without end.
  std::string error = Import(static_cast<KeyValueStore&>(store), text);
  if (!error.empty() || store.LastError().empty()) return error;
  error = store.LastError();
  // The file still holds the old content; memory follows it again.
  store.ReplaceAll(before);
  return error;
}

}  // namespace platform
