// Round tick marks for an axis at any zoom.
#pragma once

#include <vector>

namespace drainedf {

// The step of at most maxIntervals ticks over span: 1, 2 or 5 times a power
// of ten, the smallest such step that is wide enough. 1 for a span that is
// not a positive finite number.
double NiceTickStep(double span, int maxIntervals);

// The decimals that write v, a step or tick found here, in full (0.25 -> 2,
// 0.00001 -> 5, 20 -> 0); multiples of a step need no more.
int DecimalsOf(double v);

// The flows to label on a logarithmic axis from lo to hi (0 < lo < hi), at
// most maxTicks of them: powers of ten (every d-th when there are too many);
// where they give fewer than three, 1, 2 and 5 times them, then 1 to 9 times
// them, then round linear steps. Rising order.
std::vector<double> LogAxisTicks(double lo, double hi, int maxTicks);

}  // namespace drainedf
