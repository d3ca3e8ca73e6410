#include "platform/sound/EchoEffect.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace sound {
namespace {

int64_t EchoDelay(const Echo& echo) { return int64_t(echo.time * kRate); }

// Repeats until the echo has fallen below 1% of the dry sound.
int64_t EchoRepeats(const Echo& echo) {
  if (echo.feedback <= 0) return 1;
  const double needed = std::log(0.01 / std::max(echo.mix, 0.01f)) / std::log(echo.feedback);
  return std::max<int64_t>(1, int64_t(std::ceil(needed)));
}

}  // namespace

int64_t EchoTail(const Echo& echo) {
  if (echo.mix <= 0) return 0;
  return std::min<int64_t>(int64_t(4 * kRate), EchoRepeats(echo) * EchoDelay(echo));
}

void ApplyEcho(const Echo& echo, bool loop, std::vector<float>& buf) {
  const int64_t n = int64_t(buf.size());
  const int64_t d = EchoDelay(echo);
  if (echo.mix <= 0 || d <= 0 || d >= n) return;
  const std::vector<float> dry = buf;
  std::vector<float> line = dry;
  // A loop's echo wraps around; a few passes bring it to its steady state.
  const int64_t passes = loop ? std::min<int64_t>(8, EchoRepeats(echo) * d / n + 2) : 1;
  const int64_t from = loop ? 0 : d;  // a loop's start hears the echo of its own end
  const auto delayed = [&line, d, n](int64_t i) { return line[i >= d ? i - d : i - d + n]; };
  for (int64_t p = 0; p < passes; ++p)
    for (int64_t i = from; i < n; ++i) line[i] = dry[i] + echo.feedback * delayed(i);
  for (int64_t i = from; i < n; ++i) buf[i] = dry[i] + echo.mix * delayed(i);
}

}  // namespace sound
}  // namespace platform
