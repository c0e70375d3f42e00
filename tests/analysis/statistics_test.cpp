/*
 * Checks the summary of a flow record: the number of days with flow, their maximum and median, and
 * the mean total for a year. The count passed in is one more than the number of records read, so
 * the last record of a full file is left out. Flows are in inches, and the year count is passed
 * separately.
 */
#include "analysis/statistics.h"

#include <gtest/gtest.h>

#include "analysis/exact.h"
#include "analysis/plot_file.h"

namespace drainedf {
namespace {

std::vector<float> Inches(std::initializer_list<float> centimetres) {
  std::vector<float> out;
  for (float cm : centimetres) out.push_back(CentimetresToInches(cm));
  return out;
}

TEST(SummariseFlowDays, SixLineFileNeverReadsItsLastRecord) {
  const auto flows = Inches({2.54f, 0.0f, 5.08f, 0.0f, 7.62f, 25.4f});
  // The sixth record, 25.4 cm or 10 inches, would make the maximum 10 if it were read.
  const SummaryStatistics s = SummariseFlowDays(flows, 6, YearCountOf(6));
  EXPECT_EQ(s.flowDays, 3);
  EXPECT_EQ(s.maximum, 3.0f);
  EXPECT_EQ(s.median, 2.0f);  // slot 2 of 3, 2, 1
  // 6 inches over the single-precision value of 6 / 365.25.
  EXPECT_EQ(s.meanAnnual, RoundToSingle(6.0 / static_cast<double>(YearCountOf(6))));
  EXPECT_EQ(RoundForDisplay2(s.meanAnnual), 365.25);
}

TEST(SummariseFlowDays, TakesTheMeanOfTheMiddlePairForAnEvenCount) {
  // The four flows read are 4, 3, 2 and 1 inches, so the median is the mean of 3 and 2.
  const auto flows = Inches({10.16f, 7.62f, 5.08f, 2.54f, 0.0f});
  const SummaryStatistics s = SummariseFlowDays(flows, 5, YearCountOf(5));
  EXPECT_EQ(s.flowDays, 4);
  EXPECT_EQ(s.median, 2.5f);
}

TEST(SummariseFlowDays, CountsOnlyFlowsAboveZero) {
  const auto flows = Inches({-2.54f, 0.0f, -0.0f, 2.54f, -7.62f, 0.0f});
  const SummaryStatistics s = SummariseFlowDays(flows, 6, YearCountOf(6));
  EXPECT_EQ(s.flowDays, 1);
  EXPECT_EQ(s.maximum, 1.0f);
  EXPECT_EQ(s.median, 1.0f);  // position 0.5: slot 1
  // The total is 1 as well: the negative flows are not taken off it.
  EXPECT_EQ(s.meanAnnual, RoundToSingle(1.0 / static_cast<double>(YearCountOf(6))));
}

TEST(SummariseFlowDays, AddsTheTotalInSinglePrecisionInFileOrder) {
  // 2^24 + 1 cannot be held in single precision: adding 1 to 2^24 is lost,
  // so the order of addition shows in the total.
  const std::vector<float> flows = {16777216.0f, 1.0f, 1.0f, 0.0f};
  // One year makes the mean equal the total. Adding the two ones first would give 16777218.
  const SummaryStatistics s = SummariseFlowDays(flows, 4, 1.0f);
  EXPECT_EQ(s.meanAnnual, 16777216.0f);
}

TEST(SummariseFlowDays, GivesZerosWithoutFlowDays) {
  const auto flows = Inches({0.0f, -1.0f, 0.0f});
  const SummaryStatistics s = SummariseFlowDays(flows, 3, YearCountOf(3));
  EXPECT_EQ(s.flowDays, 0);
  EXPECT_EQ(s.maximum, 0.0f);
  EXPECT_EQ(s.median, 0.0f);
  EXPECT_EQ(s.meanAnnual, 0.0f);
}

TEST(SummariseFlowDays, CountsMoreThan32767FlowDays) {
  // The 40000 flow days do not fit a signed 16-bit count.
  const std::vector<float> flows(40001, 0.5f);
  const SummaryStatistics s = SummariseFlowDays(flows, 40001, YearCountOf(40001));
  EXPECT_EQ(s.flowDays, 40000);
  EXPECT_EQ(s.median, 0.5f);
}

TEST(SummariseFlowDays, ReadsOnlyTheRecordsThatThereAre) {
  // Ik of 10 asks for 9 records; the 3 there are count, the rest are none.
  const auto flows = Inches({2.54f, 5.08f, 7.62f});
  const SummaryStatistics s = SummariseFlowDays(flows, 10, YearCountOf(10));
  EXPECT_EQ(s.flowDays, 3);
  EXPECT_EQ(s.median, 2.0f);
}

}  // namespace
}  // namespace drainedf
