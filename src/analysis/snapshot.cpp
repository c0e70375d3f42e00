#include "analysis/snapshot.h"

#include <limits>

#include "analysis/analysis_options.h"
#include "analysis/calendar.h"
#include "analysis/month.h"

namespace drainedf {

std::int16_t MonthOfRecord(const PlotSnapshot& file, std::size_t i, const MonthEndTable& MonthEnd) {
  if (!file.days.empty()) return static_cast<std::int16_t>(CivilOfDay(file.days[i]).month);
  return FindMonth(file.dates[i], MonthEnd);
}

std::int32_t YearOfRecord(const PlotSnapshot& file, std::size_t i) {
  if (!file.days.empty()) return CivilOfDay(file.days[i]).year;
  return YearOfDate(file.dates[i]);
}

std::int32_t WaterYearOfRecord(const PlotSnapshot& file, std::size_t i, int yearStartMonth,
                               const MonthEndTable& MonthEnd) {
  const std::int32_t year = YearOfRecord(file, i);
  if (yearStartMonth <= 1 || year == std::numeric_limits<std::int32_t>::max()) return year;
  return MonthOfRecord(file, i, MonthEnd) >= yearStartMonth ? year + 1 : year;
}

}  // namespace drainedf
