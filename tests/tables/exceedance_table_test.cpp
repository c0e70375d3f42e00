/*
 * Checks BuildExceedanceTable on records whose flows are simply n down to 1, so that the flow in a
 * row tells which position it was taken from. The expected POEs come from a formula of the test's
 * own, rounded to single precision before they are compared for equality. The cases sit on both
 * sides of the lengths where the row step changes, and the shortest records are worked out by
 * hand.
 */
#include "tables/exceedance_table.h"

#include <gtest/gtest.h>

#include "analysis/exact.h"

namespace drainedf {
namespace {

// Slots 1 to n hold n, n - 1, ..., 1: slot g holds n + 1 - g.
std::vector<float> Ranked(std::int32_t n) {
  // The two extra slots are slot 0, which no rank fills, and slot n + 1 after the smallest flow;
  // both stay 0.
  std::vector<float> v(static_cast<std::size_t>(n) + 2, 0.0f);
  for (std::int32_t g = 1; g <= n; ++g) v[g] = static_cast<float>(n + 1 - g);
  return v;
}

// The POE of position g in per cent, 100 g / (n + 0.5) with both sides doubled: for g = 1 and n =
// 10 it is 200 / 21 = 9.5238.
float Poe(std::int64_t g, std::int32_t n) {
  return RoundToSingle(static_cast<double>(g) * 200.0 / (2.0 * n + 1.0));
}

TEST(ExceedanceTable, StepRowsAndPositionsAtTheLengthsThatChangeThem) {
  const struct {
    std::int32_t n;
    std::int32_t step;
    std::size_t points;
    std::int64_t lastPosition;
    std::int16_t rowCount;
  } cases[] = {
      {1, 1, 1, 1, 1},
      {2, 1, 2, 2, 2},
      {10, 1, 6, 6, 10},
      {7300, 1, 3651, 3651, 7300},
      {31999, 1, 16000, 16000, 31999},
      {32000, 2, 8001, 16001, 16000},
      {32001, 2, 8001, 16001, 16000},  // 16,000.5 goes to the even neighbour
      {63999, 2, 16000, 31999, 32000},
      {64000, 3, 10667, 31999, 21333},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    const ExceedanceTable t = BuildExceedanceTable(Ranked(c.n), c.n);
    EXPECT_EQ(t.step, c.step);
    EXPECT_EQ(t.rowCount, c.rowCount);
    ASSERT_EQ(t.rows.size(), c.points);
    // For n = 64,000 this is 1 + 10,666 * 3 = 31,999, where the flow is 64,001 - 31,999 = 32,002.
    const std::int64_t last = 1 + static_cast<std::int64_t>(c.points - 1) * c.step;
    EXPECT_EQ(last, c.lastPosition);
    EXPECT_EQ(t.rows.front().flow, static_cast<float>(c.n));
    EXPECT_EQ(t.rows.front().poe, Poe(1, c.n));
    EXPECT_EQ(t.rows.back().flow, static_cast<float>(c.n + 1 - last));
    EXPECT_EQ(t.rows.back().poe, Poe(last, c.n));
  }
}

TEST(ExceedanceTable, TenRecordsGiveSixPointsInRowOrder) {
  const ExceedanceTable t = BuildExceedanceTable(Ranked(10), 10);
  const float poes[] = {9.5238f, 19.0476f, 28.5714f, 38.0952f, 47.6190f, 57.1429f};
  ASSERT_EQ(t.rows.size(), 6u);
  for (std::size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(t.rows[i].flow, static_cast<float>(10 - i));
    EXPECT_EQ(t.rows[i].poe, Poe(static_cast<std::int64_t>(i) + 1, 10));
    EXPECT_NEAR(t.rows[i].poe, poes[i], 5e-5);
  }
}

TEST(ExceedanceTable, SmallRecordsAndTheirPoes) {
  const ExceedanceTable one = BuildExceedanceTable(Ranked(1), 1);
  EXPECT_EQ(one.rows[0].poe, RoundToSingle(200.0 / 3.0));
  const ExceedanceTable two = BuildExceedanceTable(Ranked(2), 2);
  EXPECT_EQ(two.rows[0].poe, 40.0f);
  EXPECT_EQ(two.rows[1].poe, 80.0f);
  // The ends are 200 / 14,601 and 3,651 * 200 / 14,601.
  const ExceedanceTable t7300 = BuildExceedanceTable(Ranked(7300), 7300);
  EXPECT_NEAR(t7300.rows.front().poe, 0.0137, 5e-5);
  EXPECT_NEAR(t7300.rows.back().poe, 50.0103, 5e-5);
}

}  // namespace
}  // namespace drainedf
