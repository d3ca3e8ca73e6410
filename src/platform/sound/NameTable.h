#pragma once
#include <cstddef>
#include <string>
#include <utility>

namespace platform {
namespace sound {

// The words a recipe may use for one choice, with what each means.
template <class T, size_t N>
using NameTable = std::pair<const char*, T>[N];

template <class T, size_t N>
bool FindByName(const NameTable<T, N>& table, const std::string& name, T& out) {
  for (const auto& [word, value] : table)
    if (name == word) {
      out = value;
      return true;
    }
  return false;
}

// "a, b, c": the words of a table, for a fault that lists what would have been right.
template <class T, size_t N>
std::string Names(const NameTable<T, N>& table) {
  std::string out;
  for (const auto& entry : table) out += (out.empty() ? "" : ", ") + std::string(entry.first);
  return out;
}

}  // namespace sound
}  // namespace platform
