#pragma once
#include <chrono>
#include <cstdio>

namespace sim {

// One line on the terminal, redrawn a few times a second: game time done, speed in game
// hours per wall second, and the time left.
class Progress {
public:
  void Begin(double totalHours, bool shown);
  void Update(double gameHours);
  void End();

private:
  bool shown_ = false;
  double total_ = 0;
  std::chrono::steady_clock::time_point start_, last_;
};

}  // namespace sim
