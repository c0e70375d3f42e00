/*
 * Turns a ranked sample into the rows of the exceedance chart. One template serves the three
 * sample types, and the public overloads only forward to it. It reads flows through SlotOf and
 * does no sorting, so the caller has to rank the sample first.
 */
#include "tables/exceedance_table.h"

#include "analysis/exact.h"
#include "analysis/ranking.h"

namespace drainedf {
namespace {

template <typename Sample>
ExceedanceTable Build(const Sample& sortedSample, std::int32_t n) {
  ExceedanceTable t;
  t.n = n;
  const double half = Int(static_cast<double>(n) / 2.0);
  t.lastPosition = static_cast<std::int32_t>(half) + 1;
  // The step is 1 up to n = 31999 and already 2 at 32000, where the quotient is exactly 1.
  t.step = static_cast<std::int32_t>(Int(static_cast<double>(n) / 32000.0) + 1);
  // Derived from all n records, not from the rows built below: n = 10 gives 10 here, while rows
  // gets 6.
  t.rowCount = RoundHalfEvenToInt16(static_cast<double>(n) / t.step);
  const double denominator = 2.0 * n + 1.0;
  t.rows.reserve(static_cast<std::size_t>(half / t.step) + 1);
  for (std::int64_t g = 1; g <= t.lastPosition; g += t.step) {
    t.rows.push_back(
        {SlotOf(sortedSample, g), RoundToSingle(static_cast<double>(g) * 200.0 / denominator)});
  }
  return t;
}

}  // namespace

ExceedanceTable BuildExceedanceTable(const std::vector<float>& sortedSample, std::int32_t n) {
  return Build(sortedSample, n);
}

ExceedanceTable BuildExceedanceTable(const RankedSample& sortedSample, std::int32_t n) {
  return Build(sortedSample, n);
}

ExceedanceTable BuildExceedanceTable(const RankedSampleWithOne& sortedSample, std::int32_t n) {
  return Build(sortedSample, n);
}

}  // namespace drainedf
