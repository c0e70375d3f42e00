// The analysis variables of the main window.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "analysis/ranked_sample.h"

namespace drainedf {

// Cumulative day numbers at the end of each month of a common year: entry i
// (1 to 11) is the day number of the last day of month i.
using MonthEndTable = std::array<std::int16_t, 12>;
inline constexpr MonthEndTable kMonthEnd = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

struct AnalysisState {
  std::string DataFile;        // path of the file last read
  std::int32_t LineCount = 0;  // entries of that file; 0: none analysed yet
  float YearCount = 0.0f;      // LineCount / 365.25, set by every count
  RankedSample FlowSample;     // slots 0 to LineCount + 1, largest first
  MonthEndTable MonthEnd = kMonthEnd;
};

}  // namespace drainedf
