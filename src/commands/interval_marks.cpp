/*
 * Copies the bounds out of an IntervalResult into the plain structures the charts draw, leaving
 * unset what has no interval.
 */
#include "commands/interval_marks.h"

namespace drainedf {

std::vector<BandPoint> BandOf(const IntervalResult& intervals) {
  std::vector<BandPoint> band;
  band.reserve(intervals.band.size());
  for (const IntervalResult::BandPoint& b : intervals.band)
    band.push_back({b.poe, b.flow.lower, b.flow.upper});
  return band;
}

MonthlyWhiskers WhiskersOf(const IntervalResult& intervals) {
  MonthlyWhiskers w;
  for (std::size_t m = 0; m < 12; ++m)
    if (const auto& i = intervals.monthly[m]) w.months[m] = FlowInterval{i->lower, i->upper};
  // The whisker is drawn as a flow, so a percentage must not get into it.
  if (intervals.annual && intervals.lookup == LookupMode::ValueGivenPOE)
    w.annual = FlowInterval{intervals.annual->lower, intervals.annual->upper};
  return w;
}

}  // namespace drainedf
