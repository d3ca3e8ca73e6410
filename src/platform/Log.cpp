/*
 * Each call hands its text to spdlog as an argument of a fixed format string, so braces inside a
 * message are printed as they stand.
 */
#include "platform/Log.h"

#include <mutex>
#include <set>

#include <spdlog/spdlog.h>

namespace platform {

void LogInfo(const std::string& message) { spdlog::info("{}", message); }
void LogWarning(const std::string& message) { spdlog::warn("{}", message); }

void LogWarningOnce(const std::string& topic, const std::string& message) {
  static std::mutex mutex;
  static std::set<std::string> seen;
  std::lock_guard<std::mutex> lock(mutex);
  // The second value is true just when the topic was new.
  if (seen.insert(topic).second) spdlog::warn("{}", message);
}

}  // namespace platform
