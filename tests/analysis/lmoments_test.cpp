// L-moments, the Gumbel and GEV fits and the empirical levels of a 5-year
// sample of annual maxima.
//
// The expected numbers were computed outside this code base by a short
// Python script: the formulas evaluated in IEEE double in the order they
// are written (math.log, math.pow, and the C library's tgamma through
// ctypes, which math.gamma matches here), and checked against mpmath at 50
// digits, which agrees to 6e-15 at most.
#include "analysis/lmoments.h"

#include <gtest/gtest.h>

#include <cmath>

#include "analysis/events.h"

namespace drainedf {
namespace {

// The sample ascending: 0.275, 0.412, 0.611, 0.893, 1.334.
const std::vector<double> kAscending = {0.275, 0.412, 0.611, 0.893, 1.334};
const std::vector<double> kDescending = {1.334, 0.893, 0.611, 0.412, 0.275};
const std::vector<double> kPeriods = {2, 5, 10, 25, 50, 100};

TEST(LMoments, OfAFiveYearSample) {
  const LMoments m = SampleLMoments(kAscending);
  EXPECT_EQ(m.l1, 0.705);  // 3.525 / 5
  EXPECT_EQ(m.l2, 0.25990000000000013);
  EXPECT_EQ(m.l3, 0.0690999999999996);
}

TEST(LMoments, GumbelFitOfAFiveYearSample) {
  const std::optional<LevelFit> fit = FitGumbel(kAscending);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->shape, LevelFit::Shape::Gumbel);
  const double expected[] = {0.6259956488541211, 1.0509814278652323, 1.3323589928033894,
                             1.6878802920202147, 1.951626301201388,  2.2134248512512014};
  for (std::size_t i = 0; i < kPeriods.size(); ++i)
    EXPECT_EQ(fit->Level(kPeriods[i]), expected[i]) << kPeriods[i] << " years";
}

TEST(LMoments, GevFitOfAFiveYearSample) {
  const std::optional<LevelFit> fit = FitGev(kAscending);
  ASSERT_TRUE(fit);
  EXPECT_EQ(fit->shape, LevelFit::Shape::Gev);
  EXPECT_EQ(fit->k, -0.1446573365768806);
  EXPECT_EQ(fit->alpha, 0.32188716529222844);
  EXPECT_EQ(fit->xi, 0.4659167356582065);
  const double expected[] = {0.587076019444427,  1.0051108740579093, 1.3220894887845984,
                             1.7750803260767003, 2.1536411927317913, 2.5694960211980904};
  for (std::size_t i = 0; i < kPeriods.size(); ++i)
    EXPECT_EQ(fit->Level(kPeriods[i]), expected[i]) << kPeriods[i] << " years";
}

TEST(LMoments, TooFewOrEqualMaxima) {
  EXPECT_FALSE(FitGumbel({1.0}));
  EXPECT_FALSE(FitGev({1.0, 2.0}));
  EXPECT_TRUE(FitGumbel({1.0, 2.0}));

  // All equal: no fit, every level l1 (here 0.1 + 0.1 + 0.1 over 3, which
  // is not 0.1 itself).
  const std::vector<double> same = {0.1, 0.1, 0.1};
  const double l1 = SampleLMoments(same).l1;
  EXPECT_EQ(l1, (0.1 + 0.1 + 0.1) / 3.0);
  for (const auto& fit : {FitGumbel(same), FitGev(same)}) {
    ASSERT_TRUE(fit);
    EXPECT_EQ(fit->shape, LevelFit::Shape::Constant);
    for (double T : kPeriods) EXPECT_EQ(fit->Level(T), l1);
  }
}

TEST(LMoments, AShapeNearZeroIsTheGumbelFit) {
  // Three maxima 0, x, 1 have t3 = 1 - 2x; x = 2 - ln 3 / ln 2 gives the
  // Gumbel's t3 = 2 ln 3 / ln 2 - 3, so c and k vanish but for rounding.
  const double x = 2.0 - std::log(3.0) / std::log(2.0);
  const std::optional<LevelFit> gumbel = FitGumbel({0.0, x, 1.0});
  const std::optional<LevelFit> gev = FitGev({0.0, x, 1.0});
  ASSERT_TRUE(gumbel && gev);
  EXPECT_EQ(gev->shape, LevelFit::Shape::Gumbel);
  for (double T : kPeriods) EXPECT_EQ(gev->Level(T), gumbel->Level(T));
  // 1e-5 further, k is about 3e-5: a GEV of its own.
  const std::optional<LevelFit> near = FitGev({0.0, x + 1e-5, 1.0});
  ASSERT_TRUE(near);
  EXPECT_EQ(near->shape, LevelFit::Shape::Gev);
}

// The empirical levels of the sample at 1.25, 2, 5, 10 and 100 years, and
// the first and last plotting positions, for every plotting position.
struct PositionCase {
  PlottingPosition position;
  double first;  // P(1)
  double last;   // P(5)
  std::optional<double> levels[5];
};

class PlottingPositions : public testing::TestWithParam<PositionCase> {};

TEST_P(PlottingPositions, PositionsAndEmpiricalLevels) {
  const PositionCase& c = GetParam();
  EXPECT_EQ(PlottingProbability(1, 5, c.position), c.first);
  EXPECT_EQ(PlottingProbability(5, 5, c.position), c.last);
  const double periods[] = {1.25, 2, 5, 10, 100};
  for (int i = 0; i < 5; ++i)
    EXPECT_EQ(EmpiricalLevel(kDescending, periods[i], c.position), c.levels[i])
        << periods[i] << " years";
}

// P(m) = (m - a) / (N + 1 - 2a): Weibull 1/6 and 5/6, Gringorten 0.56/5.12
// and 4.56/5.12, Cunnane 0.6/5.2 and 4.6/5.2, Hazen 0.1 and 0.9 (each the
// double nearest the formula's steps). At 2 years (P = 0.5) every position
// falls on the third of five: the median. At 10 years only Hazen's first
// position, exactly 0.1, reaches: the largest maximum itself.
INSTANTIATE_TEST_SUITE_P(
    EveryPosition, PlottingPositions,
    testing::Values(
        PositionCase{PlottingPosition::Weibull,
                     0.16666666666666666,
                     0.8333333333333334,
                     {0.3050559850725909, 0.611, 1.2225208789663045, std::nullopt, std::nullopt}},
        PositionCase{PlottingPosition::Gringorten,
                     0.10937500000000001,
                     0.8906249999999999,
                     {0.3451784150063293, 0.611, 1.0810996546650578, std::nullopt, std::nullopt}},
        PositionCase{PlottingPosition::Cunnane,
                     0.11538461538461538,
                     0.8846153846153845,
                     {0.341517205287448, 0.611, 1.093555659734411, std::nullopt, std::nullopt}},
        PositionCase{PlottingPosition::Hazen,
                     0.1,
                     0.9,
                     {0.3506720702322425, 0.611, 1.0626137078757898, 1.334, std::nullopt}}),
    [](const auto& test) { return std::string(PlottingPositionName(test.param.position)); });

TEST(EmpiricalLevel, NeedsTwoMaxima) {
  EXPECT_EQ(EmpiricalLevel({1.0}, 2.0, PlottingPosition::Hazen), std::nullopt);
  EXPECT_EQ(EmpiricalLevel({}, 2.0, PlottingPosition::Weibull), std::nullopt);
  // Two maxima, Weibull positions 1/3 and 2/3: 2 years lies between them.
  EXPECT_TRUE(EmpiricalLevel({2.0, 1.0}, 2.0, PlottingPosition::Weibull));
}

}  // namespace
}  // namespace drainedf
