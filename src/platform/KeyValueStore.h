#pragma once
#include <string>
#include <vector>

namespace platform {

enum class ValueType { Int, Float, String };

// One stored value, as listed by Entries() and written by the record dump.
struct StoreEntry {
  std::string key;
  ValueType type = ValueType::Int;
  int intValue = 0;
  float floatValue = 0.0f;
  std::string stringValue;
};

// The player's key-value store. Reads answer from memory; writes are kept
// until Commit(), which the frame loop calls once at the end of every frame.
// A key holds exactly one type; writing another type replaces it.
class KeyValueStore {
public:
  virtual ~KeyValueStore() = default;

  virtual bool HasKey(const std::string& key) const = 0;
  virtual int GetInt(const std::string& key, int fallback) const = 0;
  virtual float GetFloat(const std::string& key, float fallback) const = 0;
  virtual std::string GetString(const std::string& key, const std::string& fallback) const = 0;
  // The stored text of a present string key, without a copy; nullptr when the key is
  // absent or holds another type. Valid until the next write.
  virtual const std::string* PeekString(const std::string& key) const = 0;
  // The type of a present key; false when absent.
  virtual bool TypeOf(const std::string& key, ValueType& type) const = 0;

  virtual void SetInt(const std::string& key, int value) = 0;
  virtual void SetFloat(const std::string& key, float value) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;

  // Every present key, sorted by key.
  virtual std::vector<StoreEntry> Entries() const = 0;
  // Replaces the whole content at once (record import).
  virtual void ReplaceAll(const std::vector<StoreEntry>& entries) = 0;

  // Makes every write since the last commit durable, all or nothing.
  virtual void Commit() = 0;
};

}  // namespace platform
