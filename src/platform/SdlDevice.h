#pragma once
#include <optional>
#include <string>

#include "platform/Device.h"

namespace platform {

// The language code the game expects from a locale tag such as "ko_KR.UTF-8", "en-US" or
// "zh_TW": the lower-case ISO 639 language, except that Chinese keeps its script
// ("zh-Hans" for zh_CN/zh_SG/zh-Hans, "zh-Hant" for zh_TW/zh_HK/zh_MO/zh-Hant) so that
// only a bare "zh" reads as the generic Chinese. "" for "C", "POSIX" or an empty tag.
std::string LanguageFromLocale(const std::string& tag);
// True for an http or https address without spaces or control characters.
bool IsWebUrl(const std::string& url);
// A file:/// address of an HTML page that exists on this machine (the shipped privacy policy).
bool IsLocalPage(const std::string& url);

// The desktop device through SDL and the C library.
class SdlDevice : public Device {
public:
  struct DisplayRequest {
    int width = 0, height = 0;
    bool fullscreen = false;
  };

  std::string SystemLanguage() const override;
  LocalTime Now() const override;
  int64_t UtcSeconds() const override;
  // A cheap guess without traffic: some network interface other than loopback is up.
  bool IsReachable() const override;
  bool OpenUrl(const std::string& url) override;
  std::string Version() const override;
  // Kept for the window, which decides what a desktop does with it.
  void RequestDisplay(int width, int height, bool fullscreen) override;
  void KeepAwake(bool on) override;

  const std::optional<DisplayRequest>& LastDisplayRequest() const { return displayRequest_; }
  bool KeptAwake() const { return keptAwake_; }

private:
  std::optional<DisplayRequest> displayRequest_;
  bool keptAwake_ = false;
};

}  // namespace platform
