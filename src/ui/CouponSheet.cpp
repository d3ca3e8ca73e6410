/*
 * Turns the downloaded text of a coupon or recovery sheet into a checked entry. Both parsers cut
 * out the first two pieces, validate them and return either a record with ok set or a fresh one
 * carrying only the fault. Callers must therefore look at ok before using the other fields.
 */
#include "ui/CouponSheet.h"

#include <cstdint>
#include <limits>

namespace ui {

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// True for well-formed UTF-8 without NUL bytes: what a spreadsheet's text export is.
bool IsText(std::string_view s) {
  for (size_t i = 0; i < s.size();) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    if (c == 0) return false;
    // The lead byte's high bits give the number of continuation bytes, -1 meaning it cannot start
    // a character: 0xC3 is followed by one, 0xE2 by two.
    const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    // Lead bytes 0xC0 and 0xC1 could only encode ASCII in two bytes, which UTF-8 forbids. The
    // length test keeps the loop below from reading past the end of a cut-off character.
    if (extra < 0 || (extra == 1 && c < 0xC2) || (extra > 0 && i + size_t(extra) >= s.size())) return false;
    for (int k = 1; k <= extra; ++k)
      if ((static_cast<unsigned char>(s[i + size_t(k)]) & 0xC0) != 0x80) return false;
    i += size_t(extra) + 1;
  }
  return true;
}

// The views point into the caller's text, so a piece that must outlive it has to be copied.
struct Pieces {
  std::string_view first, second;
  std::string fault;
};

Pieces FirstTwoPieces(std::string_view text) {
  Pieces p;
  if (!IsText(text)) {
    p.fault = "the sheet is not text";
    return p;
  }
  const size_t tab = text.find('\t');
  if (tab == std::string_view::npos) {
    p.fault = "the sheet holds fewer than two cells";
    return p;
  }
  p.first = text.substr(0, tab);
  const std::string_view rest = text.substr(tab + 1);
  // Runs to the next tab or the end of the text, line breaks included: "A, tab, 5, newline, B"
  // gives the second piece "5, newline, B", which then fails as an integer.
  p.second = rest.substr(0, rest.find('\t'));
  return p;
}

CouponSheet Refused(std::string fault) {
  CouponSheet sheet;
  sheet.fault = std::move(fault);
  return sheet;
}

}  // namespace

// Leaves value untouched on failure.
bool ParseSheetInt(std::string_view cell, int& value) {
  size_t i = 0, end = cell.size();
  while (i < end && IsSpace(cell[i])) ++i;
  while (end > i && IsSpace(cell[end - 1])) --end;
  bool negative = false;
  if (i < end && (cell[i] == '+' || cell[i] == '-')) negative = cell[i++] == '-';
  if (i == end) return false;
  int64_t n = 0;
  for (; i < end; ++i) {
    if (cell[i] < '0' || cell[i] > '9') return false;
    n = n * 10 + (cell[i] - '0');
    // One above the int maximum is let through because -2147483648 is valid; the range test after
    // the sign is applied refuses it when positive. Stopping here also keeps a long run of digits
    // from overflowing n.
    if (n > int64_t(std::numeric_limits<int>::max()) + 1) return false;
  }
  if (negative) n = -n;
  if (n > std::numeric_limits<int>::max() || n < std::numeric_limits<int>::min()) return false;
  value = int(n);
  return true;
}

CouponSheet ParseCouponSheet(std::string_view text) {
  Pieces p = FirstTwoPieces(text);
  if (!p.fault.empty()) return Refused(p.fault);
  CouponSheet sheet;
  if (p.first.empty()) return Refused("the coupon code cell is empty");
  if (p.first.size() > kMaxCouponCodeBytes) return Refused("the coupon code is longer than the code box takes");
  if (!ParseSheetInt(p.second, sheet.number)) return Refused("the gems cell is no integer");
  // A negative grant would take gems away from whoever redeems it.
  if (sheet.number < 0) return Refused("the gems cell is negative");
  // Copied as it stands, so spaces around the code remain part of it.
  sheet.code = std::string(p.first);
  sheet.ok = true;
  return sheet;
}

// Unlike the coupon's gems, both numbers may be negative here.
CouponSheet ParseRecoverSheet(std::string_view text) {
  Pieces p = FirstTwoPieces(text);
  if (!p.fault.empty()) return Refused(p.fault);
  CouponSheet sheet;
  if (!ParseSheetInt(p.first, sheet.userCode)) return Refused("the user code cell is no integer");
  if (!ParseSheetInt(p.second, sheet.number)) return Refused("the grant cell is no integer");
  sheet.ok = true;
  return sheet;
}

}  // namespace ui
