#pragma once
#include <string>

#include "platform/SponsorVideo.h"

namespace app {

// Addresses of the published sheets and services. A build is configured through a
// settings file; an empty address means the feature is not configured here and says so.
struct Settings {
  std::string URL_coupon;
  std::string URL_recover;
  std::string langURL;
  // Any web server's answer carries its clock in the Date header; this one answers with
  // an empty 204, so the check costs a few hundred bytes.
  std::string timeURL = "https://www.google.com/generate_204";
  std::string privacyPolicyURL;
  // Length of the game's own sponsor clip, in seconds (1 to 120).
  double videoSeconds = platform::SponsorVideo::kDefaultSeconds;
};

// Reads a JSON object with any of the fields above. Returns "" or the fault; on a
// fault the settings keep their defaults.
std::string LoadSettings(const std::string& path, Settings& settings);

}  // namespace app
