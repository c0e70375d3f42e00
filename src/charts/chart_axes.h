// The ranges and divisions of the charts' axes: round divisions over the
// values in full view, round steps while zoomed, whole decades labelled with
// round flows on a logarithmic axis.
#pragma once

#include <utility>

#include "tables/value_extent.h"

class QCategoryAxis;
class QValueAxis;

namespace drainedf {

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
