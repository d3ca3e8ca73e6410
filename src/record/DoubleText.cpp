#include "record/DoubleText.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace record {

std::string FormatDoubleText(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  if (value == 0.0) return "0";
  // The top of the double range would round up past it (1.79769313486232E+308 reads back
  // as infinity): such a value keeps the largest 15 digits that still read back finite.
  constexpr double kLargest = 1.79769313486231e308;
  if (std::fabs(value) > kLargest) value = std::copysign(kLargest, value);
  // %.14e gives exactly 15 significant digits, correctly rounded, and the exponent
  // after rounding (9.99999999999999999 becomes 1.00000000000000e+01).
  char buf[40];
  std::snprintf(buf, sizeof buf, "%.14e", value);
  std::string s(buf);
  const size_t e = s.find('e');
  const int exponent = std::atoi(s.c_str() + e + 1);
  const bool negative = s[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (std::isdigit(static_cast<unsigned char>(s[i]))) digits.push_back(s[i]);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out = negative ? "-" : "";
  if (exponent > -5 && exponent < 15) {
    if (exponent < 0) {
      out += "0.";
      out.append(size_t(-exponent - 1), '0');
      out += digits;
    } else {
      const size_t intDigits = size_t(exponent) + 1;
      if (digits.size() <= intDigits) {
        out += digits;
        out.append(intDigits - digits.size(), '0');
      } else {
        out += digits.substr(0, intDigits) + "." + digits.substr(intDigits);
      }
    }
    return out;
  }
  out += digits.substr(0, 1);
  if (digits.size() > 1) out += "." + digits.substr(1);
  char exp[8];
  std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
  return out + exp;
}

static std::optional<double> ParseNumber(std::string_view text);

std::optional<double> ParseDoubleText(std::string_view text) {
  std::optional<double> v = ParseNumber(text);
  if (v && std::isnan(*v)) return std::nullopt;
  return v;
}

static std::optional<double> ParseNumber(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  if (text == "Infinity" || text == "+Infinity" || text == "\u221E") return HUGE_VAL;
  if (text == "-Infinity" || text == "-\u221E") return -HUGE_VAL;

  // The record's own form parses straight from the text.
  if (text.find_first_of(", \t") == std::string_view::npos && text.front() != '+') {
    double value = 0.0;
    auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    if (ec == std::errc() && ptr == text.data() + text.size()) return value;
  }
  // With a '.', commas can only be group separators; without one, a comma is the
  // decimal separator of a comma locale (the record never writes group separators).
  const bool hasDot = text.find('.') != std::string_view::npos;
  std::string normal;
  normal.reserve(text.size());
  for (char c : text) {
    if (c == ',') {
      if (!hasDot) normal.push_back('.');
    } else {
      normal.push_back(c);
    }
  }
  if (std::count(normal.begin(), normal.end(), '.') > 1) return std::nullopt;
  const char* begin = normal.data();
  const char* end = normal.data() + normal.size();
  if (*begin == '+') ++begin;
  double value = 0.0;
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::general);
  if (ec == std::errc::result_out_of_range) {
    // Beyond the double range: too small reads as zero, too large as infinity, signed.
    const size_t e = normal.find_first_of("eE");
    const bool tiny = e != std::string::npos && e + 1 < normal.size() && normal[e + 1] == '-';
    const double magnitude = tiny ? 0.0 : HUGE_VAL;
    return (*begin == '-') ? -magnitude : magnitude;
  }
  if (ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

}  // namespace record
