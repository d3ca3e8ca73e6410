#pragma once
#include <string>

namespace platform {

// The settings of a build: the addresses the game reaches and a few limits. The game
// reads them through its Platform; app/Settings reads and checks the settings file.

// The kinds of value a setting holds, each with its own check at start.
//   Address: an absolute http or https address; "" leaves the feature unconfigured
//   (it then says so where a player meets it).
//   Document: an Address, or a file:// address of a page on this machine.
//   Seconds: a number of seconds, above 0 and at most a day.
enum class SettingKind { Address, Document, Seconds };

template <SettingKind K> struct SettingValue { using type = std::string; };
template <> struct SettingValue<SettingKind::Seconds> { using type = double; };

// Every setting of a build, one line each: the key in the settings file (and the field
// of Settings), its kind, its default and what it is for. A new setting is one more line.
#define STRIDE_SETTINGS(X)                                                                                  \
  X(URL_coupon, Address, "", "the coupon sheet, exported as tab-separated text (format=tsv)")               \
  X(URL_recover, Address, "", "the recovery sheet: the coupon spreadsheet's second tab (format=tsv, gid)")  \
  X(langURL, Address, "", "the text-table sheet that stride-tools get-lang fetches (format=tsv, gid)")     \
  X(timeURL, Address, "https://www.google.com/generate_204",                                                \
    "the network time service: any web server's Date header; this one answers an empty 204")              \
  X(privacyPolicyURL, Document, "", "the privacy policy; \"\" opens the one shipped in assets/docs")        \
  X(sheetTimeout, Seconds, 10.0, "how long a coupon or recovery sheet may take to arrive")                 \
  X(videoSeconds, Seconds, 15.0, "length of the game's own sponsor clip of a rewarded video")

struct Settings {
#define STRIDE_SETTING_FIELD(name, kind, fallback, about) \
  SettingValue<SettingKind::kind>::type name = fallback;
  STRIDE_SETTINGS(STRIDE_SETTING_FIELD)
#undef STRIDE_SETTING_FIELD
};

}  // namespace platform
