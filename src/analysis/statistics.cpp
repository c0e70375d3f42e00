#include "analysis/statistics.h"

#include <algorithm>

#include "analysis/exact.h"
#include "analysis/ranking.h"

namespace drainedf {

SummaryStatistics SummariseFlowDays(const std::vector<float>& flowsInInches,
                                    std::int64_t Ik, float yearCount) {
  const std::int64_t read = std::clamp<std::int64_t>(
      Ik - 1, 0, static_cast<std::int64_t>(flowsInInches.size()));
  std::vector<float> sample(static_cast<std::size_t>(std::max<std::int64_t>(Ik, 0)) + 2,
                            0.0f);
  SummaryStatistics s;
  float total = 0.0f;
  for (std::int64_t r = 0; r < read; ++r) {
    const float flow = flowsInInches[static_cast<std::size_t>(r)];
    if (flow > 0.0f) {
      total = RoundToSingle(static_cast<double>(total) + flow);
      ++s.flowDays;
      sample[static_cast<std::size_t>(s.flowDays)] = flow;
    }
  }
  s.meanAnnual = RoundToSingle(static_cast<double>(total) / yearCount);
  shelsort(sample, s.flowDays);
  s.maximum = sample[1];
  s.median = QuantilePick(sample, s.flowDays, 0.5f);
  return s;
}

}  // namespace drainedf
