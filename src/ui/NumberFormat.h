#pragma once
#include <string>
#include <string_view>

namespace ui {

// The display formats every screen prints numbers with.
//
// Amounts are rounded from the exact value the double holds, to the last shown
// digit, halves away from zero; nothing is cut to 15 digits first, so 1e20
// prints all 21 digits and huge gold keeps its leading digits. A result that
// rounds to zero has no minus sign. NaN prints "NaN" and infinities print
// "Infinity" / "-Infinity" in every format, so a broken amount shows instead
// of crashing a screen.
//
//   "{0:#0}"          FormatWhole(v)
//   "{0:#0.0}", "0.0" FormatFixed(v, 1)
//   "{0:#,###0}"      FormatGrouped(v)        ("{0:#,###0.0}" .. ".000": FormatGrouped(v, 1..3))
//   "{0:#,###}"       FormatGroupedOrEmpty(v)
//   "00"              FormatTwoDigits(n)
//   default text      FormatFloatShort(f), FormatInt(n)

// Nearest whole number, plain digits: 1234.5 -> "1235".
std::string FormatWhole(double value);

// Plain digits with `decimals` places (0 to 20): FormatFixed(2.25, 1) -> "2.3".
std::string FormatFixed(double value, int decimals);

// A comma between thousands and `decimals` places: FormatGrouped(12345.5) -> "12,346".
std::string FormatGrouped(double value, int decimals = 0);

// As FormatGrouped(value) but empty when the value rounds to zero.
std::string FormatGroupedOrEmpty(double value);

// At least two digits: 5 -> "05", 123 -> "123", -5 -> "-05".
std::string FormatTwoDigits(int value);

// The shortest text that reads back as the same float, in the general form:
// 1.61f -> "1.61", 30.0f -> "30", 1e20f -> "1E+20", 0.00001f -> "1E-05".
// Exponent form is used once the digits before the point would exceed
// max(7, significant digits), or for values below 0.0001.
std::string FormatFloatShort(float value);

// Plain decimal digits of an integer.
std::string FormatInt(int value);

// A run of decimal digits with a comma between thousands: "1234567" -> "1,234,567".
// WriteGrouped writes GroupedLength(digits.size()) characters at `out` and returns their end.
std::size_t GroupedLength(std::size_t digitCount);
char* WriteGrouped(char* out, std::string_view digits);
void AppendGrouped(std::string& out, std::string_view digits);

}  // namespace ui
