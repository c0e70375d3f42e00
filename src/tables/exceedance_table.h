// The table of the exceedance chart: ranked flows against their POE.
#pragma once

#include <cstdint>
#include <vector>

#include "analysis/ranked_sample.h"

namespace drainedf {

struct ExceedancePoint {
  float flow = 0.0f;  // per day, in the unit of the analysis; X
  float poe = 0.0f;   // percent, Y
};

struct ExceedanceTable {
  std::int32_t n = 0;                 // records charted
  std::int32_t step = 1;              // s = Int(n / 32000) + 1
  std::int32_t lastPosition = 1;      // e = Int(n / 2) + 1
  std::int16_t rowCount = 0;          // r = n / s, halves to even
  std::vector<ExceedancePoint> rows;  // k rows, positions 1, 1 + s, ... <= e
};

// From a working sample of n flows sorted largest first in slots 1 to n:
// row g has the flow in slot g and the POE g * 200 / (2n + 1).
ExceedanceTable BuildExceedanceTable(const std::vector<float>& sortedSample, std::int32_t n);
ExceedanceTable BuildExceedanceTable(const RankedSample& sortedSample, std::int32_t n);
ExceedanceTable BuildExceedanceTable(const RankedSampleWithOne& sortedSample, std::int32_t n);

}  // namespace drainedf
