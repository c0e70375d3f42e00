/*
 * Builds the points of an exceedance curve from a sorted sample, up to the middle of n, taking
 * every step-th position when n is large.
 */
#include "charts/exceedance_table.h"

#include "analysis/exact.h"

namespace drainedf {

ExceedanceTable BuildExceedanceTable(const std::vector<float>& sortedSample,
                                     std::int32_t n) {
  ExceedanceTable t;
  t.n = n;
  const double half = Int(static_cast<double>(n) / 2.0);
  t.lastPosition = static_cast<std::int32_t>(half) + 1;
  t.step = static_cast<std::int32_t>(Int(static_cast<double>(n) / 32000.0) + 1);
  t.rowCount = RoundHalfEvenToInt16(static_cast<double>(n) / t.step);
  const double denominator = 2.0 * n + 1.0;
  const auto size = static_cast<std::int64_t>(sortedSample.size());
  t.rows.reserve(static_cast<std::size_t>(half / t.step) + 1);
  for (std::int64_t g = 1; g <= t.lastPosition; g += t.step) {
    // Positions count from 1, so element 0 of the sample is not read; a position past its end gets
    // flow 0. For n = 10, positions 1 to 6 stand at 9.52 to 57.14 percent.
    const float flow = g < size ? sortedSample[static_cast<std::size_t>(g)] : 0.0f;
    t.rows.push_back({flow, RoundToSingle(static_cast<double>(g) * 200.0 /
                                          denominator)});
  }
  return t;
}

}  // namespace drainedf
