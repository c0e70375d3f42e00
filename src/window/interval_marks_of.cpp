#include "window/interval_marks_of.h"

#include <bit>
#include <cstdint>

namespace drainedf {
namespace {

FlowInterval FlowOf(const Interval& i) { return {i.lower, i.upper}; }

// The same number, bit for bit.
bool Same(float a, float b) {
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

std::optional<CurveBand> BandOf(const std::optional<IntervalResult>& intervals) {
  if (!intervals || !intervals->HasIntervals()) return std::nullopt;
  CurveBand band{intervals->options.confidence, {}};
  band.points.reserve(intervals->band.size());
  for (const IntervalResult::BandPoint& p : intervals->band)
    band.points.push_back({p.poe, p.flow.lower, p.flow.upper});
  return band;
}

std::optional<BarWhiskers> WhiskersOf(const std::optional<IntervalResult>& intervals,
                                      const MonthlyTable& shown, const MonthlyTable& ofCommand) {
  if (!intervals || !intervals->HasIntervals()) return std::nullopt;
  BarWhiskers w{intervals->options.confidence, {}};
  for (std::size_t m = 0; m < 12; ++m)
    if (intervals->monthly[m] && Same(shown.monthly[m], ofCommand.monthly[m]))
      w.whiskers.months[m] = FlowOf(*intervals->monthly[m]);
  if (intervals->lookup == LookupMode::ValueGivenPOE && intervals->annual
      && Same(shown.annual[0], ofCommand.annual[0]))
    w.whiskers.annual = FlowOf(*intervals->annual);
  return w;
}

}  // namespace drainedf
