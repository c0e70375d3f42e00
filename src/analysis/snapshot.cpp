#include "analysis/snapshot.h"

#include <algorithm>
#include <limits>

#include "analysis/analysis_options.h"
#include "analysis/calendar.h"
#include "analysis/month.h"

namespace drainedf {

std::size_t KeepRecords(PlotSnapshot& s, const std::function<bool(std::size_t)>& keep) {
  const bool dated = !s.days.empty();
  const std::size_t records = std::min(s.dates.size(), s.flows.size());
  std::size_t kept = 0;
  const bool months = !s.months.empty();
  for (std::size_t i = 0; i < records; ++i) {
    if (!keep(i)) continue;
    s.dates[kept] = s.dates[i];
    s.flows[kept] = s.flows[i];
    if (dated) s.days[kept] = s.days[i];
    if (months) s.months[kept] = s.months[i];
    ++kept;
  }
  s.dates.resize(kept);
  s.flows.resize(kept);
  s.dates.shrink_to_fit();
  s.flows.shrink_to_fit();
  if (dated) {
    s.days.resize(kept);
    s.days.shrink_to_fit();
  }
  if (months) {
    s.months.resize(kept);
    s.months.shrink_to_fit();
  }
  return kept;
}

std::int16_t MonthOfRecord(const PlotSnapshot& file, std::size_t i, const MonthEndTable& MonthEnd) {
  if (HasMonthsFoundWith(file, MonthEnd)) return file.months[i];
  if (!file.days.empty()) return static_cast<std::int16_t>(CivilOfDay(file.days[i]).month);
  return FindMonth(file.dates[i], MonthEnd);
}

void FindMonthsOnce(PlotSnapshot& file, const MonthEndTable& MonthEnd) {
  std::vector<std::uint8_t> months(file.dates.size());
  if (!file.days.empty()) {
    for (std::size_t i = 0; i < months.size(); ++i)
      months[i] = static_cast<std::uint8_t>(CivilOfDay(file.days[i]).month);
  } else {
    const MonthFinder monthOf(MonthEnd);
    for (std::size_t i = 0; i < months.size(); ++i)
      months[i] = static_cast<std::uint8_t>(monthOf(file.dates[i]));
  }
  file.months = std::move(months);
  file.monthsFoundWith = MonthEnd;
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
