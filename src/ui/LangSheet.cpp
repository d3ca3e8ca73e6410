/*
 * Turns tab-separated text into language columns and, separately, judges whether such a text is
 * well formed. Both jobs cut the text with the same splitting rules, lines first and cells second,
 * and both take the width of the first line as the width of the sheet. The parser accepts whatever
 * it is given, while the check reports the first fault it meets as a sentence, so a caller that
 * wants strictness has to run the check itself.
 */
#include "ui/LangSheet.h"

#include <algorithm>
#include <string_view>

namespace ui {
namespace {

constexpr char kRowBreak = '\n';
constexpr char kCellBreak = '\t';

// Calls visit(index, piece) for every piece of `text` between separators; an
// empty text is one empty piece.
template <typename Visit>
void ForEachPiece(std::string_view text, char separator, Visit visit) {
  std::size_t index = 0;
  for (;;) {
    std::size_t end = text.find(separator);
    visit(index++, text.substr(0, end));
    if (end == std::string_view::npos) return;
    // Drops the separator as well, so a text that ends in one yields a last empty piece: "a\n"
    // gives "a" and then "".
    text.remove_prefix(end + 1);
  }
}

// Agrees with ForEachPiece: n separators make n + 1 pieces, so the result is at least 1.
std::size_t CountPieces(std::string_view text, char separator) {
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), separator)) + 1;
}

std::string_view FirstPiece(std::string_view text, char separator) { return text.substr(0, text.find(separator)); }

std::string LineName(std::size_t row) { return "line " + std::to_string(row + 1); }

std::string CheckRow(std::size_t row, std::string_view text, std::size_t columns, bool isLast) {
  std::size_t cells = CountPieces(text, kCellBreak);
  if (cells != columns) {
    if (isLast && text.empty()) {
      return "the text ends with an empty " + LineName(row) + " (a line feed after the last row)";
    }
    return LineName(row) + " has " + std::to_string(cells) + " cells but line 1 has " + std::to_string(columns);
  }
  if (row >= 2 && FirstPiece(text, kCellBreak).empty()) {
    return LineName(row) + " has an empty key text in its first column";
  }
  return {};
}

}  // namespace

LangSheet ParseLangSheet(const std::string& tsv) {
  std::string_view text(tsv);
  std::size_t columns = CountPieces(FirstPiece(text, kRowBreak), kCellBreak);
  LangSheet sheet;
  // There is at least one column even for an empty text, which keeps Langs[0] valid further down.
  sheet.Langs.resize(columns);
  ForEachPiece(text, kRowBreak, [&](std::size_t row, std::string_view line) {
    std::size_t filled = 0;
    ForEachPiece(line, kCellBreak, [&](std::size_t column, std::string_view cell) {
      if (column >= columns) return;
      Lang& lang = sheet.Langs[column];
      if (row == 0) lang.lang = cell;
      else if (row == 1) lang.langLocalize = cell;
      else lang.value.emplace_back(cell);
      filled = column + 1;
    });
    // A short row still gives every column its entry, so the columns stay aligned.
    for (std::size_t column = filled; row >= 2 && column < columns; ++column) sheet.Langs[column].value.emplace_back();
  });
  sheet.OriginalStr = sheet.Langs[0].value;
  return sheet;
}

std::string CheckLangSheet(const std::string& tsv, int languages) {
  std::string_view text(tsv);
  std::size_t rows = CountPieces(text, kRowBreak);
  if (rows < 2) {
    return "the sheet has only one line; it needs the language codes on line 1 and their names on line 2";
  }
  std::size_t columns = CountPieces(FirstPiece(text, kRowBreak), kCellBreak);
  if (columns != static_cast<std::size_t>(std::max(languages, 0))) {
    return "line 1 has " + std::to_string(columns) + " columns but the game has " + std::to_string(languages) +
           " languages";
  }
  std::string fault;
  ForEachPiece(text, kRowBreak, [&](std::size_t row, std::string_view line) {
    // Rows after a fault are visited but not judged, so the first one is kept.
    if (fault.empty()) fault = CheckRow(row, line, columns, row + 1 == rows);
  });
  return fault;
}

}  // namespace ui
