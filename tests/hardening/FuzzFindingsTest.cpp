// What the fuzz targets found, kept so it stays mended.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

#include "record/DoubleText.h"

namespace {

// A finite amount at the top of the double range was written as text that read back as
// infinity.
TEST(FuzzFindings, TheLargestDoublesStayFiniteThroughTheirText) {
  for (double value : {DBL_MAX, -DBL_MAX, std::nextafter(DBL_MAX, 0.0), 1.797693134862315e308}) {
    const std::string text = record::FormatDoubleText(value);
    const auto back = record::ParseDoubleText(text);
    ASSERT_TRUE(back.has_value()) << text;
    EXPECT_TRUE(std::isfinite(*back)) << text;
    EXPECT_EQ(record::FormatDoubleText(*back), text);
  }
  EXPECT_EQ(record::FormatDoubleText(DBL_MAX), "1.79769313486231E+308");
  EXPECT_EQ(record::FormatDoubleText(1.7976931348623e308), "1.7976931348623E+308");
}

}  // namespace
