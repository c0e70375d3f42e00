// The exceedance sample of all daily flows and its two lookups.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/ranked_sample.h"

namespace drainedf {

// FlowSample: slots 0 to Ik + 1; slots 1 to Ik - 1 hold the flows of the
// first Ik - 1 records, sorted largest first (records missing from the file
// count as 0); every other slot holds 0. Sorted on up to `threads` threads
// (0: the usable cores).
RankedSample BuildFlowSample(const std::vector<float>& flows, std::int32_t Ik,
                             unsigned threads = 1);

// Flow from probability: the flow at fraction p of LineCount days.
float FlowAtProbability(const RankedSample& flowSample, std::int32_t lineCount, float p);

// Probability from flow: the POE in percent, to one decimal, of flow q.
// The search for the first flow not above q stops at slot LineCount.
float ProbabilityOfFlow(const RankedSample& flowSample, std::int32_t lineCount, float q);
// The same POE from the first slot not above q.
float ProbabilityOfSlot(std::int64_t slot, std::int32_t lineCount);

// The flow put in place of a typed flow of exactly 0.
inline constexpr float kDefaultLookupFlow = 0.125f;
// The same flow in millimetres per day, 0.125 x 25.4.
inline constexpr float kDefaultLookupFlowMillimetres = 3.175f;

}  // namespace drainedf
