/*
 * Summarises the flow days among the first Ik - 1 records. The total follows file order, while the
 * maximum and the median come from the ranked sample; the shorter overload builds that sample and
 * hands over to the other.
 */
#include "analysis/statistics.h"

#include <algorithm>
#include <limits>

#include "analysis/exact.h"
#include "analysis/exceedance.h"
#include "analysis/ranking.h"

namespace drainedf {

float AddFlowDays(float total, std::span<const float> flows) {
  // Rounded to single after each addition, so another order of the flows can give another total.
  for (const float flow : flows)
    if (flow > 0.0f) total = RoundToSingle(static_cast<double>(total) + flow);
  return total;
}

float MeanAnnualFlow(float total, float yearCount) {
  return RoundToSingle(static_cast<double>(total) / yearCount);
}

SummaryStatistics SummariseFlowDays(const std::vector<float>& flows, std::int64_t Ik,
                                    float yearCount) {
  const auto count = static_cast<std::int32_t>(
      std::clamp<std::int64_t>(Ik, 0, std::numeric_limits<std::int32_t>::max()));
  return SummariseFlowDays(flows, BuildFlowSample(flows, count), Ik, yearCount);
}

SummaryStatistics SummariseFlowDays(const std::vector<float>& flows, const RankedSample& flowSample,
                                    std::int64_t Ik, float yearCount) {
  // Ik stands one past the last record read: Ik = 4 reads three, 0 or 1 none. The upper limit
  // keeps first() within flows.
  const std::int64_t read =
      std::clamp<std::int64_t>(Ik - 1, 0, static_cast<std::int64_t>(flows.size()));
  SummaryStatistics s;
  s.total = AddFlowDays(0.0f, std::span<const float>(flows).first(static_cast<std::size_t>(read)));
  s.meanAnnual = MeanAnnualFlow(s.total, yearCount);
  // The flow days ranked: slots 1 to their count, slot 0 and the slots past
  // them 0.
  const RankedSample flowDays = flowSample.Positives();
  s.flowDays = static_cast<std::int32_t>(flowDays.Count());
  // Without a flow day, slot 1 holds 0 and so does the maximum.
  s.maximum = flowDays[1];
  s.median = QuantilePick(flowDays, s.flowDays, 0.5f);
  return s;
}

}  // namespace drainedf
