// The ranges and divisions of the charts' axes: round divisions over the
// values in full view, round steps while zoomed, whole decades labelled with
// round flows on a logarithmic axis.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

class QCategoryAxis;
class QValueAxis;

namespace drainedf {

// The smallest and largest of the finite values taken.
struct Extent {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();
  void Take(double v) {
    if (!std::isfinite(v)) return;
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  bool Empty() const { return !(lo <= hi); }
  // A range to draw: [0, 1] for no values, one unit either side of a single value.
  std::pair<double, double> Range() const {
    if (Empty()) return {0.0, 1.0};
    if (lo == hi) return {lo - 1.0, hi + 1.0};
    return {lo, hi};
  }
};

// A full view: round divisions over the range, as the axis chooses them from
// its first tick count, so that the same values always look the same.
void SetNiceRange(QValueAxis* axis, std::pair<double, double> range);

// A zoomed view: the range as asked, with round steps anchored at 0.
void SetZoomedRange(QValueAxis* axis, double min, double max);

// The whole decades around the logarithms of flows; 0.01 to 1 without any.
std::pair<double, double> WholeDecades(const Extent& logFlows);

// A logarithmic flow axis over [10^min, 10^max]: the flows are drawn at their
// logarithms, and the axis labels round flows at theirs.
void SetLogRange(QCategoryAxis* axis, double min, double max);

}  // namespace drainedf
