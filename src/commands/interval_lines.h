// The intervals of a record's figures as the results show them: labelled
// lines for the text, the HTML and the copies, and the cells of their
// columns. A bound is shown as its figure is: without the leading blank of
// the boxes' number form.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/bootstrap.h"
#include "commands/interval_result.h"
#include "commands/result_lines.h"

namespace drainedf {

// "0.412 to 0.583", or "-" for none.
std::string IntervalText(const std::optional<Interval>& interval);
// A bound as the results show it.
std::string BoundText(double bound);

// "Interval Confidence (%)", "Interval Replicates", "Interval Seed",
// "Interval Years", then the annual figure's interval ("Annual Design Flow
// Interval (in/day)", or "P.O.E. Interval (%)" when a flow is looked up)
// and each month's ("January Interval (in/day)"; "-" where there is none,
// as outside the season).
std::vector<ResultLine> IntervalLines(const IntervalResult& intervals, FlowUnit unit);

// The columns of intervals asked with the lookup, and a record's cells under
// them (empty for a record without intervals): the options and the years,
// then the lower and upper bound of the annual figure and of each month.
std::vector<std::string> IntervalColumns(LookupMode lookup, FlowUnit unit);
std::vector<std::string> IntervalCells(const IntervalResult* intervals);

// The intervals of the fitted levels of `days`, if there are any.
const LevelIntervals* LevelIntervalsOf(const IntervalResult* intervals, int days);

}  // namespace drainedf
