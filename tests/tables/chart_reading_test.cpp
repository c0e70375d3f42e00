#include "tables/chart_reading.h"

#include <gtest/gtest.h>

#include "analysis/exact.h"
#include "tables/axis_ticks.h"
#include "tables/ten_days.h"

namespace drainedf {
namespace {

TEST(NearestRowByPoe, TakesTheRowWhosePoeLiesNearest) {
  // POE of the six rows: 9.52, 19.05, 28.57, 38.10, 47.62, 57.14.
  const ExceedanceTable t = TenDays({10, 3, 2, 1, 0, 0, 0, 0, 0, 0});
  const double midway = (static_cast<double>(t.rows[0].poe) + t.rows[1].poe) / 2.0;
  const struct {
    double poe;
    std::size_t count;
    std::size_t row;
  } cases[] = {
      {0.0, 6, 0},  // below the first row
      {9.0, 6, 0},           {14.0, 6, 0}, {15.0, 6, 1},
      {midway, 6, 0},                                     // a tie goes to the smaller POE
      {t.rows[3].poe, 6, 3}, {56.0, 6, 5}, {99.0, 6, 5},  // beyond the last row
      {56.0, 4, 3},                                       // only the rows that the axis shows
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.poe);
    EXPECT_EQ(NearestRowByPoe(t.rows, c.count, c.poe), c.row);
  }
  EXPECT_EQ(NearestRowByPoe(t.rows, 0, 10.0), std::nullopt);
  EXPECT_EQ(NearestRowByPoe({}, 6, 10.0), std::nullopt);
}

TEST(DaysWithoutFlowOnCurve, CountsTheCurvesSpanFromItsFirstPointWithoutFlow) {
  // Rows at positions 1 to 6 of 10, e = 6.
  EXPECT_EQ(RowsWithFlow(TenDays({10, 3, 2, 1, 0, 0, 0, 0, 0, 0})), 4u);
  EXPECT_EQ(DaysWithoutFlowOnCurve(TenDays({10, 3, 2, 1, 0, 0, 0, 0, 0, 0})), 2);
  EXPECT_EQ(DaysWithoutFlowOnCurve(TenDays({10, 3, 2, 1, 1, 1, 0, 0, 0, 0})), 0);
  EXPECT_EQ(DaysWithoutFlowOnCurve(TenDays({0, 0, 0, 0, 0, 0, 0, 0, 0, -1})), 6);
  // A negative flow is a day without flow too.
  EXPECT_EQ(DaysWithoutFlowOnCurve(TenDays({3, 2, 1, 1, 1, -0.5f, -1, -1, -1, -1})), 1);

  // n = 64,000, step 3: rows at 1, 4, 7, ..., 31,999 (e = 32,001); flows at
  // positions 1 to 20,000. The first row without flow stands at 20,002.
  const std::int32_t n = 64000;
  std::vector<float> sorted(n + 2, 0.0f);
  for (std::int32_t g = 1; g <= 20000; ++g) sorted[g] = 1.0f;
  const ExceedanceTable t = BuildExceedanceTable(sorted, n);
  ASSERT_EQ(t.step, 3);
  EXPECT_EQ(RowsWithFlow(t), 6667u);
  EXPECT_EQ(DaysWithoutFlowOnCurve(t), 32001 - 20002 + 1);
}

TEST(ChartTexts, ShowTableValuesInTheBoxesNumberForm) {
  EXPECT_EQ(LogAxisNote(2217), "2217 days without flow are not shown on a logarithmic axis");
  EXPECT_EQ(LogAxisNote(1), "1 day without flow is not shown on a logarithmic axis");
  const ExceedanceTable t = TenDays({10, 3, 2, 1, 0, 0, 0, 0, 0, 0});
  EXPECT_EQ(CurveReadoutText(t.rows[1], "in/day"), "Flow 3 in/day, P.O.E. 19.04762 %");
  EXPECT_EQ(CurveReadoutText({CentimetresToInches(0.3175f), 9.5238f}, "in/day"),
            "Flow 0.125 in/day, P.O.E. 9.5238 %");
  EXPECT_EQ(BarReadoutText("Jul", "sample.plt", 0.217f, "in/day"), "Jul, sample.plt: 0.217 in/day");
  EXPECT_EQ(BarReadoutText("Jan", "", 0.0f, "in/day"), "Jan: 0 in/day");
  EXPECT_EQ(RecordName("/data/farm 3/sample.plt"), "sample.plt");
  EXPECT_EQ(RecordName("/data/bad\nname.plt"), "bad\\x0Aname.plt");
  EXPECT_EQ(DesignPointText({0.119, 10.0}, "in/day"),
            "Design point: flow 0.119 in/day, P.O.E. 10 %");
  EXPECT_EQ(DesignPointText({2.0, 33.3}, "in/day"), "Design point: flow 2 in/day, P.O.E. 33.3 %");
}

TEST(AxisTicks, StepsAreOneTwoOrFiveTimesAPowerOfTen) {
  const struct {
    double span;
    double step;
    int decimals;
  } cases[] = {
      {60.0, 10.0, 0}, {0.5, 0.1, 1},   {0.07, 0.02, 2}, {0.0031, 0.001, 3},
      {7.0, 2.0, 0},   {1e-6, 2e-7, 7}, {0.0, 1.0, 0},   {-3.0, 1.0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.span);
    EXPECT_EQ(NiceTickStep(c.span, 6), c.step);
    EXPECT_EQ(DecimalsOf(c.step), c.decimals);
  }
}

// The full view of a value axis: the span rounded up, then the step to the
// nearest 1, 2 or 5 times a power of ten, the ends out to whole steps.
TEST(AxisTicks, FullViewRangesOverRoundSteps) {
  const struct {
    double lo, hi;
    AxisRange range;
  } cases[] = {
      {0.0136986, 50.0103, {0.0, 60.0, 10.0, 7}},  // the sample's POEs
      {0.0, 0.408, {0.0, 0.5, 0.1, 6}},            // its flows
      {0.0, 0.217, {0.0, 3 * 0.1, 0.1, 4}},        // whole steps: 3 * 0.1, not 0.3
      {-1.0, 1.0, {-1.0, 1.0, 0.5, 5}},
      {3.0, 3.0, {3.0, 4.0, 0.25, 5}},  // an empty span
      {2.0, 1.0, {2.0, 3.0, 0.25, 5}},  // a reversed one
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hi);
    const AxisRange r = NiceAxisRange(c.lo, c.hi, 5);
    EXPECT_EQ(r.step, c.range.step);
    EXPECT_EQ(r.ticks, c.range.ticks);
    EXPECT_EQ(r.min, c.range.min);
    EXPECT_EQ(r.max, c.range.max);
  }
}

TEST(AxisTicks, LogAxisLabelsRoundFlowsAtEveryZoom) {
  using V = std::vector<double>;
  EXPECT_EQ(LogAxisTicks(1e-5, 1.0, 8), (V{1e-5, 1e-4, 1e-3, 0.01, 0.1, 1}));
  EXPECT_EQ(LogAxisTicks(1e-9, 1.0, 6), (V{1e-8, 1e-6, 1e-4, 0.01, 1}));  // every other power
  EXPECT_EQ(LogAxisTicks(1.0, 10.0, 8), (V{1, 2, 5, 10}));
  EXPECT_EQ(LogAxisTicks(0.15, 0.9, 8), (V{0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8, 0.9}));
  EXPECT_EQ(LogAxisTicks(0.101, 0.13, 8), (V{0.105, 0.11, 0.115, 0.12, 0.125, 0.13}));
  EXPECT_EQ(LogAxisTicks(0.0, 1.0, 8), V{});
}

}  // namespace
}  // namespace drainedf
