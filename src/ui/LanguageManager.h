#pragma once
#include <string>
#include <vector>

#include "engine/CurrentInstance.h"
#include "ui/LangSheet.h"

namespace ui {

// The localized text table. str holds the texts of the current language: str[n] is Tn.
class LanguageManager : public engine::CurrentInstance<LanguageManager, engine::Lifetime::Game> {
public:
  static inline LanguageManager*& languageManager = instance;  // the name the game calls it by

  std::vector<Lang> Langs;
  std::vector<std::string> OriginalStr;
  std::vector<std::string> str;

  void Awake() override;
  void Start() override;

  void SetLangList(const std::string& tsv);
  std::string Localize(const std::string& key) const;
  void LocalizeChanged();
  void UpdateText();
  // Tn of the current language, or "" when the table has no such entry.
  const std::string& T(size_t n) const;

  static constexpr const char* kShippedTable = "text/lang.tsv";

private:
  int LanguageColumn() const;
  bool loaded_ = false;
};

}  // namespace ui
