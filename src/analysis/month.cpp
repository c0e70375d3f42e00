#include "analysis/month.h"

#include <cmath>

#include "analysis/exact.h"

namespace drainedf {

DayNumber DayNumberOfDate(float ddate) {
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

std::int16_t FindMonth(float ddate, const MonthEndTable& MonthEnd) {
  const DayNumber n = DayNumberOfDate(ddate);
  if (!n.valid) return 1;
  return MonthOfDay(n.d, n.leap, MonthEnd);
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
