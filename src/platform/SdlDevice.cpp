/*
 * Answers the game's questions about the computer it runs on: language, clock, network, browser
 * and screen saver. PreferredLocaleTag picks one locale tag and LanguageFromLocale reduces it to a
 * code; the same reduction is used to reject tags that name no language. OpenUrl passes an address
 * to SDL only once IsWebUrl or IsLocalPage has accepted it. The last display request and the awake
 * flag are kept for others to read back.
 */
#include "platform/SdlDevice.h"

#include <SDL2/SDL.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>

#include <algorithm>
#include <filesystem>
#include <cctype>
#include <cstdlib>
#include <ctime>
#include <vector>

#include "BuildInfo.h"
#include "platform/Log.h"

namespace platform {

namespace {

std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

std::string FromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  // A value such as "C" counts as unset, so LC_ALL=C does not end the search and the next source
  // is asked.
  return value && !LanguageFromLocale(value).empty() ? value : "";
}

// The locale the player chose. LC_ALL and LC_MESSAGES override everything, as POSIX has it
// (SDL reads only LANG and LANGUAGE on Linux); then SDL's list of preferred locales,
// which is what the system settings say elsewhere; then LANG.
std::string PreferredLocaleTag() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES"})
    if (std::string tag = FromEnvironment(name); !tag.empty()) return tag;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    std::string tag;
    if (locales[0].language) {
      tag = locales[0].language;
      if (locales[0].country) tag += std::string("_") + locales[0].country;
    }
    // The tag has its own copy of the strings, so the list can go before the tag is judged.
    SDL_free(locales);
    if (!LanguageFromLocale(tag).empty()) return tag;
  }
  return FromEnvironment("LANG");
}

}  // namespace

std::string LanguageFromLocale(const std::string& tag) {
  std::string t = tag.substr(0, tag.find_first_of(".@"));  // drop ".UTF-8" and "@euro"
  std::replace(t.begin(), t.end(), '-', '_');
  std::vector<std::string> parts;
  for (size_t start = 0;;) {
    const size_t cut = t.find('_', start);
    // Even an empty tag pushes one part, so parts[0] below always exists. "zh-Hant_TW" gives zh,
    // hant, tw.
    parts.push_back(Lower(t.substr(start, cut == std::string::npos ? std::string::npos : cut - start)));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  const std::string language = parts[0];
  if (language.empty() || language == "c" || language == "posix") return "";
  if (language != "zh") return language;
  // The first part that decides wins: in "zh-Hant-CN" the script stands before the region, so the
  // answer is "zh-Hant".
  for (size_t i = 1; i < parts.size(); ++i) {
    const std::string& p = parts[i];
    if (p == "hans" || p == "cn" || p == "sg" || p == "my") return "zh-Hans";
    if (p == "hant" || p == "tw" || p == "hk" || p == "mo") return "zh-Hant";
  }
  return "zh";
}

bool IsWebUrl(const std::string& url) {
  const std::string lower = Lower(url.substr(0, 8));
  const size_t prefix = lower.rfind("https://", 0) == 0 ? 8 : lower.rfind("http://", 0) == 0 ? 7 : 0;
  if (prefix == 0 || url.size() <= prefix) return false;
  return std::none_of(url.begin(), url.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7F; });
}

bool IsLocalPage(const std::string& url) {
  if (url.rfind("file:///", 0) != 0) return false;
  // A plain space passes here, unlike in IsWebUrl, since file names may hold one.
  if (std::any_of(url.begin(), url.end(), [](unsigned char c) { return c < 0x20 || c == 0x7F; })) return false;
  std::error_code ec;
  const std::filesystem::path file(url.substr(7));
  const std::string ext = Lower(file.extension().string());
  // With the error code, a path that cannot be examined gives false instead of an exception.
  return (ext == ".html" || ext == ".htm") && std::filesystem::is_regular_file(file, ec);
}

std::string SdlDevice::SystemLanguage() const {
  const std::string language = LanguageFromLocale(PreferredLocaleTag());
  return language.empty() ? "en" : language;
}

LocalTime SdlDevice::Now() const {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // The C library counts years from 1900 and months from 0: 124 and 2 mean March 2024.
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec};
}

int64_t SdlDevice::UtcSeconds() const { return int64_t(std::time(nullptr)); }

bool SdlDevice::IsReachable() const {
  ifaddrs* list = nullptr;
  if (getifaddrs(&list) != 0) return false;
  bool up = false;
  for (ifaddrs* i = list; i && !up; i = i->ifa_next) {
    // An interface can be listed without an address, so the pointer is tested before its family.
    if (!i->ifa_addr || (i->ifa_addr->sa_family != AF_INET && i->ifa_addr->sa_family != AF_INET6)) continue;
    up = (i->ifa_flags & IFF_UP) && (i->ifa_flags & IFF_RUNNING) && !(i->ifa_flags & IFF_LOOPBACK);
  }
  freeifaddrs(list);
  return up;
}

bool SdlDevice::OpenUrl(const std::string& url) {
  if (!IsWebUrl(url) && !IsLocalPage(url)) {
    LogWarning("not opening \"" + url + "\": only http and https addresses and pages on this machine go to the browser");
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    LogWarning("cannot open " + url + " in the browser: " + SDL_GetError());
    return false;
  }
  return true;
}

std::string SdlDevice::Version() const { return STRIDE_VERSION; }

void SdlDevice::RequestDisplay(int width, int height, bool fullscreen) {
  displayRequest_ = DisplayRequest{width, height, fullscreen};
}

void SdlDevice::KeepAwake(bool on) {
  // Recorded whatever SDL makes of the request, so KeptAwake reports what was asked for.
  keptAwake_ = on;
  if (on) SDL_DisableScreenSaver();
  else SDL_EnableScreenSaver();
}

}  // namespace platform
