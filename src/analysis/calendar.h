// Calendar days: the proleptic Gregorian calendar, days counted from
// 1970-01-01 (day 0). Dated records (a measured file) carry such days.
#pragma once

#include <cstdint>

namespace drainedf {

struct CivilDate {
  std::int32_t year = 1970;
  int month = 1;  // 1 to 12
  int day = 1;    // 1 to the days of the month
  bool operator==(const CivilDate&) const = default;
};

// Whether a year has 29 February (divisible by 4, but not by 100 unless by 400).
bool IsGregorianLeapYear(std::int32_t year);
// The days of a month of a year, 28 to 31.
int DaysInMonth(std::int32_t year, int month);
// The day number of a date; the date must be valid.
std::int32_t DayOfCivil(const CivilDate& date);
// The date of a day number.
CivilDate CivilOfDay(std::int32_t day);

}  // namespace drainedf
