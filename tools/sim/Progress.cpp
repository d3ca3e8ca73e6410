/*
 * Redraws a progress bar on stderr from the game hours done and the wall time since Begin. Begin
 * sets the total and the clock that Update measures against, so it has to come first; until it
 * asks for output, Update and End do nothing.
 */
#include "sim/Progress.h"

#include <algorithm>
#include <string>

namespace sim {

void Progress::Begin(double totalHours, bool shown) {
  shown_ = shown;
  total_ = totalHours;
  start_ = last_ = std::chrono::steady_clock::now();
}

void Progress::Update(double gameHours) {
  if (!shown_) return;
  const auto now = std::chrono::steady_clock::now();
  if (now - last_ < std::chrono::milliseconds(200)) return;
  last_ = now;
  const double wall = std::chrono::duration<double>(now - start_).count();
  // With 10 of 40 game hours done in 5 seconds, the speed is 2 and 15 seconds are left.
  const double speed = wall > 0 ? gameHours / wall : 0;
  const double left = speed > 0 ? (total_ - gameHours) / speed : 0;
  const double done = total_ > 0 ? std::clamp(gameHours / total_, 0.0, 1.0) : 1.0;
  constexpr int kBar = 30;
  // Rounded down: a quarter done fills 7 of the 30 places.
  const int filled = int(done * kBar);
  std::fprintf(stderr, "\r[%s%s] %6.1f / %.1f game h  %6.1f game h/s  %5.0f s left ",
               std::string(size_t(filled), '#').c_str(), std::string(size_t(kBar - filled), '.').c_str(), gameHours,
               total_, speed, left);
  std::fflush(stderr);
}

void Progress::End() {
  if (!shown_) return;
  std::fprintf(stderr, "\n");
}

}  // namespace sim
