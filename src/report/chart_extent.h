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
  // As the window's charts range: [0, 1] for no values, one unit either
  // side of a single value; then round divisions with about five ticks.
  AxisRange Axis() const {
    double a = lo, b = hi;
    if (Empty()) {
      a = 0.0;
      b = 1.0;
    } else if (a == b) {
      a -= 1.0;
      b += 1.0;
    }
    return NiceAxisRange(a, b, 5);
  }
};

}  // namespace drainedf
