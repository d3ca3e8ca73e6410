/*
 * Compares a language sheet with the table built into the game and fills its gaps from it.
 * MissingFromShipped reports the first reason a sheet falls short, and FillFromShipped repairs a
 * sheet in place with English text. ShippedSheet supplies the built-in side.
 */
#include "ui/LangFallback.h"

#include <algorithm>

#include "ui/ShippedLangTable.h"

namespace ui {
namespace {

constexpr std::size_t kEnglish = 1;

std::string LanguageRow(const LangSheet& sheet) {
  std::string row;
  for (std::size_t i = 0; i < sheet.Langs.size(); ++i) row += (i ? " " : "") + sheet.Langs[i].lang;
  return row;
}

const std::string& EnglishText(const LangSheet& shipped, std::size_t n) {
  // A table with a single language has no English column, so its only column serves instead.
  const std::size_t column = shipped.Langs.size() > kEnglish ? kEnglish : 0;
  return shipped.Langs[column].value[n];
}

}  // namespace

const LangSheet& ShippedSheet() {
  // Parsed on the first call and kept, so the returned reference stays valid for later callers.
  static const LangSheet sheet = ParseLangSheet(std::string(ShippedLangTable()));
  return sheet;
}

// An empty result means nothing is missing. The count is tested first because the last loop
// indexes every column up to the shipped number of texts.
std::string MissingFromShipped(const LangSheet& sheet, const LangSheet& shipped) {
  const std::size_t texts = shipped.OriginalStr.size();
  if (sheet.OriginalStr.size() < texts) {
    return "it has " + std::to_string(sheet.OriginalStr.size()) + " texts of the " + std::to_string(texts) +
           " the game cites";
  }
  // Compares names and order together, since a language is addressed by its column.
  if (LanguageRow(sheet) != LanguageRow(shipped)) {
    return "its language row (" + LanguageRow(sheet) + ") differs from the current table's (" +
           LanguageRow(shipped) + ")";
  }
  for (std::size_t n = 0; n < texts; ++n) {
    for (const Lang& lang : sheet.Langs) {
      if (lang.value[n].empty()) return "text " + std::to_string(n) + " is empty in " + lang.lang;
    }
  }
  return "";
}

void FillFromShipped(LangSheet& sheet, const LangSheet& shipped) {
  // The larger count keeps texts the sheet has beyond the shipped ones; blanks among those extras
  // stay blank.
  const std::size_t texts = std::max(sheet.OriginalStr.size(), shipped.OriginalStr.size());
  if (sheet.Langs.size() < shipped.Langs.size()) sheet.Langs.resize(shipped.Langs.size());
  // Only the game's languages: a column past them is never shown.
  for (std::size_t column = 0; column < shipped.Langs.size(); ++column) {
    Lang& lang = sheet.Langs[column];
    if (lang.lang.empty()) lang.lang = shipped.Langs[column].lang;
    if (lang.langLocalize.empty()) lang.langLocalize = shipped.Langs[column].langLocalize;
    lang.value.resize(texts);
    for (std::size_t n = 0; n < shipped.OriginalStr.size(); ++n) {
      // English goes into any language's gap, so a blank text 7 in the fourth column shows in
      // English, not in that column's shipped wording.
      if (lang.value[n].empty()) lang.value[n] = EnglishText(shipped, n);
    }
  }
  // Taken last, so the originals include the filled gaps and match the columns in length. Needs at
  // least one language.
  sheet.OriginalStr = sheet.Langs[0].value;
}

}  // namespace ui
