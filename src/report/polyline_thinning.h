// Thinning a chart's line to what a page can show.
#pragma once

#include <cstddef>
#include <vector>

namespace drainedf {

// A point on the page, in CSS pixels (1/96 inch at print size).
struct PagePoint {
  double x = 0.0;
  double y = 0.0;
};

// The points of a polyline worth drawing, as indices in their order. The
// page is cut into columns of columnWidth pixels; each run of consecutive
// points in one column keeps its first and last points and those of its
// least and greatest y, in their order, and the others go. Every point that
// goes lies in its column between the least and greatest y of the run, so
// within columnWidth of the kept segment that joins those two; every point
// of a kept segment lies in a column band that the original line crosses
// over the same height. The thinned line thus stays within columnWidth of
// the original and the original within columnWidth of it. A line whose x
// never turns back keeps at most four points per column it crosses (two
// when its y never turns back either, as on an exceedance curve).
//
// The points must be finite; columnWidth above 0.
std::vector<std::size_t> ThinPolyline(const std::vector<PagePoint>& points, double columnWidth);

}  // namespace drainedf
