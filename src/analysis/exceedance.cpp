#include "analysis/exceedance.h"

#include "analysis/exact.h"
#include "analysis/ranking.h"

namespace drainedf {

std::vector<float> BuildFlowSample(const std::vector<float>& flowsInInches,
                                   std::int32_t Ik) {
  std::vector<float> sample = MakeSample(flowsInInches, std::int64_t{Ik} - 1);
  // The sample spans slots 0 to Ik + 1 whatever it holds.
  sample.resize(static_cast<std::size_t>(std::max<std::int64_t>(Ik, 0)) + 2,
                0.0f);
  shelsort(sample, std::int64_t{Ik} - 1);
  return sample;
}

float FlowAtProbability(const std::vector<float>& flowSample,
                        std::int32_t lineCount, float p) {
  return QuantilePick(flowSample, lineCount, p);
}

float ProbabilityOfFlow(const std::vector<float>& flowSample,
                        std::int32_t lineCount, float q) {
  std::int64_t i = 1;
  const auto size = static_cast<std::int64_t>(flowSample.size());
  while (i < lineCount && i < size &&
         flowSample[static_cast<std::size_t>(i)] > q)
    ++i;
  const float r = RoundToSingle(static_cast<double>(i) / lineCount);
  return RoundToSingle(Int(static_cast<double>(r) * 1000.0 + 0.5) / 10.0);
}

}  // namespace drainedf
