// The calendar month of a record's date number.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>

#include "analysis/analysis_state.h"
#include "analysis/exact.h"

namespace drainedf {

// The months' names, January first.
inline constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

// The month, 1 (January) to 12, of a date given as year plus fraction. The
// day number is the fraction times the days of the year (366 in every year
// divisible by 4), formed in single precision and rounded halves to even. A
// year beyond the signed 32-bit range holds no fraction and gives January.
std::int16_t FindMonth(float ddate, const MonthEndTable& MonthEnd = kMonthEnd);

// The year and the day number of a date as FindMonth forms them: Y = Int of
// the date, D = 365 + leap (leap in every year divisible by 4), the product
// (date - Y) x D in single precision, and d, that product rounded halves to
// even. A year beyond the signed 32-bit range has no day number.
struct DayNumber {
  bool valid = false;
  std::int32_t year = 0;
  int leap = 0;
  float product = 0.0f;
  std::int16_t d = 0;
};
inline DayNumber DayNumberOfDate(float ddate) {
  DayNumber n;
  const float Y = RoundToSingle(Int(ddate));
  if (!(Y >= -2147483648.0f && Y < 2147483648.0f)) return n;
  n.valid = true;
  n.year = static_cast<std::int32_t>(Y);
  n.leap = n.year % 4 == 0 ? 1 : 0;
  const int D = 365 + n.leap;
  const float fraction = RoundToSingle(static_cast<double>(ddate) - Y);
  n.product = RoundToSingle(static_cast<double>(fraction) * D);
  n.d = RoundHalfEvenToInt16(n.product);
  return n;
}

// The month of day number d in a year with leap = 1 or a common one.
std::int16_t MonthOfDay(std::int16_t d, int leap, const MonthEndTable& MonthEnd = kMonthEnd);

// FindMonth for many dates: the month of every day number is looked up in
// a table made once from the month ends.
class MonthFinder {
 public:
  explicit MonthFinder(const MonthEndTable& MonthEnd = kMonthEnd);
  std::int16_t operator()(float ddate) const {
    const DayNumber n = DayNumberOfDate(ddate);
    if (!n.valid) return 1;
    return months_[n.leap][static_cast<std::size_t>(std::clamp<int>(n.d, 0, kLastDay))];
  }

 private:
  static constexpr int kLastDay = 366;
  std::array<std::array<std::int16_t, kLastDay + 1>, 2> months_{};
};

}  // namespace drainedf
