#include "app/Settings.h"

#include <fstream>

#include <nlohmann/json.hpp>

namespace app {

std::string LoadSettings(const std::string& path, Settings& settings) {
  std::ifstream in(path);
  if (!in) return "cannot read settings file " + path;
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "settings file " + path + " is not a JSON object";
  Settings read = settings;
  const std::pair<const char*, std::string*> fields[] = {
      {"URL_coupon", &read.URL_coupon}, {"URL_recover", &read.URL_recover}, {"langURL", &read.langURL},
      {"timeURL", &read.timeURL}, {"privacyPolicyURL", &read.privacyPolicyURL}};
  for (auto& [key, field] : fields) {
    if (!j.contains(key)) continue;
    if (!j[key].is_string()) return std::string("settings: \"") + key + "\" must be a text";
    *field = j[key].get<std::string>();
  }
  if (j.contains("videoSeconds")) {
    const nlohmann::json& v = j["videoSeconds"];
    if (!v.is_number() || !(v.get<double>() >= 1.0 && v.get<double>() <= 120.0))
      return "settings: \"videoSeconds\" must be a number of seconds from 1 to 120";
    read.videoSeconds = v.get<double>();
  }
  settings = read;
  return "";
}

}  // namespace app
