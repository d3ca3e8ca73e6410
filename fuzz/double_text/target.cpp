// The record's text form of a double: whatever text reads as a number writes back to a
// text that reads as the same 15-digit value; and any double's text reads back within the
// 15 significant digits it keeps.
#include <cmath>
#include <cstring>
#include <string>

#include "FuzzCheck.h"
#include "record/DoubleText.h"

namespace {

void CheckStable(double value) {
  const std::string text = record::FormatDoubleText(value);
  const auto back = record::ParseDoubleText(text);
  fuzz::Require(back.has_value(), "a written double does not read back");
  fuzz::Require(record::FormatDoubleText(*back) == text, "a written double does not write back the same");
  if (std::isfinite(value) && value != 0.0) {
    fuzz::Require(std::fabs(*back - value) <= std::fabs(value) * 1e-14, "a written double lost more than 15 digits");
  } else {
    fuzz::Require(*back == value, "zero or an infinity changed on its way");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (const auto value = record::ParseDoubleText(fuzz::Text(data, size))) {
    fuzz::Require(!std::isnan(*value), "a text read as NaN");
    CheckStable(*value);
  }
  if (size >= sizeof(double)) {
    double raw;
    std::memcpy(&raw, data, sizeof raw);
    if (!std::isnan(raw)) CheckStable(raw);
  }
  return 0;
}
