// Summary statistics of the flow days: the first pass of NonParametric.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "analysis/ranked_sample.h"

namespace drainedf {

struct SummaryStatistics {
  std::int32_t flowDays = 0;  // records with a flow above 0
  float maximum = 0.0f;       // largest flow-day flow, inches
  float median = 0.0f;        // middle flow-day flow, inches
  float total = 0.0f;         // flow-day total, inches
  float meanAnnual = 0.0f;    // flow-day total / YearCount, inches
};

// The flow-day total so far with the flows that follow added, in their order,
// those above 0 alone, in single precision.
float AddFlowDays(float total, std::span<const float> flows);
// The flow-day total over yearCount, in single precision.
float MeanAnnualFlow(float total, float yearCount);

// Over the first Ik - 1 records (flows in inches, file order): the flow days,
// their total added in file order in single precision, the largest and the
// median (QuantilePick at 0.5), and the total over yearCount.
SummaryStatistics SummariseFlowDays(const std::vector<float>& flows, std::int64_t Ik,
                                    float yearCount);

// The same from the flow sample of those records (BuildFlowSample with the
// same Ik): its positive values are the flow days, ranked.
SummaryStatistics SummariseFlowDays(const std::vector<float>& flows, const RankedSample& flowSample,
                                    std::int64_t Ik, float yearCount);

}  // namespace drainedf
