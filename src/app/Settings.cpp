/*
 * Loads settings from a JSON file and builds a text reference of them. LoadSettings and
 * SettingsReference both expand the list STRIDE_SETTINGS, so an entry added there is read, known
 * and described without further code. Each value is checked by its kind before it is stored.
 * Values are gathered in a copy that replaces the caller's object at the very end, so a fault
 * found halfway changes nothing there. Faults travel up as strings, with "" for success.
 */
#include "app/Settings.h"

#include <cmath>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

namespace app {

namespace {

using Json = nlohmann::json;

bool StartsWithNoCase(const std::string& text, const std::string& prefix) {
  if (text.size() < prefix.size()) return false;
  for (size_t i = 0; i < prefix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
  return true;
}

// "" or why the text is no address a player's game may be sent to.
std::string AddressFault(const std::string& url, bool fileAllowed) {
  // An empty address passes, so a setting can be left blank.
  if (url.empty()) return "";
  if (url.size() > 2048) return "is longer than 2048 characters";
  // Read as unsigned, bytes from 0x80 up (UTF-8 text) stay large; as negative chars they would
  // fall under c <= ' '.
  for (unsigned char c : url)
    if (c <= ' ' || c == 0x7F) return "holds a space or a control character";
  if (fileAllowed && StartsWithNoCase(url, "file:///")) return "";
  size_t hostStart = 0;
  if (StartsWithNoCase(url, "https://")) hostStart = 8;
  else if (StartsWithNoCase(url, "http://")) hostStart = 7;
  else return fileAllowed ? "must start with https://, http:// or file:///" : "must start with https:// or http://";
  const size_t hostEnd = url.find_first_of("/?#", hostStart);
  if (hostEnd == hostStart || hostStart == url.size()) return "names no host";
  return "";
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// Reads one setting from the object, if it is there. "" or the fault.
template <SettingKind K>
std::string ReadSetting(const Json& j, const char* key, typename SettingValue<K>::type& field) {
  // operator[] on a const object needs an existing key, so this check comes first. A missing key
  // leaves the field as it was.
  if (!j.contains(key)) return "";
  const Json& v = j[key];
  if constexpr (K == SettingKind::Seconds) {
    if (!v.is_number()) return "must be a number of seconds";
    const double s = v.get<double>();
    if (!std::isfinite(s) || s <= 0.0 || s > 86400.0) return "must be above 0 and at most 86400 seconds";
    field = s;
  } else {
    if (!v.is_string()) return "must be a text (an address in quotes)";
    const std::string url = v.get<std::string>();
    if (std::string fault = AddressFault(url, K == SettingKind::Document); !fault.empty())
      return Quoted(url.substr(0, 120)) + " " + fault;
    field = url;
  }
  return "";
}

const char* KindName(SettingKind k) {
  switch (k) {
    case SettingKind::Address: return "address";
    case SettingKind::Document: return "address or file";
    case SettingKind::Seconds: return "seconds";
  }
  return "";
}

}  // namespace

std::string LoadSettings(const std::string& path, Settings& settings, std::vector<std::string>* warnings) {
  std::ifstream in(path);
  if (!in) return "cannot read settings file " + path;
  // The false turns parse exceptions off; bad JSON gives a discarded value, tested next.
  Json j = Json::parse(in, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "settings file " + path + " is not a JSON object";
  Settings read = settings;
  std::set<std::string> known;
// The field's own name is the JSON key, so renaming a field renames its key. The return leaves
// LoadSettings at the first fault.
#define STRIDE_SETTING_READ(name, kind, fallback, about)                                          \
  known.insert(#name);                                                                            \
  if (std::string fault = ReadSetting<SettingKind::kind>(j, #name, read.name); !fault.empty())   \
    return "settings file " + path + ": \"" #name "\" " + fault;
  STRIDE_SETTINGS(STRIDE_SETTING_READ)
#undef STRIDE_SETTING_READ
  if (warnings) {
    for (const auto& [key, value] : j.items())
      if (!known.count(key))
        warnings->push_back("settings file " + path + ": \"" + key + "\" is no setting of this game and is ignored");
  }
  if (j.contains("videoSeconds")) {
    const nlohmann::json& v = j["videoSeconds"];
    // The type is tested first because get<double> throws on a text. Both 1 and 120 are accepted.
    if (!v.is_number() || !(v.get<double>() >= 1.0 && v.get<double>() <= 120.0))
      return "settings: \"videoSeconds\" must be a number of seconds from 1 to 120";
    read.videoSeconds = v.get<double>();
  }
  settings = read;
  return "";
}

std::string SettingsReference() {
  std::ostringstream out;
  const Settings defaults;
// Going through Json prints each default as it would stand in the file, texts in quotes and
// numbers bare.
#define STRIDE_SETTING_LINE(name, kind, fallback, about)                                             \
  out << "  " << #name << " (" << KindName(SettingKind::kind) << ", default " << Json(defaults.name).dump() \
      << "): " << about << "\n";
  STRIDE_SETTINGS(STRIDE_SETTING_LINE)
#undef STRIDE_SETTING_LINE
  return out.str();
}

}  // namespace app
