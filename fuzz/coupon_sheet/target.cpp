// Coupon and recovery sheets (published spreadsheets read as tab-separated text): a sheet is
// either refused with a reason or gives an entry that keeps the rules a redeemed code relies on.
#include <string>

#include "FuzzCheck.h"
#include "ui/CouponSheet.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = fuzz::Text(data, size);
  const ui::CouponSheet coupon = ui::ParseCouponSheet(text);
  if (coupon.ok) {
    fuzz::Require(!coupon.code.empty(), "an empty coupon code was taken");
    fuzz::Require(coupon.code.size() <= ui::kMaxCouponCodeBytes, "a coupon code longer than the box");
    fuzz::Require(coupon.number >= 0, "a coupon that takes gems away");
    fuzz::Require(coupon.code.find('\t') == std::string::npos, "a code with a tab in it");
  } else {
    fuzz::Require(!coupon.fault.empty(), "a refused coupon sheet gives no reason");
  }
  const ui::CouponSheet recover = ui::ParseRecoverSheet(text);
  if (!recover.ok) fuzz::Require(!recover.fault.empty(), "a refused recovery sheet gives no reason");
  // A cell that parses prints back as the same number.
  int value = 0;
  const std::string_view cell = text.substr(0, text.find('\t'));
  if (ui::ParseSheetInt(cell, value)) {
    int again = 0;
    fuzz::Require(ui::ParseSheetInt(std::to_string(value), again) && again == value, "a number that does not read back");
  }
  return 0;
}
