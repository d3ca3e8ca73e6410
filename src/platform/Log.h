#pragma once
#include <string>

namespace platform {

// Platform log lines (stderr through spdlog). The game layers use these few calls only.
void LogInfo(const std::string& message);
void LogWarning(const std::string& message);
// Reports a fault once per topic for the life of the process.
void LogWarningOnce(const std::string& topic, const std::string& message);

}  // namespace platform
