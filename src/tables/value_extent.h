// The smallest and largest of the values that a chart's axis must take in.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "tables/axis_ticks.h"

namespace drainedf {

struct Extent {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -std::numeric_limits<double>::infinity();

  // Non-finite values are left out.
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
  // That range in full view, with about ticks tick marks.
  AxisRange Axis(int ticks) const {
    const auto [a, b] = Range();
    return NiceAxisRange(a, b, ticks);
  }
};

}  // namespace drainedf
