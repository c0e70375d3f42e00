#include "analysis/month.h"

namespace drainedf {

std::int16_t FindMonth(float ddate, const MonthEndTable& MonthEnd) {
  const DayNumber n = DayNumberOfDate(ddate);
  if (!n.valid) return 1;
  return MonthOfDay(n.d, n.leap, MonthEnd);
}

MonthFinder::MonthFinder(const MonthEndTable& MonthEnd) {
  for (int leap = 0; leap <= 1; ++leap)
    for (int d = 0; d <= kLastDay; ++d)
      months_[leap][d] = MonthOfDay(static_cast<std::int16_t>(d), leap, MonthEnd);
}

std::int16_t MonthOfDay(std::int16_t d, int leap, const MonthEndTable& MonthEnd) {
  // The year's month ends: in a leap year February to November end a day later.
  std::int16_t E[12];
  E[0] = 0;
  E[1] = MonthEnd[1];
  for (int i = 2; i <= 11; ++i) E[i] = static_cast<std::int16_t>(MonthEnd[i] + leap);

  if (d <= E[1]) return 1;
  if (d > E[11]) return 12;
  for (std::int16_t i = 2; i <= 11; ++i)
    if (E[i - 1] < d && d <= E[i]) return i;
  return 12;
}

}  // namespace drainedf
