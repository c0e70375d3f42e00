// What the charts draw of a record's intervals: the band around its curve
// and the whiskers of its bars and annual line, from the intervals of its
// command's figures.
#pragma once

#include <optional>

#include "charts/chart_records.h"
#include "commands/intervals.h"

namespace drainedf {

// The band; none without intervals.
std::optional<CurveBand> BandOf(const std::optional<IntervalResult>& intervals);

// The whiskers of the bars and line that shown draws, where they show the
// figures of the command that the intervals belong to (ofCommand: the table
// drawn after it): a box typed over since shows its value without one. The
// annual line has one only while it shows the annual design flow looked up
// from a P.O.E. None without intervals.
std::optional<BarWhiskers> WhiskersOf(const std::optional<IntervalResult>& intervals,
                                      const MonthlyTable& shown, const MonthlyTable& ofCommand);

}  // namespace drainedf
