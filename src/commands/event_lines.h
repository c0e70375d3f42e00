// The events of a record (n-day annual maxima and return levels) as the
// results show them: labelled lines for the text, the HTML and the copies,
// and the cells of their columns.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/events.h"
#include "commands/interval_result.h"
#include "commands/result_lines.h"

namespace drainedf {

// "1-Day", "2.5-Year": a duration or a return period in a label.
std::string DaysLabel(int days);
std::string YearsLabel(double years);

// The lines: "Year Start Month" and "Plotting Position", then for each
// duration its annual maxima ("1-Day Annual Maxima (in/day)": the years,
// the largest and the smallest), the years left out when there are any
// ("1-Day Years Left Out"), and one line per return period ("1-Day 10-Year
// Flow (in/day)": the empirical, Gumbel and GEV levels, "-" where there is
// none), each fitted level followed by its interval when the intervals hold
// one ("Gumbel 0.31 (0.28 to 0.35)"). The unit names the flows.
std::vector<ResultLine> EventLines(const EventsResult& events, FlowUnit unit,
                                   const IntervalResult* intervals = nullptr);
// The same in parts: the first two lines, and those of one duration.
std::vector<ResultLine> EventOptionLines(const EventsResult& events);
std::vector<ResultLine> DurationLines(const DurationEvents& duration,
                                      const std::vector<double>& returnPeriods, FlowUnit unit,
                                      const LevelIntervals* intervals = nullptr);

// The columns of events asked with these options, and the cells of a
// record's events under them (empty for a record without events): the year's
// first month and the plotting position; per duration the years taking part
// and those left out; per duration and return period the empirical, Gumbel
// and GEV levels, and with intervals the lower and upper bounds of the
// Gumbel and GEV levels.
std::vector<std::string> EventColumns(const EventOptions& options, FlowUnit unit, bool intervals);
std::vector<std::string> EventCells(const EventOptions& options, const EventsResult* events,
                                    bool intervals, const IntervalResult* levelIntervals);

}  // namespace drainedf
