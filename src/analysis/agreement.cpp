/*
 * Pairs the flows of two records by calendar day and derives the agreement figures from the pairs.
 * Both records first pass through CalendarDaysOf, which gives one day or kNoCalendarDay per
 * record, so a plot file's dates and a dated record meet on the same scale. The measured side is
 * then sorted and reduced to one flow a day, so that each simulated record can find its partner by
 * binary search. The sums run over the pairs in two passes, since the spreads need the means of
 * the first.
 */
#include "analysis/agreement.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "analysis/calendar.h"
#include "analysis/month.h"

namespace drainedf {
namespace {

// The fraction is taken from the floor, so it lies from 0 up to 1 for negative products too. A
// product of 41.45 gives 0.45, which is 0.05 from a half and counts; 41.7 is 0.2 away and does
// not.
bool NearHalf(float product) {
  const double fraction = static_cast<double>(product) - std::floor(static_cast<double>(product));
  return std::fabs(fraction - 0.5) <= 0.1;
}

// The measured record's flows by calendar day, each day's first.
std::vector<std::pair<std::int32_t, float>> FlowsByDay(const PlotSnapshot& measured) {
  const std::vector<std::int32_t> days = CalendarDaysOf(measured);
  std::vector<std::pair<std::int32_t, float>> byDay;
  byDay.reserve(days.size());
  for (std::size_t i = 0; i < days.size(); ++i)
    if (days[i] != kNoCalendarDay) byDay.emplace_back(days[i], measured.flows[i]);
  // The sort must be stable: equal days stay in file order, so the unique step below keeps the
  // first of them.
  std::stable_sort(byDay.begin(), byDay.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  byDay.erase(std::unique(byDay.begin(), byDay.end(),
                          [](const auto& a, const auto& b) { return a.first == b.first; }),
              byDay.end());
  return byDay;
}

}  // namespace

std::vector<std::int32_t> CalendarDaysOf(const PlotSnapshot& record, std::int64_t* nearMidDay) {
  const std::size_t n = static_cast<std::size_t>(record.RecordCount());
  // This return leaves *nearMidDay untouched, so a caller must set it beforehand, as AgreementOf
  // does with 0.
  if (!record.days.empty())
    return std::vector<std::int32_t>(record.days.begin(), record.days.begin() + n);
  std::vector<DayNumber> numbers(n);
  // Whether each year's first record has the day number 0.
  std::unordered_map<std::int32_t, bool> fromZero;
  std::int64_t nearHalf = 0;
  for (std::size_t i = 0; i < n; ++i) {
    numbers[i] = DayNumberOfDate(record.dates[i]);
    if (!numbers[i].valid) continue;
    // try_emplace ignores a year already present, so only the year's first valid record decides.
    fromZero.try_emplace(numbers[i].year, numbers[i].d == 0);
    if (NearHalf(numbers[i].product)) ++nearHalf;
  }
  if (nearMidDay) *nearMidDay = nearHalf;
  std::vector<std::int32_t> days(n, kNoCalendarDay);
  for (std::size_t i = 0; i < n; ++i) {
    const DayNumber& dn = numbers[i];
    if (!dn.valid || dn.year < 1 || dn.year > 9999) continue;
    // In a year that starts from 0, d = 0 becomes day 1, and d = 365 becomes 366, which only a
    // leap year accepts.
    const int dayOfYear = dn.d + (fromZero[dn.year] ? 1 : 0);
    if (dayOfYear < 1 || dayOfYear > (IsGregorianLeapYear(dn.year) ? 366 : 365)) continue;
    days[i] = DayOfCivil({dn.year, 1, 1}) + dayOfYear - 1;
  }
  return days;
}

Agreement AgreementOf(const PlotSnapshot& record, const PlotSnapshot& measured,
                      double recordDesignFlow, double measuredDesignFlow) {
  Agreement a;
  a.annualDesignFlowDifference = recordDesignFlow - measuredDesignFlow;
  std::int64_t nearMidDay = 0;
  const std::vector<std::int32_t> days = CalendarDaysOf(record, &nearMidDay);
  const auto observed = FlowsByDay(measured);

  // The pairs, in the record's order.
  std::vector<double> s, o;
  std::vector<bool> paired(observed.size(), false);
  std::int64_t again = 0;
  for (std::size_t i = 0; i < days.size(); ++i) {
    if (days[i] == kNoCalendarDay) continue;
    const auto at = std::lower_bound(observed.begin(), observed.end(), days[i],
                                     [](const auto& p, std::int32_t d) { return p.first < d; });
    if (at == observed.end() || at->first != days[i]) continue;
    const auto k = static_cast<std::size_t>(at - observed.begin());
    // The flag belongs to the measured day, so a second record on it is counted for the note and
    // adds no pair.
    if (paired[k]) {
      ++again;
      continue;
    }
    paired[k] = true;
    s.push_back(record.flows[i]);
    o.push_back(at->second);
  }
  if (nearMidDay > 0)
    a.notes.push_back(std::to_string(nearMidDay)
                      + " of the record's dates lie near mid-day, on the edge between two day "
                        "numbers: such a day may be paired a day late.");
  if (again > 0)
    a.notes.push_back(std::to_string(again)
                      + " of the record's records fall on a day that an earlier record holds: "
                        "each day is paired with its first record only.");

  const std::size_t n = s.size();
  a.pairedDays = static_cast<std::int64_t>(n);
  // The notes and the design flow difference are already set; the three figures stay empty and no
  // mean divides by 0.
  if (n == 0) return a;
  double sumS = 0.0, sumO = 0.0, sumDifference = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    sumS += s[i];
    sumO += o[i];
    sumDifference += s[i] - o[i];
  }
  const double meanS = sumS / static_cast<double>(n);
  const double meanO = sumO / static_cast<double>(n);
  double squaredError = 0.0, spreadO = 0.0, spreadS = 0.0, covariance = 0.0;
  for (std::size_t i = 0; i < n; ++i) {
    squaredError += (s[i] - o[i]) * (s[i] - o[i]);
    spreadO += (o[i] - meanO) * (o[i] - meanO);
    spreadS += (s[i] - meanS) * (s[i] - meanS);
    covariance += (s[i] - meanS) * (o[i] - meanO);
  }
  // For s = 2, 4 and o = 1, 3, the squared error and both spreads are 2: NSE is 0, PBIAS 50, and
  // KGE 0.5, since only beta = 1.5 departs from 1.
  if (spreadO > 0.0) a.nse = 1.0 - squaredError / spreadO;
  if (sumO != 0.0) a.pbiasPercent = 100.0 * sumDifference / sumO;
  if (spreadO > 0.0 && spreadS > 0.0 && meanO != 0.0) {
    const double r = covariance / std::sqrt(spreadS * spreadO);
    const double ratio =
        std::sqrt(spreadS / static_cast<double>(n)) / std::sqrt(spreadO / static_cast<double>(n));
    const double beta = meanS / meanO;
    a.kge = 1.0
            - std::sqrt((r - 1.0) * (r - 1.0) + (ratio - 1.0) * (ratio - 1.0)
                        + (beta - 1.0) * (beta - 1.0));
  }
  return a;
}

}  // namespace drainedf
