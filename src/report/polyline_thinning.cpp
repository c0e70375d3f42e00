/*
 * Walks the points once, gathers neighbours that share a page column into a run, and keeps the
 * indices that preserve the run's ends and its extremes.
 */
#include "report/polyline_thinning.h"

#include <cmath>

namespace drainedf {

std::vector<std::size_t> ThinPolyline(const std::vector<PagePoint>& points, double columnWidth) {
  std::vector<std::size_t> kept;
  const std::size_t n = points.size();
  auto column = [&](std::size_t i) { return std::floor(points[i].x / columnWidth); };
  for (std::size_t first = 0; first < n;) {
    const double c = column(first);
    std::size_t last = first, low = first, high = first;
    while (last + 1 < n && column(last + 1) == c) {
      ++last;
      if (points[last].y < points[low].y) low = last;
      if (points[last].y > points[high].y) high = last;
    }
    // first <= low, high <= last: keep the four in index order, once each.
    const std::size_t lo = low < high ? low : high;
    const std::size_t hi = low < high ? high : low;
    // Taking only indices above the last one kept removes repeats: a run from 4 to 9 with its
    // least y at 4 and its greatest at 7 offers 4, 4, 7, 9 and keeps 4, 7, 9.
    for (std::size_t i : {first, lo, hi, last})
      if (kept.empty() || kept.back() < i) kept.push_back(i);
    first = last + 1;
  }
  return kept;
}

}  // namespace drainedf
