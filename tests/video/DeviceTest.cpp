/*
 * Checks what the device layer reports and accepts: the game's language code for a system locale,
 * which addresses may be opened, the build version and the last display request. The locale tests
 * change the process environment, so a fixture clears the variables first and restores them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "BuildInfo.h"
#include "platform/SdlDevice.h"

namespace {

TEST(DeviceLanguage, LocaleTagsMapToTheGamesCodes) {
  // Case, the separator and anything after a dot or @ do not matter. Chinese also needs its
  // script, taken from the tag or the region: CN and SG give zh-Hans, TW and HK give zh-Hant, and
  // bare zh stays as it is.
  const std::pair<const char*, const char*> cases[] = {
      {"ko_KR.UTF-8", "ko"}, {"en-US", "en"}, {"ja", "ja"}, {"ru_RU", "ru"}, {"vi_VN.utf8", "vi"},
      {"pt_BR", "pt"}, {"de_DE@euro", "de"}, {"zh", "zh"}, {"zh_CN", "zh-Hans"}, {"zh-Hans", "zh-Hans"},
      {"zh_Hans_CN", "zh-Hans"}, {"zh_SG", "zh-Hans"}, {"zh_TW", "zh-Hant"}, {"zh-Hant", "zh-Hant"},
      {"zh_HK.UTF-8", "zh-Hant"}, {"ZH_tw", "zh-Hant"}, {"C", ""}, {"POSIX", ""}, {"C.UTF-8", ""}, {"", ""}};
  for (auto [tag, code] : cases) EXPECT_EQ(platform::LanguageFromLocale(tag), code) << tag;
}

// Sets the POSIX locale variables for one test and puts the old ones back.
class LocaleEnvironment : public ::testing::Test {
protected:
  static constexpr const char* kNames[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  void SetUp() override {
    for (const char* name : kNames) {
      const char* v = std::getenv(name);
      // Keeps unset apart from empty, and copies the text because changing the environment may
      // invalidate the pointer.
      saved_.push_back(v ? std::optional<std::string>(v) : std::nullopt);
      unsetenv(name);
    }
  }
  void TearDown() override {
    // Entries were saved in the order of kNames, so the index pairs each value with its variable.
    for (size_t i = 0; i < saved_.size(); ++i) {
      if (saved_[i]) setenv(kNames[i], saved_[i]->c_str(), 1);
      else unsetenv(kNames[i]);
    }
  }
  std::vector<std::optional<std::string>> saved_;
};

TEST_F(LocaleEnvironment, TheSystemLanguageComesFromTheLocale) {
  platform::SdlDevice device;
  setenv("LANG", "ko_KR.UTF-8", 1);
  EXPECT_EQ(device.SystemLanguage(), "ko");
  // LC_ALL outranks LANG, which is still set to Korean here.
  setenv("LC_ALL", "zh_TW.UTF-8", 1);
  EXPECT_EQ(device.SystemLanguage(), "zh-Hant");
  unsetenv("LC_ALL");
  setenv("LANG", "C", 1);
  EXPECT_EQ(device.SystemLanguage(), "en");  // nothing known: the game's default
}

TEST(DeviceBrowser, OnlyWebAddressesAreOpened) {
  // The scheme may be in capitals, but a host must follow it, and a space or line feed anywhere
  // refuses the address.
  const std::pair<const char*, bool> cases[] = {
      {"https://example.com/privacy", true}, {"HTTP://example.com", true}, {"https://", false},
      {"file:///etc/passwd", false}, {"javascript:alert(1)", false}, {"https://exa mple.com", false},
      {"https://example.com/\n", false}, {"", false}};
  for (auto [url, ok] : cases) EXPECT_EQ(platform::IsWebUrl(url), ok) << url;
  platform::SdlDevice device;
  EXPECT_FALSE(device.OpenUrl("file:///etc/passwd"));
}

TEST(DeviceFacts, VersionAndDisplayRequest) {
  platform::SdlDevice device;
  EXPECT_EQ(device.Version(), STRIDE_VERSION);
  // Nothing is recorded until a display is requested.
  EXPECT_FALSE(device.LastDisplayRequest());
  device.RequestDisplay(1080, 1920, true);
  ASSERT_TRUE(device.LastDisplayRequest());
  EXPECT_EQ(device.LastDisplayRequest()->height, 1920);
  EXPECT_TRUE(device.LastDisplayRequest()->fullscreen);
}

}  // namespace
