#pragma once
#include <cstdint>

#include "platform/KeyValueStore.h"

namespace platform {

// A checksum of a whole record that follows every single change without a look at the
// other entries: the wrapping sum of one 64-bit hash per entry. It is there to notice a
// file changed behind the game's back (a flipped bit, a hand edit), not to resist a
// forger.
class RecordChecksum {
public:
  void Add(const StoreEntry* entry) {
    if (entry != nullptr) sum_ += Of(*entry);
  }
  void Remove(const StoreEntry* entry) {
    if (entry != nullptr) sum_ -= Of(*entry);
  }
  void Clear() { sum_ = 0; }
  uint64_t Value() const { return sum_; }

  static uint64_t Of(const StoreEntry& entry);

private:
  uint64_t sum_ = 0;
};

}  // namespace platform
