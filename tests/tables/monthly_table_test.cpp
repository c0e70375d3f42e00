/*
 * Checks how BuildMonthlyTable turns the texts of twelve monthly boxes and one annual box into
 * single-precision values with month labels. The annual value is repeated for each of the twelve
 * months, and a season blanks only the monthly values.
 */
#include "tables/monthly_table.h"

#include <gtest/gtest.h>

#include <cmath>

namespace drainedf {
namespace {

TEST(MonthlyTable, ReadsTheBoxesAsTypedText) {
  std::array<std::string, 12> boxes;
  boxes[0] = " 0.264";
  // The number ends at the first character that cannot belong to it, so the letters are dropped
  // and 1.5 stays.
  boxes[1] = "1.5abc";
  boxes[6] = "3";
  boxes[11] = "1e39";
  const MonthlyTable t = BuildMonthlyTable(boxes, " 0.125");
  EXPECT_EQ(t.labels[0], "Jan");
  EXPECT_EQ(t.labels[11], "Dec");
  EXPECT_EQ(t.monthly[0], 0.264f);
  EXPECT_EQ(t.monthly[1], 1.5f);
  EXPECT_EQ(t.monthly[2], 0.0f);  // an empty box
  EXPECT_EQ(t.monthly[6], 3.0f);
  EXPECT_TRUE(std::isinf(t.monthly[11]));  // beyond the single range
  for (float a : t.annual) EXPECT_EQ(a, 0.125f);
}

TEST(MonthlyTable, EmptyBoxesGiveZeros) {
  const MonthlyTable t = BuildMonthlyTable({}, "x");
  for (int m = 0; m < 12; ++m) {
    EXPECT_EQ(t.monthly[m], 0.0f);
    EXPECT_EQ(t.annual[m], 0.0f);
    EXPECT_EQ(t.labels[m], kMonthLabels[m]);
  }
}

TEST(MonthlyTable, AMonthOutsideTheSeasonHasNoBar) {
  std::array<std::string, 12> boxes;
  for (auto& box : boxes) box = " 2";
  const MonthlyTable t = BuildMonthlyTable(boxes, " 1", Season{11, 3});
  for (int m = 0; m < 12; ++m) {
    // Indexes count months from 0 and Season from 1: November to March wraps round the end of the
    // year and covers indexes 10, 11, 0, 1 and 2.
    const bool inSeason = m <= 2 || m >= 10;
    if (inSeason)
      EXPECT_EQ(t.monthly[m], 2.0f) << m;
    else
      EXPECT_TRUE(std::isnan(t.monthly[m])) << m;
    EXPECT_EQ(t.annual[m], 1.0f);
  }
}

}  // namespace
}  // namespace drainedf
