/*
 * Turns a record's intervals into chart marks, giving none without intervals and dropping each
 * whisker whose figure is no longer the command's own.
 */
#include "window/interval_marks_of.h"

#include <bit>
#include <cstdint>

#include "commands/interval_marks.h"

namespace drainedf {
namespace {

// The same number, bit for bit.
bool Same(float a, float b) {
  // Comparing bits lets a NaN match itself, which == would not, and tells 0 from -0.
  return std::bit_cast<std::uint32_t>(a) == std::bit_cast<std::uint32_t>(b);
}

}  // namespace

std::optional<CurveBand> BandOf(const std::optional<IntervalResult>& intervals) {
  if (!intervals || !intervals->HasIntervals()) return std::nullopt;
  return CurveBand{intervals->options.confidence, BandOf(*intervals)};
}

std::optional<BarWhiskers> WhiskersOf(const std::optional<IntervalResult>& intervals,
                                      const MonthlyTable& shown, const MonthlyTable& ofCommand) {
  if (!intervals || !intervals->HasIntervals()) return std::nullopt;
  BarWhiskers w{intervals->options.confidence, WhiskersOf(*intervals)};
  // Each month is judged alone, so changing one figure leaves the other whiskers standing.
  for (std::size_t m = 0; m < 12; ++m)
    if (!Same(shown.monthly[m], ofCommand.monthly[m])) w.whiskers.months[m].reset();
  if (!Same(shown.annual[0], ofCommand.annual[0])) w.whiskers.annual.reset();
  return w;
}

}  // namespace drainedf
