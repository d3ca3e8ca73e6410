/*
 * Keeps one entry per key in a hash map and answers typed reads from it. Reads by type go through
 * FindOfType, which treats a type mismatch like an absent key. The setters and ReplaceAll hand
 * full entries to Put, the one place that writes into the map. Pointers given out by reads point
 * into the map itself, so they must not be kept across a write or removal of that key.
 */
#include "platform/MemoryStore.h"

#include <algorithm>
#include <utility>

namespace platform {

const StoreEntry* MemoryStore::Find(const std::string& key) const {
  auto it = entries_.find(key);
  return it == entries_.end() ? nullptr : &it->second;
}

const StoreEntry* MemoryStore::FindOfType(const std::string& key, ValueType type) const {
  const StoreEntry* entry = Find(key);
  return entry != nullptr && entry->type == type ? entry : nullptr;
}

bool MemoryStore::HasKey(const std::string& key) const { return Find(key) != nullptr; }

int MemoryStore::GetInt(const std::string& key, int fallback) const {
  const StoreEntry* entry = FindOfType(key, ValueType::Int);
  return entry != nullptr ? entry->intValue : fallback;
}

float MemoryStore::GetFloat(const std::string& key, float fallback) const {
  const StoreEntry* entry = FindOfType(key, ValueType::Float);
  return entry != nullptr ? entry->floatValue : fallback;
}

const std::string* MemoryStore::PeekString(const std::string& key) const {
  const StoreEntry* e = FindOfType(key, ValueType::String);
  return e ? &e->stringValue : nullptr;
}

std::string MemoryStore::GetString(const std::string& key, const std::string& fallback) const {
  const StoreEntry* entry = FindOfType(key, ValueType::String);
  return entry != nullptr ? entry->stringValue : fallback;
}

// An absent key leaves the caller's type as it was.
bool MemoryStore::TypeOf(const std::string& key, ValueType& type) const {
  const StoreEntry* entry = Find(key);
  if (entry == nullptr) return false;
  type = entry->type;
  return true;
}

void MemoryStore::Put(StoreEntry entry) {
  // Only the field of the entry's type is kept, so what is listed is exactly
  // what a persistent store can give back.
  if (entry.type != ValueType::Int) entry.intValue = 0;
  if (entry.type != ValueType::Float) entry.floatValue = 0.0f;
  if (entry.type != ValueType::String) entry.stringValue.clear();
  // The key is copied out first because the entry is moved in the same call; the map's key and the
  // key inside the stored entry must both keep the text.
  std::string key = entry.key;
  entries_.insert_or_assign(std::move(key), std::move(entry));
}

void MemoryStore::SetInt(const std::string& key, int value) {
  Put(StoreEntry{key, ValueType::Int, value, 0.0f, {}});
}

void MemoryStore::SetFloat(const std::string& key, float value) {
  Put(StoreEntry{key, ValueType::Float, 0, value, {}});
}

void MemoryStore::SetString(const std::string& key, const std::string& value) {
  Put(StoreEntry{key, ValueType::String, 0, 0.0f, value});
}

void MemoryStore::DeleteKey(const std::string& key) { entries_.erase(key); }

void MemoryStore::DeleteAll() { entries_.clear(); }

std::vector<StoreEntry> MemoryStore::Entries() const {
  std::vector<StoreEntry> list;
  list.reserve(entries_.size());
  for (const auto& [key, entry] : entries_) list.push_back(entry);
  // The hash map lists its entries in no fixed order. Keys are unique, so comparing keys alone
  // settles the order completely.
  std::sort(list.begin(), list.end(),
            [](const StoreEntry& a, const StoreEntry& b) { return a.key < b.key; });
  return list;
}

// When a key appears twice in entries, the later one wins: a = 1 followed by a = 2 leaves 2.
void MemoryStore::ReplaceAll(const std::vector<StoreEntry>& entries) {
  entries_.clear();
  for (const StoreEntry& entry : entries) Put(entry);
}

}  // namespace platform
