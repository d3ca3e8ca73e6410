#pragma once
#include <array>
#include <string>
#include <string_view>

namespace ui {

constexpr int kUnitCount = 53;
using UnitTable = std::array<std::string, kUnitCount>;

// The unit words for a `Language` value: entry k names the group of 10^(4k).
// 0 takes the Korean table, 2 and 3 the Japanese/Chinese one, every other value letters.
const UnitTable& UnitTableFor(int language);

// The short form of an amount printed as "{0:#0}": at most the two highest
// four-digit groups with their unit words ("123456789" -> "1억 2,345만" in Korean,
// "1B 2,345A" in letters); below 10000 the plain number with commas.
// Beyond the last unit (213 digits or more) the top group keeps unit entry 52
// and shows all its leading digits. A leading minus prints before the short form
// of the magnitude. Text that is not digits ("NaN", "Infinity", "") comes back
// unchanged, so a broken amount stays visible.
std::string ChangeNumber(std::string_view numberToChange, int language);

}  // namespace ui
