#include "platform/RecordChecksum.h"

#include <bit>
#include <string_view>

namespace platform {

namespace {

// FNV-1a over the bytes, then a strong final mix so that a one-bit change anywhere moves
// every bit of the entry's hash (and so of the sum).
class Hasher {
public:
  void Bytes(std::string_view bytes) {
    for (unsigned char c : bytes) state_ = (state_ ^ c) * 0x100000001b3ull;
  }
  void Number(uint64_t value) {
    for (int i = 0; i < 8; ++i) {
      const char byte = char((value >> (8 * i)) & 0xff);
      Bytes(std::string_view(&byte, 1));
    }
  }
  // A length first keeps "ab"+"c" apart from "a"+"bc".
  void Text(std::string_view text) {
    Number(text.size());
    Bytes(text);
  }
  uint64_t Finish() const {
    uint64_t z = state_;
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return z ^ (z >> 31);
  }

private:
  uint64_t state_ = 0xcbf29ce484222325ull;
};

}  // namespace

uint64_t RecordChecksum::Of(const StoreEntry& entry) {
  Hasher hash;
  hash.Text(entry.key);
  hash.Number(uint64_t(entry.type));
  switch (entry.type) {
    case ValueType::Int: hash.Number(uint32_t(entry.intValue)); break;
    case ValueType::Float: hash.Number(std::bit_cast<uint32_t>(entry.floatValue)); break;
    case ValueType::String: hash.Text(entry.stringValue); break;
  }
  return hash.Finish();
}

}  // namespace platform
