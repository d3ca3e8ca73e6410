#pragma once
#include <string>

namespace app {

// Addresses of the published sheets and services. A build is configured through a
// settings file; an empty address means the feature is not configured here and says so.
struct Settings {
  std::string URL_coupon;
  std::string URL_recover;
  std::string langURL;
  std::string timeURL;
  std::string privacyPolicyURL;
};

// Reads a JSON object with any of the fields above. Returns "" or the fault; on a
// fault the settings keep their defaults.
std::string LoadSettings(const std::string& path, Settings& settings);

}  // namespace app
