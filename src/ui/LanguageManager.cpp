#include "ui/LanguageManager.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "engine/Game.h"
#include "platform/Log.h"
#include "record/DataCtrl.h"
#include "record/Services.h"
#include "events/OpponentData.h"
#include "progress/UpgradeManager.h"
#include "run/GoalManager.h"
#include "ui/LangFallback.h"
#include "ui/OptionManager.h"
#include "ui/TitleManager.h"
#include "progress/GachaManager.h"
#include "ui/UIManager.h"

namespace ui {

LanguageManager* LanguageManager::languageManager = nullptr;

static std::string Lower(std::string s) {
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return s;
}

void LanguageManager::Awake() {
  if (languageManager) {
    DestroySelf();
    return;
  }
  languageManager = this;
  DontDestroyOnLoad();
  // The table ships with the game, parsed by the same rules as the authoring command.
  const std::string path = record::Services(*this).assetDir + "/" + kShippedTable;
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  if (in) text << in.rdbuf();
  LangSheet sheet = ParseLangSheet(text.str());
  // A broken file must not leave the screens without words (the title could not even be
  // left): what it lacks comes from the copy built into the game, in English.
  const std::string missing = in ? MissingFromShipped(sheet, ShippedSheet()) : "it could not be read";
  if (!missing.empty()) {
    platform::LogWarning("text table " + path + " is broken (" + missing +
                         "); its missing texts show in English from the table built into the game");
    FillFromShipped(sheet, ShippedSheet());
  }
  Langs = std::move(sheet.Langs);
  OriginalStr = std::move(sheet.OriginalStr);
  str.assign(OriginalStr.size(), std::string());
  loaded_ = true;
}

void LanguageManager::Start() {
  if (languageManager == this) LocalizeChanged();
}

void LanguageManager::OnDestroy() {
  if (languageManager == this) languageManager = nullptr;
}

void LanguageManager::SetLangList(const std::string& tsv) {
  LangSheet sheet = ParseLangSheet(tsv);
  Langs = std::move(sheet.Langs);
  OriginalStr = std::move(sheet.OriginalStr);
  str.assign(OriginalStr.size(), std::string());
}

int LanguageManager::LanguageColumn() const {
  const int language = record::DataCtrl::dataCtrl ? record::DataCtrl::dataCtrl->Language() : 1;
  if (language >= 0 && language < int(Langs.size())) return language;
  // A record edited by hand can name a language the table lacks: show English rather than nothing.
  platform::LogWarningOnce("language", "the record names language " + std::to_string(language) +
                                           ", which the text table lacks; showing English");
  return Langs.size() > 1 ? 1 : 0;
}

std::string LanguageManager::Localize(const std::string& key) const {
  if (Langs.empty()) return key;
  const std::string wanted = Lower(key);
  const std::vector<std::string>& keys = Langs[0].value;
  for (size_t i = 0; i < keys.size(); ++i) {
    if (Lower(keys[i]) == wanted) {
      const auto& column = Langs[size_t(LanguageColumn())].value;
      return i < column.size() ? column[i] : std::string();
    }
  }
  platform::LogWarningOnce("key:" + key, "no text table row has the key \"" + key + "\"");
  return key;
}

void LanguageManager::LocalizeChanged() {
  for (size_t n = 0; n < OriginalStr.size(); ++n) str[n] = Localize(OriginalStr[n]);
  if (!Langs.empty()) scene->GetGame().textLanguage = Langs[size_t(LanguageColumn())].lang;
  engine::Scene* active = scene->GetGame().ActiveScene();
  if (!active) return;
  if (active->Name() == "Title") {
    if (TitleManager::instance) TitleManager::instance->UpdateText();
  } else if (active->Name() == "Main") {
    UpdateText();
  }
}

void LanguageManager::UpdateText() {
  // The fan-out of the main scene, in its fixed order. The upgrade, ad-buff and gacha
  // panels join it when they are built.
  if (UIManager::instance) UIManager::instance->UpdateText();
  if (progress::UpgradeManager::instance) progress::UpgradeManager::instance->UpdateText();
  if (run::GoalManager::instance) run::GoalManager::instance->UpdateText();
  if (events::OpponentData::instance) events::OpponentData::instance->OpponentNameUpdate();
  if (progress::GachaManager::instance) progress::GachaManager::instance->UpdateGachaPanelText();
  if (OptionManager::instance) OptionManager::instance->UpdateExitPanelText();
}

const std::string& LanguageManager::T(size_t n) const {
  static const std::string empty;
  return n < str.size() ? str[n] : empty;
}

}  // namespace ui
