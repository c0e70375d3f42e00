// Round tick marks for an axis at any zoom.
#pragma once

#include <vector>

namespace drainedf {

// The step of at most maxIntervals ticks over span: 1, 2 or 5 times a power
// of ten, the smallest such step that is wide enough. 1 for a span that is
// not a positive finite number.
double NiceTickStep(double span, int maxIntervals);

// A value axis in full view: from min to max in steps of step, with ticks
// tick marks, min and max included.
struct AxisRange {
  double min = 0.0;
  double max = 1.0;
  double step = 0.25;
  int ticks = 5;
};

// The full view of [lo, hi] that the charts show, with about the tick count
// asked for: the span and then the step are rounded to 1, 2 or 5 times a
// power of ten (the span up, the step to the nearest), and the ends go out
// to whole steps. An empty or reversed span gives [lo, lo + 1].
AxisRange NiceAxisRange(double lo, double hi, int ticks);

// The decimals that write v, a step or tick found here, in full (0.25 -> 2,
// 0.00001 -> 5, 20 -> 0); multiples of a step need no more.
int DecimalsOf(double v);

// The flows to label on a logarithmic axis from lo to hi (0 < lo < hi), at
// most maxTicks of them: powers of ten (every d-th when there are too many);
// where they give fewer than three, 1, 2 and 5 times them, then 1 to 9 times
// them, then round linear steps. Rising order.
std::vector<double> LogAxisTicks(double lo, double hi, int maxTicks);

}  // namespace drainedf
