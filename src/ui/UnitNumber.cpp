#include "ui/UnitNumber.h"

#include <algorithm>

#include "ui/NumberFormat.h"

namespace ui {
namespace {

constexpr int kBaseUnits = 26;
constexpr int kGroupDigits = 4;

using BaseWords = std::array<const char*, kBaseUnits>;

constexpr BaseWords kKoreanWords = {"만", "억", "조", "경", "해", "자", "양", "구", "간", "정", "재", "극", "항",
                                    "아", "사", "승", "기", "나", "유", "타", "불", "가", "의", "무", "량", "수"};
constexpr BaseWords kJapaneseWords = {"満", "億", "兆", "経", "解", "資", "陽", "九", "間", "錠", "再", "極", "項",
                                      "亜", "四", "乗", "起", "私", "有", "打", "不", "可", "義", "無", "量", "数"};
constexpr BaseWords kLetterWords = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M",
                                    "N", "O", "P", "Q", "R", "S", "T", "U", "V", "W", "X", "Y", "Z"};

// Entries 27 to 52 repeat the base words behind a prefix; the letter table
// doubles each letter instead ("AA" .. "ZZ").
UnitTable BuildTable(const BaseWords& words, const char* prefix) {
  UnitTable table;
  for (int k = 1; k <= kBaseUnits; ++k) {
    table[k] = words[k - 1];
    table[k + kBaseUnits] = std::string(prefix ? prefix : words[k - 1]) + words[k - 1];
  }
  return table;
}

bool IsDigits(std::string_view text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string_view WithoutLeadingZeros(std::string_view digits) {
  std::size_t first = std::min(digits.find_first_not_of('0'), digits.size() - 1);
  return digits.substr(first);
}

}  // namespace

const UnitTable& UnitTableFor(int language) {
  static const UnitTable korean = BuildTable(kKoreanWords, "달");
  static const UnitTable japanese = BuildTable(kJapaneseWords, "走");
  static const UnitTable letters = BuildTable(kLetterWords, nullptr);
  if (language == 0) return korean;
  if (language == 2 || language == 3) return japanese;
  return letters;
}

std::string ChangeNumber(std::string_view numberToChange, int language) {
  std::string_view digits = numberToChange;
  bool negative = !digits.empty() && digits.front() == '-';
  if (negative) digits.remove_prefix(1);
  if (!IsDigits(digits)) return std::string(numberToChange);
  digits = WithoutLeadingZeros(digits);
  negative = negative && digits != "0";

  // n counts the four-digit groups below the top one; past the last unit word
  // the top group simply grows, so no digit is dropped from the front.
  std::size_t n = std::min<std::size_t>((digits.size() - 1) / kGroupDigits, kUnitCount - 1);
  std::string_view top = digits.substr(0, digits.size() - n * kGroupDigits);
  std::string_view second = n == 0 ? std::string_view() : WithoutLeadingZeros(digits.substr(top.size(), kGroupDigits));
  bool showSecond = n > 0 && second != "0";
  const UnitTable& unit = UnitTableFor(language);

  // Sized exactly and written in place: short results stay in the string's own storage.
  std::size_t length = negative + GroupedLength(top.size());
  if (n > 0) length += unit[n].size();
  if (showSecond) length += 1 + GroupedLength(second.size()) + unit[n - 1].size();
  std::string out(length, '\0');
  char* end = out.data();
  if (negative) *end++ = '-';
  end = WriteGrouped(end, top);
  if (n == 0) return out;
  end = std::copy(unit[n].begin(), unit[n].end(), end);
  if (showSecond) {
    *end++ = ' ';
    end = WriteGrouped(end, second);
    std::copy(unit[n - 1].begin(), unit[n - 1].end(), end);
  }
  return out;
}

}  // namespace ui
