/*
 * Thins a snapshot's records in place and tells the month, year and water year of a record. Dated
 * records answer from their calendar day, others from their date; months stored by FindMonthsOnce
 * come first when the month ends match. The columns days and months run parallel to dates, and an
 * empty one means absent.
 */
#include "analysis/snapshot.h"

#include <algorithm>
#include <limits>

#include "analysis/analysis_options.h"
#include "analysis/calendar.h"
#include "analysis/month.h"

namespace drainedf {

std::size_t KeepRecords(PlotSnapshot& file, const std::function<bool(std::size_t)>& keep) {
  const bool dated = !file.days.empty();
  // The shorter column sets the count; a tail without its partner is cut off by the resizing
  // below.
  const std::size_t records = std::min(file.dates.size(), file.flows.size());
  std::size_t kept = 0;
  const bool months = !file.months.empty();
  for (std::size_t i = 0; i < records; ++i) {
    // kept never exceeds i, so record i is still unmoved when keep looks at it.
    if (!keep(i)) continue;
    file.dates[kept] = file.dates[i];
    file.flows[kept] = file.flows[i];
    if (dated) file.days[kept] = file.days[i];
    if (months) file.months[kept] = file.months[i];
    ++kept;
  }
  file.dates.resize(kept);
  file.flows.resize(kept);
  file.dates.shrink_to_fit();
  file.flows.shrink_to_fit();
  if (dated) {
    file.days.resize(kept);
    file.days.shrink_to_fit();
  }
  if (months) {
    file.months.resize(kept);
    file.months.shrink_to_fit();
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
  // Stored with the months, so that a call with other month ends does not use them.
  file.monthsFoundWith = MonthEnd;
}

std::int32_t YearOfRecord(const PlotSnapshot& file, std::size_t i) {
  if (!file.days.empty()) return CivilOfDay(file.days[i]).year;
  return YearOfDate(file.dates[i]);
}

std::int32_t WaterYearOfRecord(const PlotSnapshot& file, std::size_t i, int yearStartMonth,
                               const MonthEndTable& MonthEnd) {
  const std::int32_t year = YearOfRecord(file, i);
  // The largest year is returned as it is, because year + 1 would overflow. With a start in April
  // (4), March 2021 gives 2021 and April 2021 gives 2022.
  if (yearStartMonth <= 1 || year == std::numeric_limits<std::int32_t>::max()) return year;
  return MonthOfRecord(file, i, MonthEnd) >= yearStartMonth ? year + 1 : year;
}

}  // namespace drainedf
