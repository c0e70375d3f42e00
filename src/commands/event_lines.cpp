/*
 * Turns the annual maxima and return levels of each duration into text in two shapes: labelled
 * lines, and one flat row of cells under matching columns. The lines follow the durations that the
 * result holds; the columns and cells follow the options passed in, so a record without events
 * still fills its row. Durations are looked up by their days but return levels by position, so the
 * levels must be in the order of the return periods passed.
 */
#include "commands/event_lines.h"

#include <algorithm>

#include "analysis/text_number.h"
#include "commands/interval_lines.h"

namespace drainedf {
namespace {

std::string Listed(const std::vector<std::int32_t>& years) {
  std::string s;
  for (std::size_t i = 0; i < years.size(); ++i) s += (i ? ", " : "") + std::to_string(years[i]);
  return s;
}

// "30 years (1961 to 1990), largest 0.408, smallest 0.101".
std::string MaximaText(const DurationEvents& d) {
  if (d.years.empty()) return "no year";
  // Years were found above, and the maxima must then be non-empty too, as both iterators are
  // dereferenced below.
  const auto [smallest, largest] =
      std::minmax_element(d.annualMaxima.begin(), d.annualMaxima.end());
  // The span names the first and last year held, so gaps do not show: 1961, 1962 and 1970 give "3
  // years (1961 to 1970)".
  const std::string span = d.years.size() == 1 ? std::to_string(d.years.front())
                                               : std::to_string(d.years.front()) + " to "
                                                     + std::to_string(d.years.back());
  return std::to_string(d.years.size()) + (d.years.size() == 1 ? " year (" : " years (") + span
         + "), largest " + FlowFigureText(*largest) + ", smallest " + FlowFigureText(*smallest);
}

// A list shorter than the return periods reads as missing levels instead of being read past its
// end.
std::optional<double> At(const std::vector<std::optional<double>>& levels, std::size_t i) {
  return i < levels.size() ? levels[i] : std::nullopt;
}

std::optional<Interval> At(const std::vector<std::optional<Interval>>& intervals, std::size_t i) {
  return i < intervals.size() ? intervals[i] : std::nullopt;
}

// "0.31" or, with an interval, "0.31 (0.28 to 0.35)".
std::string LevelText(std::optional<double> level, const std::optional<Interval>& interval) {
  std::string s = FlowFigureText(level);
  if (interval) s += " (" + IntervalText(interval) + ")";
  return s;
}

// Null both without events and for a duration that they do not hold; EventCells leaves the cells
// empty in either case.
const DurationEvents* DurationOf(const EventsResult* events, int days) {
  if (!events) return nullptr;
  for (const DurationEvents& d : events->durations)
    if (d.days == days) return &d;
  return nullptr;
}

}  // namespace

std::string DaysLabel(int days) { return std::to_string(days) + "-Day"; }
std::string YearsLabel(double years) { return ShownValue(DoubleToText(years)) + "-Year"; }

std::vector<ResultLine> EventOptionLines(const EventsResult& events) {
  return {{"Year Start Month", std::to_string(events.yearStartMonth)},
          {"Plotting Position", PlottingPositionName(events.options.plottingPosition)}};
}

std::vector<ResultLine> DurationLines(const DurationEvents& d,
                                      const std::vector<double>& returnPeriods, FlowUnit unit,
                                      const LevelIntervals* intervals) {
  const std::string days = DaysLabel(d.days);
  std::vector<ResultLine> lines = {{InUnit(days + " Annual Maxima (in/day)", unit), MaximaText(d)}};
  if (!d.yearsLeftOut.empty()) lines.push_back({days + " Years Left Out", Listed(d.yearsLeftOut)});
  const ReturnLevels& l = d.returnLevels;
  for (std::size_t i = 0; i < returnPeriods.size(); ++i) {
    // Intervals are optional, and those given may lack this return period; either way the level
    // stands alone, without brackets.
    const std::optional<Interval> gumbel = intervals ? At(intervals->gumbel, i) : std::nullopt;
    const std::optional<Interval> gev = intervals ? At(intervals->gev, i) : std::nullopt;
    lines.push_back({InUnit(days + " " + YearsLabel(returnPeriods[i]) + " Flow (in/day)", unit),
                     "empirical " + FlowFigureText(At(l.empirical, i)) + ", Gumbel "
                         + LevelText(At(l.gumbel, i), gumbel) + ", GEV "
                         + LevelText(At(l.gev, i), gev)});
  }
  return lines;
}

std::vector<ResultLine> EventLines(const EventsResult& events, FlowUnit unit,
                                   const IntervalResult* intervals) {
  std::vector<ResultLine> lines = EventOptionLines(events);
  for (const DurationEvents& d : events.durations)
    for (ResultLine& line :
         DurationLines(d, events.options.returnPeriods, unit, LevelIntervalsOf(intervals, d.days)))
      lines.push_back(std::move(line));
  return lines;
}

// Gives 2 columns, then for each duration 2 more and for each of its return periods 3, or 7 with
// intervals. Two durations and three return periods with intervals make 2 + 2 x (2 + 3 x 7) = 48
// columns.
std::vector<std::string> EventColumns(const EventOptions& options, FlowUnit unit, bool intervals) {
  std::vector<std::string> columns = {"Year Start Month", "Plotting Position"};
  for (const int n : options.durations) {
    const std::string days = DaysLabel(n);
    columns.push_back(days + " Years");
    columns.push_back(days + " Years Left Out");
    for (const double T : options.returnPeriods) {
      const std::string level = days + " " + YearsLabel(T) + " ";
      for (const char* fit : {"Empirical", "Gumbel", "GEV"})
        columns.push_back(InUnit(level + fit + " (in/day)", unit));
      if (!intervals) continue;
      for (const char* bound : {"Gumbel Lower", "Gumbel Upper", "GEV Lower", "GEV Upper"})
        columns.push_back(InUnit(level + bound + " (in/day)", unit));
    }
  }
  return columns;
}

// Must push as many cells as EventColumns gives names, in the same order, for the same options and
// intervals switch; the branches below keep to that count even where there is nothing to show.
std::vector<std::string> EventCells(const EventOptions& options, const EventsResult* events,
                                    bool intervals, const IntervalResult* levelIntervals) {
  std::vector<std::string> cells;
  cells.push_back(events ? std::to_string(events->yearStartMonth) : "");
  cells.emplace_back(events ? PlottingPositionName(events->options.plottingPosition) : "");
  // Three levels, and with intervals a lower and an upper bound for both fitted ones, Gumbel and
  // GEV.
  const std::size_t perPeriod = intervals ? 7 : 3;
  for (const int n : options.durations) {
    const DurationEvents* d = DurationOf(events, n);
    cells.push_back(d ? std::to_string(d->years.size()) : "");
    cells.push_back(d ? Listed(d->yearsLeftOut) : "");
    const LevelIntervals* li = LevelIntervalsOf(levelIntervals, n);
    for (std::size_t i = 0; i < options.returnPeriods.size(); ++i) {
      if (!d) {
        cells.insert(cells.end(), perPeriod, "");
        continue;
      }
      const ReturnLevels& l = d->returnLevels;
      for (const auto* levels : {&l.empirical, &l.gumbel, &l.gev})
        cells.push_back(FlowFigureText(At(*levels, i)));
      if (!intervals) continue;
      // A null stands for a fit without intervals for this duration, so that its two cells are
      // still written.
      for (const auto* fit : {li ? &li->gumbel : nullptr, li ? &li->gev : nullptr}) {
        const std::optional<Interval> bounds = fit ? At(*fit, i) : std::nullopt;
        // Three cases: the bound where there is one, kNoFigure where intervals were passed but
        // hold none here, and an empty cell where none were passed.
        cells.push_back(bounds ? BoundText(bounds->lower) : levelIntervals ? kNoFigure : "");
        cells.push_back(bounds ? BoundText(bounds->upper) : levelIntervals ? kNoFigure : "");
      }
    }
  }
  return cells;
}

}  // namespace drainedf
