#pragma once
#include <charconv>
#include <string>
#include <vector>

#include "platform/KeyValueStore.h"

// Entries as readable lines, so that a mismatch shows which value differs.
// Floats print as their shortest round-trip text, which tells apart every
// two distinct floats (and -0 from 0).
inline std::string EntryText(const platform::StoreEntry& entry) {
  switch (entry.type) {
    case platform::ValueType::Int: return entry.key + " int " + std::to_string(entry.intValue);
    case platform::ValueType::Float: {
      char text[64];
      const auto end = std::to_chars(text, text + sizeof text, entry.floatValue).ptr;
      return entry.key + " float " + std::string(text, end);
    }
    case platform::ValueType::String: return entry.key + " string [" + entry.stringValue + "]";
  }
  return "?";
}

inline std::vector<std::string> EntryTexts(const std::vector<platform::StoreEntry>& entries) {
  std::vector<std::string> texts;
  for (const auto& entry : entries) texts.push_back(EntryText(entry));
  return texts;
}
