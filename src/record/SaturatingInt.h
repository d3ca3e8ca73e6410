#pragma once
#include <climits>

namespace record {

// A step on an int of the record, which an imported or edited record can set to either end
// of the range: the result stops at INT_MIN or INT_MAX instead of overflowing.
inline int AddClamped(int a, int b) {
  const long long sum = static_cast<long long>(a) + b;
  return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
}

}  // namespace record
