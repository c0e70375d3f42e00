// The monthly design flows.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "analysis/analysis_state.h"
#include "analysis/snapshot.h"

namespace drainedf {

// For each calendar month (index 0 January): the flow at fraction p among
// that month's records, over the first Ik - 1 records, never below 0.
// The result equals, value for value (+0 and -0 alike), twelve separate
// passes, one per month: each pass keeps
// the records of its month in file order, sorts them largest first and
// picks at p with n = the month's count. The work is shared among up to
// `threads` threads (0: the usable cores) for a long record.
std::array<float, 12> MonthlyDesignFlows(const std::vector<float>& dates,
                                         const std::vector<float>& flows, std::int64_t Ik, float p,
                                         const MonthEndTable& MonthEnd = kMonthEnd,
                                         unsigned threads = 1);

// The same over a file's records, each in the month of MonthOfRecord (the
// calendar month of a dated record).
std::array<float, 12> MonthlyDesignFlows(const PlotSnapshot& file, std::int64_t Ik, float p,
                                         const MonthEndTable& MonthEnd = kMonthEnd,
                                         unsigned threads = 1);

}  // namespace drainedf
