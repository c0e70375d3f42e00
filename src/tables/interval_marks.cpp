/*
 * Finds the band point that a chart position stands for and words intervals for the readouts.
 * BandPointAt searches by halving, so the band has to rise in POE; it picks the nearest point
 * first and then checks that the position is close enough to it.
 */
#include "tables/interval_marks.h"

#include <algorithm>
#include <cmath>

#include "tables/chart_reading.h"

namespace drainedf {
namespace {

std::string Bounds(double lower, double upper, const std::string& unit) {
  return NumberShown(lower) + " to " + NumberShown(upper) + " " + unit;
}

}  // namespace

std::optional<std::size_t> BandPointAt(const std::vector<BandPoint>& band, double poe) {
  if (band.empty() || !std::isfinite(poe)) return std::nullopt;
  // A single point has no step to measure against, so it answers for every finite poe.
  if (band.size() == 1) return 0;
  const auto above = std::lower_bound(band.begin(), band.end(), poe,
                                      [](const BandPoint& p, double v) { return p.poe < v; });
  std::size_t i = 0;
  if (above == band.begin()) {
    i = 0;
  } else if (above == band.end()) {
    i = band.size() - 1;
  } else {
    const auto j = static_cast<std::size_t>(above - band.begin());
    // The strict comparison gives a tie to the point with the smaller POE.
    i = above->poe - poe < poe - band[j - 1].poe ? j : j - 1;
  }
  // The step on the side of poe; at an end, the step next to it.
  const bool below = poe < band[i].poe;
  std::size_t other = 0;
  if (below) {
    other = i > 0 ? i - 1 : 1;
  } else {
    other = i + 1 < band.size() ? i + 1 : i - 1;
  }
  const double halfStep = std::fabs(band[other].poe - band[i].poe) / 2.0;
  // Between two points the nearer one lies within half their step, so this turns away positions
  // beyond the ends: in a band at 5, 10 and 20, a poe of 24 still gives the last point, while 26
  // is more than 5 away and gives nothing.
  if (std::fabs(poe - band[i].poe) > halfStep) return std::nullopt;
  return i;
}

std::string BandReadoutText(double confidence, const BandPoint& point, const std::string& unit) {
  return NumberShown(confidence) + " % interval at " + NumberShown(point.poe)
         + " %: " + Bounds(point.lower, point.upper, unit);
}

std::string IntervalReadoutText(double confidence, const FlowInterval& interval,
                                const std::string& unit) {
  return NumberShown(confidence) + " % interval: " + Bounds(interval.lower, interval.upper, unit);
}

}  // namespace drainedf
