// A small exceedance table for the chart tests: n = 10 flows, sorted largest
// first in slots 1 to 10; rows at POE 9.52, 19.05, 28.57, 38.10, 47.62 and
// 57.14.
#pragma once

#include <algorithm>
#include <vector>

#include "tables/exceedance_table.h"

namespace drainedf {

inline ExceedanceTable TenDays(std::vector<float> flows) {
  std::vector<float> sorted(12, 0.0f);
  std::copy(flows.begin(), flows.end(), sorted.begin() + 1);
  return BuildExceedanceTable(sorted, 10);
}

}  // namespace drainedf
