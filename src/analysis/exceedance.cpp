/*
 * Sorts the daily flows into a ranked sample and looks it up both ways: a fraction leads to a
 * flow, and a flow leads through its slot to a percentage of lineCount.
 */
#include "analysis/exceedance.h"

#include "analysis/exact.h"
#include "analysis/ranking.h"

namespace drainedf {

RankedSample BuildFlowSample(const std::vector<float>& flows, std::int32_t Ik, unsigned threads) {
  return RankedSample(flows, std::int64_t{Ik} - 1, std::int64_t{Ik} + 2, threads);
}

float FlowAtProbability(const RankedSample& flowSample, std::int32_t lineCount, float p) {
  return QuantilePick(flowSample, lineCount, p);
}

float ProbabilityOfFlow(const RankedSample& flowSample, std::int32_t lineCount, float q) {
  return ProbabilityOfSlot(flowSample.FirstSlotNotAbove(q, lineCount), lineCount);
}

float ProbabilityOfSlot(std::int64_t slot, std::int32_t lineCount) {
  const float r = RoundToSingle(static_cast<double>(slot) / lineCount);
  // Slot 1 of 3 days has r near 0.33333, so Int(333.83) / 10 gives 33.3 percent.
  return RoundToSingle(Int(static_cast<double>(r) * 1000.0 + 0.5) / 10.0);
}

}  // namespace drainedf
