#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace record {

// The record's text form of a double: 15 significant digits, fixed for decimal
// exponents -5 < E < 15, otherwise d.dddE+XX. Always written with '.', whatever the
// machine's locale, so a record moves between machines unchanged.
std::string FormatDoubleText(double value);
// Reads the written form back. Also accepts a decimal comma (records written under a
// comma locale), surrounding white space, a leading sign, an exponent and the
// infinities. Empty when the text is not a number, "NaN" included: no amount of the game
// is ever NaN, so that text can only come from an edited record.
std::optional<double> ParseDoubleText(std::string_view text);

}  // namespace record
