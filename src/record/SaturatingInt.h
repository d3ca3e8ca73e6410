#pragma once
#include <algorithm>
#include <climits>
#include <cstdint>

namespace record {

// Steps on the ints of the record, which an imported or edited record can set to either end
// of the range: a result stops at INT_MIN or INT_MAX instead of overflowing. Every count,
// level and balance of the game steps through these.

namespace detail {
// a + b, exact: b is first held to the widest step between two ints, which changes no
// result and keeps the sum itself from overflowing.
inline int64_t WideSum(int a, int64_t b) {
  constexpr int64_t kWidest = int64_t(1) << 32;
  return int64_t(a) + std::clamp<int64_t>(b, -kWidest, kWidest);
}
}  // namespace detail

inline int AddClamped(int a, int64_t b) {
  return int(std::clamp<int64_t>(detail::WideSum(a, b), INT_MIN, INT_MAX));
}

// Whether a + b is an int, so that AddClamped need not stop it.
inline bool AddFits(int a, int64_t b) {
  const int64_t sum = detail::WideSum(a, b);
  return sum >= INT_MIN && sum <= INT_MAX;
}

// How much can still be added to a before it reaches INT_MAX.
inline int RoomAbove(int a) { return AddClamped(INT_MAX, -int64_t(a)); }

}  // namespace record
