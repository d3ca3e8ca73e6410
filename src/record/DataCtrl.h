#pragma once
#include <string>

#include "engine/CurrentInstance.h"
#include "platform/KeyValueStore.h"
#include "record/RecordKeys.h"

namespace record {

// The player record: one typed property per key of the store. Every read goes to the
// store and every write goes to it at once; nothing is kept here.
class DataCtrl : public engine::CurrentInstance<DataCtrl, engine::Lifetime::Game> {
public:
  static inline DataCtrl*& dataCtrl = instance;  // the name the game calls it by

  void Awake() override;

  // Sets Language from the device's system language.
  void SystemLanguageSetting();
  static int LanguageIndexFor(const std::string& deviceLanguage);

  platform::KeyValueStore& Store() const { return *store_; }

// Each key is made a string once, not at every read.
#define STRIDE_KEY(name) \
  static const std::string& name##_key() { static const std::string k(#name); return k; }
#define STRIDE_DECLARE_INT(name, fallback) \
  STRIDE_KEY(name) \
  int name() const { return store_->GetInt(name##_key(), fallback); } \
  void set_##name(int v) { store_->SetInt(name##_key(), v); }
#define STRIDE_DECLARE_FLOAT(name, fallback) \
  STRIDE_KEY(name) \
  float name() const { return store_->GetFloat(name##_key(), fallback); } \
  void set_##name(float v) { store_->SetFloat(name##_key(), v); }
#define STRIDE_DECLARE_STRING(name, fallback) \
  STRIDE_KEY(name) \
  std::string name() const { return store_->GetString(name##_key(), fallback); } \
  void set_##name(const std::string& v) { store_->SetString(name##_key(), v); }
#define STRIDE_DECLARE_DOUBLE(name, fallback) \
  STRIDE_KEY(name) \
  double name() const { return GetDouble(name##_key(), fallback); } \
  void set_##name(double v) { SetDouble(name##_key(), v); }
#define STRIDE_DECLARE(kind, name, fallback) STRIDE_DECLARE_##kind(name, fallback)
  STRIDE_RECORD_KEYS(STRIDE_DECLARE)
#undef STRIDE_DECLARE
#undef STRIDE_DECLARE_INT
#undef STRIDE_DECLARE_FLOAT
#undef STRIDE_DECLARE_STRING
#undef STRIDE_DECLARE_DOUBLE
#undef STRIDE_KEY

  // The double-as-text encoding, shared with the item keys.
  double GetDouble(const std::string& key, double fallback) const;
  void SetDouble(const std::string& key, double value);

private:
  platform::KeyValueStore* store_ = nullptr;
};

}  // namespace record
