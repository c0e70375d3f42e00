// The calendar month of a record's date number.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

#include "analysis/analysis_state.h"
#include "analysis/exact.h"

namespace drainedf {

// The months' names, January first.
inline constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

// The day number of a date given as year plus fraction, and whether its
// year is a leap year (divisible by 4): the fraction times the days of the
// year, formed in single precision and rounded halves to even. Nothing for
// a year beyond the signed 32-bit range, which holds no fraction.
struct DayOfYear {
  std::int16_t d = 0;  // 0 to 365 + leap
  int leap = 0;        // 1 in a leap year
};
inline std::optional<DayOfYear> DayOfDate(float ddate) {
  const float Y = RoundToSingle(Int(ddate));
  if (!(Y >= -2147483648.0f && Y < 2147483648.0f)) return std::nullopt;
  const auto year = static_cast<std::int32_t>(Y);
  const int leap = year % 4 == 0 ? 1 : 0;
  const int D = 365 + leap;
  const float fraction = RoundToSingle(static_cast<double>(ddate) - Y);
  const float days = RoundToSingle(static_cast<double>(fraction) * D);
  return DayOfYear{RoundHalfEvenToInt16(days), leap};
}

// The month, 1 (January) to 12, of a date given as year plus fraction: the
// month of its day number (DayOfDate); January for a year beyond the signed
// 32-bit range.
std::int16_t FindMonth(float ddate, const MonthEndTable& MonthEnd = kMonthEnd);

// The month of day number d in a year with leap = 1 or a common one.
std::int16_t MonthOfDay(std::int16_t d, int leap, const MonthEndTable& MonthEnd = kMonthEnd);

// FindMonth for many dates: the month of every day number is looked up in
// a table made once from the month ends.
class MonthFinder {
 public:
  explicit MonthFinder(const MonthEndTable& MonthEnd = kMonthEnd);
  std::int16_t operator()(float ddate) const {
    const std::optional<DayOfYear> day = DayOfDate(ddate);
    if (!day) return 1;
    return months_[day->leap][static_cast<std::size_t>(std::clamp<int>(day->d, 0, kLastDay))];
  }

 private:
  static constexpr int kLastDay = 366;
  std::array<std::array<std::int16_t, kLastDay + 1>, 2> months_{};
};

}  // namespace drainedf
