// The text sheet (get-lang and the shipped table): parsing never fails and keeps the
// columns aligned; a sheet the check passes is rebuilt exactly from its parse; and any
// sheet, filled from the shipped table, has a word for every text the game cites.
#include <string>

#include "FuzzCheck.h"
#include "ui/LangFallback.h"
#include "ui/LangSheet.h"

namespace {

std::string Join(const ui::LangSheet& sheet, std::string ui::Lang::*field) {
  std::string row;
  for (size_t i = 0; i < sheet.Langs.size(); ++i) row += (i ? "\t" : "") + sheet.Langs[i].*field;
  return row;
}

std::string Rebuild(const ui::LangSheet& sheet) {
  std::string text = Join(sheet, &ui::Lang::lang) + "\n" + Join(sheet, &ui::Lang::langLocalize);
  for (size_t row = 0; row < sheet.OriginalStr.size(); ++row) {
    text += "\n";
    for (size_t i = 0; i < sheet.Langs.size(); ++i) text += (i ? "\t" : "") + sheet.Langs[i].value[row];
  }
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string tsv(fuzz::Text(data, size));
  const ui::LangSheet sheet = ui::ParseLangSheet(tsv);
  fuzz::Require(!sheet.Langs.empty(), "a sheet without columns");
  for (const ui::Lang& lang : sheet.Langs) {
    fuzz::Require(lang.value.size() == sheet.OriginalStr.size(), "columns of different lengths");
  }
  fuzz::Require(sheet.OriginalStr == sheet.Langs[0].value, "the keys are not column 0");
  ui::CheckLangSheet(tsv, 10);
  const ui::LangSheet& shipped = ui::ShippedSheet();
  ui::LangSheet filled = sheet;
  const bool lacking = !ui::MissingFromShipped(sheet, shipped).empty();
  ui::FillFromShipped(filled, shipped);
  fuzz::Require(filled.Langs.size() >= shipped.Langs.size(), "a language is still missing");
  for (size_t column = 0; column < shipped.Langs.size(); ++column) {
    const ui::Lang& lang = filled.Langs[column];
    fuzz::Require(lang.value.size() >= shipped.OriginalStr.size(), "texts are still missing");
    for (size_t n = 0; n < shipped.OriginalStr.size(); ++n) fuzz::Require(!lang.value[n].empty(), "an empty text");
  }
  fuzz::Require(filled.OriginalStr == filled.Langs[0].value, "the filled keys are not column 0");
  if (!lacking) fuzz::Require(filled.Langs[0].value == sheet.Langs[0].value, "a complete sheet was changed");
  if (ui::CheckLangSheet(tsv, int(sheet.Langs.size())).empty()) {
    fuzz::Require(Rebuild(sheet) == tsv, "a sheet fit to ship does not rebuild from its parse");
  }
  return 0;
}
