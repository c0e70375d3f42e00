/*
 * Converts dates to day numbers and back by integer arithmetic alone, and gives leap years and
 * month lengths.
 */
#include "analysis/calendar.h"

namespace drainedf {

// Days from civil and back after H. Hinnant's algorithms: eras of 400 years
// of 146097 days each, years counted from March so that 29 February ends one.

bool IsGregorianLeapYear(std::int32_t year) {
  return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DaysInMonth(std::int32_t year, int month) {
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // The month indexes the table unchecked, so it must be 1 to 12.
  return month == 2 && IsGregorianLeapYear(year) ? 29 : kDays[month - 1];
}

std::int32_t DayOfCivil(const CivilDate& date) {
  const std::int64_t y = static_cast<std::int64_t>(date.year) - (date.month <= 2 ? 1 : 0);
  // Division truncates towards zero; the shift by 399 makes it round down, so year -1 falls in era
  // -1 with yoe 399.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t mp = (date.month + 9) % 12;  // March is 0
  // The days of the months before, from March: April (mp 1) gives 155 / 5 = 31.
  const std::int64_t doy = (153 * mp + 2) / 5 + date.day - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return static_cast<std::int32_t>(era * 146097 + doe - 719468);
}

CivilDate CivilOfDay(std::int32_t day) {
  const std::int64_t z = static_cast<std::int64_t>(day) + 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  // Takes the leap days out before dividing: doe 1460, a 29 February, gives 1459 / 365 = 3, not
  // year 4.
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  CivilDate date;
  date.day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  date.month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  date.year = static_cast<std::int32_t>(yoe + era * 400 + (date.month <= 2 ? 1 : 0));
  return date;
}

}  // namespace drainedf
