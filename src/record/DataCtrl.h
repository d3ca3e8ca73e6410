#pragma once
#include <string>

#include "engine/Behaviour.h"
#include "platform/KeyValueStore.h"
#include "record/RecordKeys.h"

namespace record {

// The player record: one typed property per key of the store. Every read goes to the
// store and every write goes to it at once; nothing is kept here.
class DataCtrl : public engine::Behaviour {
public:
  static DataCtrl* dataCtrl;

  void Awake() override;
  void OnDestroy() override;

  // Sets Language from the device's system language.
  void SystemLanguageSetting();
  static int LanguageIndexFor(const std::string& deviceLanguage);

  platform::KeyValueStore& Store() const { return *store_; }

#define STRIDE_DECLARE_INT(name, fallback) \
  int name() const { return store_->GetInt(#name, fallback); } \
  void set_##name(int v) { store_->SetInt(#name, v); }
#define STRIDE_DECLARE_FLOAT(name, fallback) \
  float name() const { return store_->GetFloat(#name, fallback); } \
  void set_##name(float v) { store_->SetFloat(#name, v); }
#define STRIDE_DECLARE_STRING(name, fallback) \
  std::string name() const { return store_->GetString(#name, fallback); } \
  void set_##name(const std::string& v) { store_->SetString(#name, v); }
#define STRIDE_DECLARE_DOUBLE(name, fallback) \
  double name() const { return GetDouble(#name, fallback); } \
  void set_##name(double v) { SetDouble(#name, v); }
#define STRIDE_DECLARE(kind, name, fallback) STRIDE_DECLARE_##kind(name, fallback)
  STRIDE_RECORD_KEYS(STRIDE_DECLARE)
#undef STRIDE_DECLARE
#undef STRIDE_DECLARE_INT
#undef STRIDE_DECLARE_FLOAT
#undef STRIDE_DECLARE_STRING
#undef STRIDE_DECLARE_DOUBLE

  // The double-as-text encoding, shared with the item keys.
  double GetDouble(const std::string& key, double fallback) const;
  void SetDouble(const std::string& key, double value);

private:
  platform::KeyValueStore* store_ = nullptr;
};

}  // namespace record
