#include "tables/interval_marks.h"

#include <gtest/gtest.h>

#include <limits>

namespace drainedf {
namespace {

// A band at 0.5, 1, 1.5, ... 50 %, as the intervals give it.
std::vector<BandPoint> Band() {
  std::vector<BandPoint> band;
  for (int j = 1; j <= 100; ++j) band.push_back({0.5 * j, 0.0, 1.0});
  return band;
}

TEST(BandPointAt, TakesThePointWithinHalfAStepOfThePoe) {
  const std::vector<BandPoint> band = Band();
  const struct {
    double poe;
    std::optional<std::size_t> point;
  } cases[] = {
      {0.2, std::nullopt},  // more than half a step before the first point
      {0.25, 0},            // half a step before it
      {0.5, 0},
      {0.74, 0},
      {0.75, 0},  // halfway: the smaller POE
      {0.76, 1},
      {10.3217, 20},  // 10.5 %
      {50.0, 99},
      {50.25, 99},
      {50.26, std::nullopt},  // beyond the last
      {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.poe);
    EXPECT_EQ(BandPointAt(band, c.poe), c.point);
  }
  EXPECT_EQ(BandPointAt({}, 10.0), std::nullopt);
  EXPECT_EQ(BandPointAt({{5.0, 1.0, 2.0}}, 80.0), 0u);  // a single point stands for any POE
}

TEST(IntervalReadouts, ShowTheBoundsInTheBoxesNumberForm) {
  EXPECT_EQ(BandReadoutText(90.0, {5.5, 0.14, 0.17}, "in/day"),
            "90 % interval at 5.5 %: 0.14 to 0.17 in/day");
  EXPECT_EQ(BandReadoutText(99.9, {0.5, 0.0, 12.25}, "mm/day"),
            "99.9 % interval at 0.5 %: 0 to 12.25 mm/day");
  EXPECT_EQ(IntervalReadoutText(50.0, {0.001, 1234.567}, "in/day"),
            "50 % interval: 0.001 to 1234.567 in/day");
}

}  // namespace
}  // namespace drainedf
