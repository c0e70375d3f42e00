#include "analysis/exceedance.h"

#include <gtest/gtest.h>

#include "analysis/exact.h"

namespace drainedf {
namespace {

// Flows of n - 1 records, n - i inches for record i, and the sample built
// from them for an entry count of n.
RankedSample DescendingSample(std::int32_t n) {
  std::vector<float> flows;
  for (std::int32_t i = 1; i < n; ++i) flows.push_back(static_cast<float>(n - i));
  return BuildFlowSample(flows, n);
}

TEST(BuildFlowSample, SortsAllButTheLastRecordAndClearsTheRest) {
  const std::vector<float> flows = {1, -2, 0, 5, 3, 99};
  const RankedSample sample = BuildFlowSample(flows, 6);
  EXPECT_EQ(sample.Slots(), (std::vector<float>{0, 5, 3, 1, 0, -2, 0, 0}));
}

TEST(FlowAtProbability, FollowsThePositionAgainstTheEntryCount) {
  const auto s3653 = DescendingSample(3653);
  const auto s3650 = DescendingSample(3650);
  // Position 365.3: slot 366.
  EXPECT_EQ(FlowAtProbability(s3653, 3653, RoundToSingle(10.0 / 100)), s3653[366]);
  // Position 365, whole: the mean of slots 365 and 366.
  EXPECT_EQ(FlowAtProbability(s3650, 3650, RoundToSingle(10.0 / 100)),
            (s3650[365] + s3650[366]) / 2);
  // 100 %: the slots past the last flow hold 0.
  EXPECT_EQ(FlowAtProbability(s3653, 3653, 1.0f), 0.0f);
  EXPECT_EQ(FlowAtProbability(s3653, 3653, 0.0f), s3653[1] / 2);
}

TEST(ProbabilityOfFlow, CountsTheFlowsStrictlyAbove) {
  // Sample of 9 flows for 10 entries: 5, 4, 4, 4, 3, 2, 1, 0, -1.
  const RankedSample sample = BuildFlowSample({-1, 0, 1, 2, 3, 4, 4, 4, 5}, 10);
  const struct {
    float q;
    float poe;
  } cases[] = {
      {9.0f, 10.0f},                                   // above every flow: i = 1
      {5.0f, 10.0f},                                   // equal to the largest: stops at slot 1
      {4.0f, 20.0f},                                   // stops at the first 4
      {3.5f, 50.0f},  {0.5f, 80.0f},   {0.0f, 80.0f},  // the first flow not above 0 is slot 8
      {-0.5f, 90.0f}, {-5.0f, 100.0f},                 // below every flow: stops at slot LineCount
  };
  for (const auto& c : cases) EXPECT_EQ(ProbabilityOfFlow(sample, 10, c.q), c.poe) << c.q;
}

TEST(ProbabilityOfFlow, RoundsToOneDecimal) {
  const auto s3653 = DescendingSample(3653);
  // 1 / 3653 is about 0.027 %, which shows as 0.
  EXPECT_EQ(ProbabilityOfFlow(s3653, 3653, 1e9f), 0.0f);
  // i = 366 of 3653: 10.0192 %, shown as 10.
  EXPECT_EQ(ProbabilityOfFlow(s3653, 3653, s3653[366]), 10.0f);
  // A positive flow below every flow, without zero flows: slot LineCount.
  const RankedSample positive = BuildFlowSample({3, 2, 1}, 4);
  EXPECT_EQ(ProbabilityOfFlow(positive, 4, 0.5f), 100.0f);
  // i = 1 of 3: 33.333 %: Int(333.33 + 0.5) / 10 = 33.3.
  EXPECT_EQ(ProbabilityOfFlow(BuildFlowSample({1, 2}, 3), 3, 5.0f), RoundToSingle(333.0 / 10.0));
}

}  // namespace
}  // namespace drainedf
