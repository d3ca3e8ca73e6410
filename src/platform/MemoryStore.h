#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/KeyValueStore.h"

namespace platform {

// The store kept entirely in memory: the test store, and the cache that the
// SQLite store answers its reads from. A read of a key that holds another
// type yields the fallback, as an absent key does.
class MemoryStore final : public KeyValueStore {
public:
  bool HasKey(const std::string& key) const override;
  int GetInt(const std::string& key, int fallback) const override;
  float GetFloat(const std::string& key, float fallback) const override;
  std::string GetString(const std::string& key, const std::string& fallback) const override;
  const std::string* PeekString(const std::string& key) const override;
  bool TypeOf(const std::string& key, ValueType& type) const override;

  void SetInt(const std::string& key, int value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;

  std::vector<StoreEntry> Entries() const override;
  void ReplaceAll(const std::vector<StoreEntry>& entries) override;

  // Memory is all there is, so there is nothing to make durable.
  void Commit() override {}

  // The entry of a present key, or nullptr.
  const StoreEntry* Find(const std::string& key) const;
  // Stores an entry, replacing whatever the key held.
  void Put(StoreEntry entry);

private:
  const StoreEntry* FindOfType(const std::string& key, ValueType type) const;

  std::unordered_map<std::string, StoreEntry> entries_;
};

}  // namespace platform
