#pragma once
#include <cstdint>
#include <deque>
#include <random>

namespace platform {

// The game's one generator. Integer draws are uniform from min to one below max; float
// draws uniform between the bounds. Tests queue exact results, which are used first.
class Random {
public:
  explicit Random(uint64_t seed = 1) : engine_(seed) {}
  void Seed(uint64_t seed) { engine_.seed(seed); }

  int Range(int min, int maxExclusive);
  float Range(float min, float max);

  void QueueInt(int value) { ints_.push_back(value); }
  void QueueFloat(float value) { floats_.push_back(value); }
  size_t QueuedInts() const { return ints_.size(); }

private:
  std::mt19937_64 engine_;
  std::deque<int> ints_;
  std::deque<float> floats_;
};

}  // namespace platform
