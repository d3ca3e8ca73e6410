#pragma once
#include <string>
#include <vector>

#include "platform/Settings.h"

#include "platform/SponsorVideo.h"

namespace app {

using platform::SettingKind;
using platform::SettingValue;
using platform::Settings;

// Reads a JSON object of settings over the defaults. Returns "" or the fault, naming the
// field and what it must be; on a fault the settings keep their defaults. Keys that are
// no setting are named in `warnings` and otherwise ignored.
std::string LoadSettings(const std::string& path, Settings& settings, std::vector<std::string>* warnings = nullptr);

// One line per setting for --help and the README: key, kind, default and meaning.
std::string SettingsReference();

}  // namespace app
