#include "record/DataCtrl.h"

#include "platform/Log.h"
#include "record/DoubleText.h"
#include "platform/Services.h"

namespace record {

void DataCtrl::Awake() {
  platform::Platform& services = platform::Services(*this);
  store_ = services.store;
  TakeCurrent();
  // The rest runs for every copy, a later one removing itself too; repeating it is harmless.
  services.device->RequestDisplay(1080, 1920, true);
  services.device->KeepAwake(true);
  if (Language() == -1) SystemLanguageSetting();
  if (userCode() == 0) set_userCode(services.random->Range(100000, 1000000));
}

int DataCtrl::LanguageIndexFor(const std::string& deviceLanguage) {
  // Only the generic Chinese value maps to Chinese; "zh-Hans" and "zh-Hant" fall through.
  static const char* const codes[] = {"ko", "en", "ja", "zh", "ru", "es", "fr", "uk", "vi", "pt"};
  for (int i = 0; i < 10; ++i)
    if (deviceLanguage == codes[i]) return i;
  return 1;
}

void DataCtrl::SystemLanguageSetting() {
  set_Language(LanguageIndexFor(platform::Services(*this).device->SystemLanguage()));
}

double DataCtrl::GetDouble(const std::string& key, double fallback) const {
  const std::string* text = store_->PeekString(key);
  if (!text) {
    // Absent is the usual case of a default; another type there means the record was edited.
    if (store_->HasKey(key))
      platform::LogWarningOnce("record:" + key, "record key \"" + key + "\" is not a number text; using its default");
    return fallback;
  }
  if (auto value = ParseDoubleText(*text)) return *value;
  platform::LogWarningOnce("record:" + key, "record key \"" + key + "\" holds \"" + *text +
                                                "\", which is not a number; using its default");
  return fallback;
}

void DataCtrl::SetDouble(const std::string& key, double value) { store_->SetString(key, FormatDoubleText(value)); }

}  // namespace record
