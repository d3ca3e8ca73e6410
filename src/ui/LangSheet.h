#pragma once
#include <string>
#include <vector>

namespace ui {

// One language column of the text sheet.
struct Lang {
  std::string lang;           // row 0: the language code
  std::string langLocalize;   // row 1: the language's name as players read it
  std::vector<std::string> value;  // rows 2 onward
};

// The text sheet as parsed from its tab-separated export.
struct LangSheet {
  std::vector<Lang> Langs;
  std::vector<std::string> OriginalStr;  // column 0 from row 2 on: the lookup keys
};

// Splits rows at line feeds only and cells at tabs only, keeps the first C cells of
// every row (C = cells of row 0); never fails. Rows shorter than row 0 get empty cells.
LangSheet ParseLangSheet(const std::string& tsv);

// Empty when the text is fit to ship: at least 2 rows, every row exactly as many cells
// as row 0, `languages` columns, no empty key text. Otherwise a sentence naming the fault.
std::string CheckLangSheet(const std::string& tsv, int languages);

}  // namespace ui
