#pragma once
#include <string>
#include <string_view>

namespace ui {

// The longest coupon code a sheet may publish: what the code box takes.
constexpr size_t kMaxCouponCodeBytes = 256;

// The one entry of a published coupon or recovery sheet. The sheet's whole text is cut
// at tabs only (never at line ends) and its first two pieces are the entry.
struct CouponSheet {
  bool ok = false;
  std::string fault;  // why the sheet was refused, for the log
  std::string code;   // coupon: the code, compared exactly
  int number = 0;     // coupon: gems granted; recovery: the grant value
  int userCode = 0;   // recovery: whose entry it is
};

// A coupon sheet: piece 0 a code (not empty, at most kMaxCouponCodeBytes), piece 1 the gems (an integer, not negative).
CouponSheet ParseCouponSheet(std::string_view text);
// A recovery sheet: piece 0 a user code and piece 1 a grant value, both integers.
CouponSheet ParseRecoverSheet(std::string_view text);

// An integer the way a sheet cell holds one: optional spaces around an optional sign and
// decimal digits, within 32 bits. False for anything else.
bool ParseSheetInt(std::string_view cell, int& value);

}  // namespace ui
