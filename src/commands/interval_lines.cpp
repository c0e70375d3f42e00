/*
 * Turns an IntervalResult into text in two shapes: labelled lines, where both bounds share one
 * text, and table cells, where each bound has its own column. IntervalColumns and IntervalCells
 * are built separately and agree only by position, so a change to the order or number of one needs
 * the same change in the other.
 */
#include "commands/interval_lines.h"

#include "analysis/month.h"
#include "analysis/text_number.h"

namespace drainedf {
namespace {

// Only the flow label goes through InUnit; a P.O.E. is a percentage in whatever unit the flows
// are. For "Lower" the two forms are "Annual Design Flow Lower (in/day)" and "P.O.E. Lower (%)".
std::string AnnualLabel(LookupMode lookup, FlowUnit unit, const std::string& what) {
  return lookup == LookupMode::ValueGivenPOE
             ? InUnit("Annual Design Flow " + what + " (in/day)", unit)
             : "P.O.E. " + what + " (%)";
}

// Pushes two cells even without an interval, so that the cells after it stay under their own
// columns.
void AddBounds(std::vector<std::string>& cells, const std::optional<Interval>& i) {
  cells.push_back(i ? BoundText(i->lower) : kNoFigure);
  cells.push_back(i ? BoundText(i->upper) : kNoFigure);
}

}  // namespace

std::string BoundText(double bound) { return ShownValue(DoubleToText(bound)); }

std::string IntervalText(const std::optional<Interval>& interval) {
  if (!interval) return kNoFigure;
  return BoundText(interval->lower) + " to " + BoundText(interval->upper);
}

std::vector<ResultLine> IntervalLines(const IntervalResult& intervals, FlowUnit unit) {
  const IntervalResult& r = intervals;
  std::vector<ResultLine> lines = {
      {"Interval Confidence (%)", BoundText(r.options.confidence)},
      {"Interval Replicates", std::to_string(r.options.replicates)},
      {"Interval Seed", std::to_string(r.options.seed)},
      {"Interval Years", std::to_string(r.years)},
      {AnnualLabel(r.lookup, unit, "Interval"), IntervalText(r.annual)},
  };
  for (std::size_t m = 0; m < 12; ++m)
    lines.push_back({InUnit(std::string(kMonthNames[m]) + " Interval (in/day)", unit),
                     IntervalText(r.monthly[m])});
  return lines;
}

std::vector<std::string> IntervalColumns(LookupMode lookup, FlowUnit unit) {
  std::vector<std::string> columns = {"Interval Confidence (%)",
                                      "Interval Replicates",
                                      "Interval Seed",
                                      "Interval Years",
                                      AnnualLabel(lookup, unit, "Lower"),
                                      AnnualLabel(lookup, unit, "Upper")};
  // Month outside, bound inside: January Lower, January Upper, February Lower, as AddBounds fills
  // them.
  for (const char* month : kMonthNames)
    for (const char* bound : {" Lower", " Upper"})
      columns.push_back(InUnit(month + std::string(bound) + " (in/day)", unit));
  return columns;
}

std::vector<std::string> IntervalCells(const IntervalResult* intervals) {
  const IntervalResult* r = intervals;
  // Lookup and unit change only the labels, not their number, so any values serve here: 4 + 2 + 12
  // * 2 = 30 empty cells.
  if (!r) return std::vector<std::string>(IntervalColumns(LookupMode::ValueGivenPOE, {}).size());
  std::vector<std::string> cells = {BoundText(r->options.confidence),
                                    std::to_string(r->options.replicates),
                                    std::to_string(r->options.seed), std::to_string(r->years)};
  AddBounds(cells, r->annual);
  for (const auto& month : r->monthly) AddBounds(cells, month);
  return cells;
}

// The pointer refers into the levels of the result passed in, so it must not outlive them.
const LevelIntervals* LevelIntervalsOf(const IntervalResult* intervals, int days) {
  if (!intervals) return nullptr;
  for (const LevelIntervals& l : intervals->levels)
    if (l.days == days) return &l;
  return nullptr;
}

}  // namespace drainedf
