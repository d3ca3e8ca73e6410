#include "ui/NumberFormat.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace ui {
namespace {

// 309 integer digits of the largest double, a point, the decimals and a carry.
constexpr int kMaxDecimals = 20;
constexpr int kBufferSize = 309 + 2 + kMaxDecimals + 2;

// A double is a dyadic fraction, so it sits exactly halfway between two printed
// values only when it is an odd multiple of 2^-(decimals+1).
bool IsHalfway(double magnitude, int decimals) {
  return std::fmod(std::ldexp(magnitude, decimals + 1), 2.0) == 1.0;
}

// Adds one unit of the last digit to the decimal text in [first, last); a carry
// out of the first digit is written to first[-1], which the caller keeps free.
char* IncrementLastDigit(char* first, char* last) {
  for (char* p = last; p != first;) {
    --p;
    if (*p == '.') continue;
    if (*p != '9') {
      ++*p;
      return first;
    }
    *p = '0';
  }
  *--first = '1';
  return first;
}

// Below 2^64 a double splits exactly into whole and fraction, so the usual
// whole-number case needs no decimal expansion.
std::string_view RoundWholeFast(double magnitude, char* first, char* end) {
  double whole = std::trunc(magnitude);
  auto rounded = static_cast<unsigned long long>(whole) + (magnitude - whole >= 0.5 ? 1u : 0u);
  auto result = std::to_chars(first, end, rounded);
  return {first, static_cast<std::size_t>(result.ptr - first)};
}

// The magnitude rounded to `decimals` places, as digits in `buffer`.
std::string_view RoundMagnitude(double magnitude, int decimals, char* buffer) {
  char* first = buffer + 1;
  char* end = buffer + kBufferSize;
  if (decimals == 0 && magnitude < 0x1p64) return RoundWholeFast(magnitude, first, end);
  if (!IsHalfway(magnitude, decimals)) {
    auto result = std::to_chars(first, end, magnitude, std::chars_format::fixed, decimals);
    return {first, static_cast<std::size_t>(result.ptr - first)};
  }
  // to_chars breaks ties to even; the screens round them away from zero. One
  // more place prints the tie exactly, ending in the 5 that is then carried.
  auto result = std::to_chars(first, end, magnitude, std::chars_format::fixed, decimals + 1);
  char* last = result.ptr - 1;
  if (decimals == 0) --last;
  first = IncrementLastDigit(first, last);
  return {first, static_cast<std::size_t>(last - first)};
}

bool IsAllZero(std::string_view digits) {
  return std::all_of(digits.begin(), digits.end(), [](char c) { return c == '0' || c == '.'; });
}

const char* NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

// Shared by every fixed-point format: sign, integer part (grouped or not), fraction.
std::string FormatRounded(double value, int decimals, bool groupThousands) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  char buffer[kBufferSize];
  std::string_view digits = RoundMagnitude(std::fabs(value), decimals, buffer);
  char text[kBufferSize + kBufferSize / 3];
  char* end = text;
  if (std::signbit(value) && !IsAllZero(digits)) *end++ = '-';
  if (!groupThousands) {
    end = std::copy(digits.begin(), digits.end(), end);
  } else {
    std::size_t point = std::min(digits.find('.'), digits.size());
    end = WriteGrouped(end, digits.substr(0, point));
    end = std::copy(digits.begin() + point, digits.end(), end);
  }
  return std::string(text, end);
}

void AppendExponent(std::string& out, int exponent) {
  out += 'E';
  out += exponent < 0 ? '-' : '+';
  int magnitude = std::abs(exponent);
  if (magnitude < 10) out += '0';
  char buffer[8];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  out.append(buffer, result.ptr);
}

// Places the significant digits around the point for a value of `scale` digits
// before the point (scale <= 0: that many zeros after "0.").
void AppendPositional(std::string& out, std::string_view digits, int scale) {
  if (scale <= 0) {
    out += "0.";
    out.append(static_cast<std::size_t>(-scale), '0');
    out += digits;
    return;
  }
  std::size_t whole = static_cast<std::size_t>(scale);
  out += digits.substr(0, whole);
  if (digits.size() < whole) out.append(whole - digits.size(), '0');
  if (digits.size() > whole) {
    out += '.';
    out += digits.substr(whole);
  }
}

}  // namespace

std::string FormatWhole(double value) { return FormatRounded(value, 0, false); }

std::string FormatFixed(double value, int decimals) { return FormatRounded(value, decimals, false); }

std::string FormatGrouped(double value, int decimals) { return FormatRounded(value, decimals, true); }

std::string FormatGroupedOrEmpty(double value) {
  std::string text = FormatRounded(value, 0, true);
  return text == "0" ? std::string() : text;
}

std::string FormatTwoDigits(int value) {
  long long magnitude = std::llabs(static_cast<long long>(value));
  std::string out = value < 0 ? "-" : "";
  if (magnitude < 10) out += '0';
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
  out.append(buffer, result.ptr);
  return out;
}

std::string FormatFloatShort(float value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0.0f) return "0";
  // Shortest round-trip digits in the form d.ddde±x, then laid out like the
  // general format: positional while it stays short, exponent form otherwise.
  char buffer[32];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
  std::string_view text(buffer, static_cast<std::size_t>(result.ptr - buffer));
  std::size_t e = text.find('e');
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  char digitBuffer[16];
  std::size_t count = 0;
  for (char c : text.substr(0, e)) {
    if (c != '.') digitBuffer[count++] = c;
  }
  std::string_view digits(digitBuffer, count);
  int scale = exponent + 1;

  std::string out = value < 0 ? "-" : "";
  if (scale > std::max<int>(static_cast<int>(count), 7) || scale < -3) {
    out += digits[0];
    if (count > 1) {
      out += '.';
      out += digits.substr(1);
    }
    AppendExponent(out, exponent);
  } else {
    AppendPositional(out, digits, scale);
  }
  return out;
}

std::string FormatInt(int value) {
  char buffer[16];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, result.ptr);
}

std::size_t GroupedLength(std::size_t digitCount) { return digitCount == 0 ? 0 : digitCount + (digitCount - 1) / 3; }

char* WriteGrouped(char* out, std::string_view digits) {
  std::size_t head = digits.size() % 3;
  if (head == 0) head = std::min<std::size_t>(3, digits.size());
  out = std::copy_n(digits.data(), head, out);
  for (std::size_t i = head; i < digits.size(); i += 3) {
    *out++ = ',';
    out = std::copy_n(digits.data() + i, 3, out);
  }
  return out;
}

void AppendGrouped(std::string& out, std::string_view digits) {
  std::size_t start = out.size();
  out.resize(start + GroupedLength(digits.size()));
  WriteGrouped(out.data() + start, digits);
}

}  // namespace ui
