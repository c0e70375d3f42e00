// The return-period chart's table: the maxima ranked at their plotting
// positions with their years, the fitted lines across the axis, the levels
// asked for with their intervals, and the labelled return periods.
#include "tables/return_period_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "analysis/exact.h"
#include "case_table.h"
#include "tables/chart_reading.h"

namespace drainedf {
namespace {

// Five years of 2-day maxima, in the order of their years: 2001 to 2005.
DurationEvents FiveYears() {
  // The maxima stay in the order of their years, so that the same index gives a maximum and its
  // year. The fits get a sorted copy instead, which leaves that pairing intact.
  DurationEvents d;
  d.days = 2;
  d.years = {2001, 2002, 2003, 2004, 2005};
  d.annualMaxima = {0.611, 1.334, 0.275, 0.893, 0.412};
  std::vector<double> ascending = d.annualMaxima;
  std::sort(ascending.begin(), ascending.end());
  d.gumbel = FitGumbel(ascending);
  d.gev = FitGev(ascending);
  // The levels as the events give them: the table takes them as they are.
  d.returnLevels.empirical = {0.611, std::nullopt};
  // One level for each return period of TwoPeriods(), in the same order: 2 years, then 5. They are
  // fixed numbers and not computed from the fits above, so a table that worked the levels out
  // again would fail the comparison.
  d.returnLevels.gumbel = {0.626, 1.051};
  d.returnLevels.gev = {0.587, 1.005};
  return d;
}

// The options that go with FiveYears(): its 2-day duration, and the two return periods for which
// it holds levels.
EventOptions TwoPeriods(PlottingPosition position = PlottingPosition::Weibull) {
  EventOptions o;
  o.durations = {2};
  o.returnPeriods = {2, 5};
  o.plottingPosition = position;
  return o;
}

// Reduces the ticks to their labels, in order, so that a whole axis can be compared at once.
std::vector<std::string> Labels(const std::vector<ReturnPeriodTick>& ticks) {
  std::vector<std::string> labels;
  for (const ReturnPeriodTick& t : ticks) labels.push_back(t.label);
  return labels;
}

// A plotting position with the constant a of its formula, from which the test works out the
// probabilities for itself.
struct PositionCase {
  std::string name;
  PlottingPosition position;
  double a;  // P(m) = (m - a) / (N + 1 - 2a)
};
DRAINEDF_PRINTS_CASE_NAME(PositionCase)

class RankedMaxima : public ::testing::TestWithParam<PositionCase> {};

TEST_P(RankedMaxima, StandAtTheirPlottingPositionsWithTheirYears) {
  const PositionCase& c = GetParam();
  const ReturnPeriodTable t = BuildReturnPeriodTable(FiveYears(), TwoPeriods(c.position));
  // The years and flows go together by index: 1.334 is the maximum of 2002, 0.893 that of 2004,
  // and so on down to 0.275 in 2003.
  const std::int32_t years[] = {2002, 2004, 2001, 2005, 2003};  // largest first
  const double flows[] = {1.334, 0.893, 0.611, 0.412, 0.275};
  ASSERT_EQ(t.maxima.size(), 5u);
  for (std::size_t m = 1; m <= 5; ++m) {
    const RankedMaximum& max = t.maxima[m - 1];
    // The chance that a year exceeds the maximum of rank m. For the largest of five, Weibull gives
    // 1 / 6, or 6 years, and Hazen 0.5 / 5 = 0.1, or 10 years.
    const double P = (static_cast<double>(m) - c.a) / (5.0 + 1.0 - 2.0 * c.a);
    EXPECT_EQ(max.rank, m);
    EXPECT_EQ(max.year, years[m - 1]);
    EXPECT_EQ(max.point.flow, flows[m - 1]);
    EXPECT_EQ(max.probability, P) << "m = " << m;
    EXPECT_EQ(max.point.years, 1.0 / P);
    // The place on the axis is the Gumbel variate of the probability of not being exceeded. P =
    // 1/6 gives -ln(-ln(5/6)), about 1.70. The comparison is exact, so the table's arithmetic has
    // to agree with this to the last bit.
    EXPECT_EQ(max.point.variate, -std::log(-std::log(1.0 - P)));
  }
}

// The larger a is, the further out the largest maximum stands: with five years it is at 6 years
// for a = 0, 8.67 for 0.4, 9.14 for 0.44 and 10 for 0.5.
INSTANTIATE_TEST_SUITE_P(ReturnPeriodTable, RankedMaxima,
                         ::testing::Values(PositionCase{"Weibull", PlottingPosition::Weibull, 0.0},
                                           PositionCase{"Gringorten", PlottingPosition::Gringorten,
                                                        0.44},
                                           PositionCase{"Cunnane", PlottingPosition::Cunnane, 0.4},
                                           PositionCase{"Hazen", PlottingPosition::Hazen, 0.5}),
                         CaseName());

TEST(ReturnPeriodTable, EqualMaximaKeepTheOrderOfTheirYears) {
  DurationEvents d = FiveYears();
  // The 0.7s of 2002 and 2004 come first, then the 0.5s of 2001, 2003 and 2005. A sort that does
  // not keep the order of equal flows could swap the years within either group.
  d.annualMaxima = {0.5, 0.7, 0.5, 0.7, 0.5};
  const ReturnPeriodTable t = BuildReturnPeriodTable(d, TwoPeriods());
  std::vector<std::int32_t> years;
  for (const RankedMaximum& m : t.maxima) years.push_back(m.year);
  EXPECT_EQ(years, (std::vector<std::int32_t>{2002, 2004, 2001, 2003, 2005}));
}

TEST(ReturnPeriodTable, TheAxisIsLabelledFromOneAndAQuarterToAHundredYears) {
  const ReturnPeriodTable t = BuildReturnPeriodTable(FiveYears(), TwoPeriods());
  EXPECT_EQ(t.title, "2-day annual maxima");
  EXPECT_EQ(Labels(t.ticks), (std::vector<std::string>{"1.25", "2", "5", "10", "25", "50", "100"}));
  for (const ReturnPeriodTick& tick : t.ticks)
    EXPECT_EQ(tick.variate, GumbelVariateOfYears(tick.years));
  // The smallest plotting position (5/6) and 100 years, 3 % of the span wider.
  const double lo = GumbelVariate(5.0 / 6.0), hi = GumbelVariateOfYears(100.0);
  // The variates are about -0.583 (5/6, or 1.2 years) and 4.600 (100 years), so the margin is
  // about 0.156 on each side and the axis runs from about -0.739 to 4.756.
  EXPECT_EQ(t.variateMin, lo - (hi - lo) * 0.03);
  EXPECT_EQ(t.variateMax, hi + (hi - lo) * 0.03);
}

TEST(ReturnPeriodTable, ALongRecordOrALongReturnPeriodWidensTheAxis) {
  // 999 years of maxima reach 1,000 years at the Weibull position of the largest.
  DurationEvents d;
  // The flows rise from year to year, so the last year holds the largest. Its Weibull position is
  // 1 / (999 + 1), which makes 1,000 years.
  for (int y = 0; y < 999; ++y) {
    d.years.push_back(1000 + y);
    d.annualMaxima.push_back(1.0 + y * 0.001);
  }
  EXPECT_EQ(
      Labels(BuildReturnPeriodTable(d, TwoPeriods()).ticks),
      (std::vector<std::string>{"1.25", "2", "5", "10", "25", "50", "100", "200", "500", "1000"}));
  // A return period of 500 years asked of five years.
  EventOptions o = TwoPeriods();
  // The maxima alone reach only 6 years here, so it is the period asked for that carries the axis
  // beyond 100.
  o.returnPeriods = {500};
  EXPECT_EQ(Labels(BuildReturnPeriodTable(FiveYears(), o).ticks).back(), "500");
}

// ReturnPeriodTicks keeps to the labels of the full view as long as at least two of them fall
// within the range; with fewer, the other round periods are let in.
TEST(ReturnPeriodTicks, AZoomedAxisTakesTheRoundPeriodsBetween) {
  // Between 11 and 22 years none of the full view's labels stands.
  EXPECT_EQ(Labels(ReturnPeriodTicks(GumbelVariateOfYears(11), GumbelVariateOfYears(22))),
            (std::vector<std::string>{"15", "20"}));
  // One of them alone: the round periods join it, in order.
  EXPECT_EQ(Labels(ReturnPeriodTicks(GumbelVariateOfYears(1.7), GumbelVariateOfYears(3.5))),
            (std::vector<std::string>{"2", "3"}));
  // Two or more: those alone.
  EXPECT_EQ(Labels(ReturnPeriodTicks(GumbelVariateOfYears(1.7), GumbelVariateOfYears(6))),
            (std::vector<std::string>{"2", "5"}));
}

TEST(ReturnPeriodTable, TheFittedLinesCrossTheAxisOnTheirFits) {
  const DurationEvents d = FiveYears();
  const ReturnPeriodTable t = BuildReturnPeriodTable(d, TwoPeriods());
  ASSERT_EQ(t.fits.size(), 2u);
  EXPECT_EQ(t.fits[0].name, "Gumbel");
  // Five maxima are enough for both fits, so the optionals hold values and may be dereferenced.
  EXPECT_EQ(t.fits[0].fit, *d.gumbel);
  EXPECT_EQ(t.fits[1].name, "GEV");
  EXPECT_EQ(t.fits[1].fit, *d.gev);
  for (const FittedLine& f : t.fits) {
    ASSERT_EQ(f.line.size(), 65u);
    // The ends are compared exactly: the line must start and stop on the limits of the axis,
    // margins included.
    EXPECT_EQ(f.line.front().variate, t.variateMin);
    EXPECT_EQ(f.line.back().variate, t.variateMax);
    for (std::size_t k = 0; k < f.line.size(); ++k) {
      const ReturnPeriodPoint& p = f.line[k];
      // Each point is tied together through its variate: the years come from the variate and the
      // flow from the fit at those years. Taking the years any other way could differ in the last
      // bits and fail here.
      EXPECT_EQ(p.years, YearsOfGumbelVariate(p.variate));
      EXPECT_EQ(p.flow, f.fit.Level(p.years));
      if (k > 0) {
        EXPECT_GT(p.variate, f.line[k - 1].variate);
      }
    }
  }
  // Two years: a Gumbel line, no GEV.
  DurationEvents two = d;
  // Only the GEV fit is taken away; the five maxima stay. The missing line thus follows from the
  // empty optional and not from the length of the record.
  two.gev.reset();
  const ReturnPeriodTable t2 = BuildReturnPeriodTable(two, TwoPeriods());
  ASSERT_EQ(t2.fits.size(), 1u);
  EXPECT_EQ(t2.fits[0].name, "Gumbel");
}

TEST(ReturnPeriodTable, TheLevelsAskedComeWithTheirIntervals) {
  // Each list runs parallel to the return periods, and an empty entry is a level without an
  // interval. The two lists have their gaps independently: at 5 years the Gumbel interval is
  // missing while the GEV one is there.
  const std::vector<std::optional<Interval>> gumbel = {Interval{0.5, 0.7}, std::nullopt};
  const std::vector<std::optional<Interval>> gev = {Interval{0.4, 0.8}, Interval{0.9, 1.2}};
  const ReturnPeriodTable t = BuildReturnPeriodTable(FiveYears(), TwoPeriods(), gumbel, gev);
  ASSERT_EQ(t.levels.size(), 2u);
  const ReturnLevelRow& two = t.levels[0];
  EXPECT_EQ(two.years, 2.0);
  EXPECT_EQ(two.variate, GumbelVariateOfYears(2.0));
  EXPECT_EQ(two.empirical, 0.611);
  EXPECT_EQ(two.gumbel, 0.626);
  EXPECT_EQ(two.gev, 0.587);
  EXPECT_EQ(two.gumbelInterval, (Interval{0.5, 0.7}));
  EXPECT_EQ(two.gevInterval, (Interval{0.4, 0.8}));
  const ReturnLevelRow& five = t.levels[1];
  EXPECT_EQ(five.empirical, std::nullopt);  // outside the record
  EXPECT_EQ(five.gumbelInterval, std::nullopt);
  EXPECT_EQ(five.gevInterval, (Interval{0.9, 1.2}));
  // Without intervals, none.
  for (const ReturnLevelRow& r : BuildReturnPeriodTable(FiveYears(), TwoPeriods()).levels)
    EXPECT_FALSE(r.gumbelInterval || r.gevInterval);
}

// With no maxima the levels still get one row for each period asked for, while the readout shrinks
// to the period alone, without the unit.
TEST(ReturnPeriodTable, NoMaximaNoPointsAndNoLines) {
  DurationEvents none;
  none.returnLevels.empirical = {std::nullopt, std::nullopt};
  const ReturnPeriodTable t = BuildReturnPeriodTable(none, TwoPeriods());
  EXPECT_TRUE(t.maxima.empty());
  EXPECT_TRUE(t.fits.empty());
  EXPECT_EQ(t.levels.size(), 2u);
  EXPECT_FALSE(NearestMaximum(t, 0.0));
  EXPECT_EQ(ReturnPeriodReadoutText(t, GumbelVariateOfYears(10), "in/day"), "10 years");
}

TEST(ReturnPeriodReadout, TheFitsAtThePointersPeriodAndTheNearestMaximum) {
  const ReturnPeriodTable t = BuildReturnPeriodTable(FiveYears(), TwoPeriods());
  // The maximum of 2004 stands at 3 years (Weibull: P = 2/6).
  const double at3 = GumbelVariateOfYears(3.0);
  // The way to the variate and back need not give exactly 3, so the expected levels are taken at
  // the returned value.
  const double T = YearsOfGumbelVariate(at3);
  // Index 1 is rank 2, since the maxima are stored from the largest down.
  EXPECT_EQ(NearestMaximum(t, at3), 1u);
  EXPECT_EQ(ReturnPeriodReadoutText(t, at3, "in/day"),
            "3 years: Gumbel " + NumberShown(RoundForDisplay3(t.fits[0].fit.Level(T))) + ", GEV "
                + NumberShown(RoundForDisplay3(t.fits[1].fit.Level(T)))
                + " in/day; maximum of 2004 0.893 in/day at 3 years");
}

TEST(ReturnPeriodReadout, YearsShownToTwoDecimalsBelowTenAndOneBelowAHundred) {
  EXPECT_EQ(YearsShown(1.2345), "1.23");
  // To two decimals this is 10.00, and the zeros at the end are dropped.
  EXPECT_EQ(YearsShown(9.996), "10");
  EXPECT_EQ(YearsShown(12.34), "12.3");
  EXPECT_EQ(YearsShown(123.4), "123");
}

}  // namespace
}  // namespace drainedf
