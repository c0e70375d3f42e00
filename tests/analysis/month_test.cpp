/*
 * Checks the lookup of a month from a decimal-year date against a table of day spans written out
 * by hand. MonthOfDay is tested on day numbers directly, FindMonth on dates whose year fraction
 * times the year's length rounds to such a number; ExpectedMonth is the reference for both.
 * MonthFinder is then held to FindMonth itself, over edge dates, random floats and a changed month
 * table.
 */
#include "analysis/month.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>

#include "analysis/exact.h"

namespace drainedf {
namespace {

// The months by day number, as [first day, last day] per month.
struct MonthSpan {
  // Both ends are included. Rounding lets a day number reach the year's full length, so January
  // holds 32 numbers, 0 to 31, and a common year runs to 365.
  int month, commonFirst, commonLast, leapFirst, leapLast;
};
const MonthSpan kSpans[] = {
    {1, 0, 31, 0, 31},        {2, 32, 59, 32, 60},      {3, 60, 90, 61, 91},
    {4, 91, 120, 92, 121},    {5, 121, 151, 122, 152},  {6, 152, 181, 153, 182},
    {7, 182, 212, 183, 213},  {8, 213, 243, 214, 244},  {9, 244, 273, 245, 274},
    {10, 274, 304, 275, 305}, {11, 305, 334, 306, 335}, {12, 335, 365, 336, 366},
};

// A day outside the table gives -1, which matches no month, so the comparison fails instead of
// passing by chance.
int ExpectedMonth(int d, bool leap) {
  for (const auto& s : kSpans) {
    const int first = leap ? s.leapFirst : s.commonFirst;
    const int last = leap ? s.leapLast : s.commonLast;
    if (d >= first && d <= last) return s.month;
  }
  return -1;
}

TEST(MonthOfDay, FollowsBothColumnsOfTheMonthTable) {
  for (int leap = 0; leap <= 1; ++leap)
    for (int d = 0; d <= 365 + leap; ++d)
      EXPECT_EQ(MonthOfDay(static_cast<std::int16_t>(d), leap), ExpectedMonth(d, leap == 1))
          << "d = " << d << ", leap = " << leap;
  EXPECT_EQ(MonthOfDay(60, 0), 3);
  EXPECT_EQ(MonthOfDay(60, 1), 2);
  EXPECT_EQ(MonthOfDay(335, 0), 12);
  EXPECT_EQ(MonthOfDay(335, 1), 11);
}

TEST(FindMonth, ClassifiesEveryDayOfACommonAndALeapYear) {
  for (int year : {1900, 1901, 1990, 1992, 2023}) {
    const bool leap = year % 4 == 0;  // 1900 too
    const int D = leap ? 366 : 365;
    for (int d = 0; d < D; ++d) {
      // Singles near 1990 lie 2^-13 apart, about 0.045 of a day, so the stored date is off by some
      // 0.02 of a day and still rounds back to d.
      const float ddate = RoundToSingle(year + static_cast<double>(d) / D);
      EXPECT_EQ(FindMonth(ddate), ExpectedMonth(d, leap)) << "year " << year << ", day " << d;
    }
  }
  EXPECT_EQ(FindMonth(1990.0f), 1);
}

// A date in year 0 (a leap year) whose single-precision day product is
// exactly `product`.
float DateWithProduct(float product) {
  // The quotient is itself rounded, so its product may miss the target. The loop then steps one
  // float at a time, up when the product is too small and down otherwise, until it matches
  // exactly.
  float d = RoundToSingle(product / 366.0);
  for (int i = 0; i < 1000; ++i) {
    if (RoundToSingle(static_cast<double>(d) * 366) == product) return d;
    d = std::nextafter(d, RoundToSingle(static_cast<double>(d) * 366) < product ? 1.0f : 0.0f);
  }
  ADD_FAILURE() << "no date for " << product;
  return 0.0f;
}

TEST(FindMonth, RoundsHalfwayDayNumbersToEven) {
  EXPECT_EQ(FindMonth(DateWithProduct(31.5f)), 2);     // 32
  EXPECT_EQ(FindMonth(DateWithProduct(30.5f)), 1);     // 30
  EXPECT_EQ(FindMonth(DateWithProduct(32.5f)), 2);     // 32
  EXPECT_EQ(FindMonth(RoundToSingle(31.4 / 366)), 1);  // 31
}

TEST(FindMonth, GivesAMonthForEveryDate) {
  for (float ddate : {-1.5f, -0.25f, 0.0f, 1e7f, 3e9f, -3e9f, 1e30f, -1e30f, 2147483520.0f,
                      -2147483648.0f, 1e-40f, 0.99999994f}) {
    const int m = FindMonth(ddate);
    EXPECT_GE(m, 1) << ddate;
    EXPECT_LE(m, 12) << ddate;
  }
  // Beyond the 32-bit years a date holds no fraction: January.
  EXPECT_EQ(FindMonth(3e9f), 1);
  EXPECT_EQ(FindMonth(-1e30f), 1);
  // Negative years: -0.25 is three quarters into year -1 (not a leap year).
  EXPECT_EQ(FindMonth(-0.25f), ExpectedMonth(274, false));
}

TEST(MonthFinder, GivesFindMonthOfEveryDate) {
  const MonthFinder finder;
  std::vector<float> dates = {-1.5f,          -0.25f,        0.0f,        -0.0f,
                              1e7f,           3e9f,          -3e9f,       1e30f,
                              -1e30f,         1e-40f,        0.99999994f, 2147483520.0f,
                              -2147483648.0f, std::nanf(""), INFINITY,    -INFINITY};
  // Dividing by 366 whatever the year makes d = 366 land on the start of the next year.
  for (int year : {1900, 1901, 1990, 1992, 2023})
    for (int d = 0; d <= 366; ++d) dates.push_back(RoundToSingle(year + d / 366.0));
  std::mt19937 random(11);
  std::uniform_real_distribution<float> nearby(-3000.0f, 3000.0f);
  for (int i = 0; i < 200000; ++i) {
    dates.push_back(nearby(random));
    const std::uint32_t bits = random();
    float any;
    std::memcpy(&any, &bits, sizeof any);
    dates.push_back(any);
  }
  for (const float ddate : dates) ASSERT_EQ(finder(ddate), FindMonth(ddate)) << ddate;

  // Month ends of another table are those it looks up.
  MonthEndTable shifted = kMonthEnd;
  for (int i = 1; i < 12; ++i) shifted[i] = static_cast<std::int16_t>(shifted[i] + 3);
  const MonthFinder other(shifted);
  for (int d = 0; d <= 365; ++d) {
    // The quarter day keeps the product clear of the halfway points, so the rounding of the date
    // cannot change the day.
    const float ddate = RoundToSingle(1991 + (d + 0.25) / 365.0);
    EXPECT_EQ(other(ddate), FindMonth(ddate, shifted)) << d;
  }
}

}  // namespace
}  // namespace drainedf
