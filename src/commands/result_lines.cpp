/*
 * Turns a record's result into label and value lines and holds the text helpers that shape the
 * values. ResultLines sets the order: the file lines and figures first, then the notes, then
 * whichever optional parts the record holds. The figures come as texts from the form's boxes and
 * only lose their leading blank, while FlowFigureText and DecimalsText round numbers themselves.
 */
#include "commands/result_lines.h"

#include <cmath>

#include "analysis/exact.h"
#include "analysis/season.h"
#include "analysis/text_number.h"
#include "analysis/visible_text.h"
#include "commands/agreement_lines.h"
#include "commands/event_lines.h"
#include "commands/interval_lines.h"

namespace drainedf {

std::string ShownValue(const std::string& box) {
  // Only one blank is removed; an empty box stays empty.
  return !box.empty() && box.front() == ' ' ? box.substr(1) : box;
}

std::string OneLineMessage(const std::string& message) {
  std::string line;
  line.reserve(message.size() + 8);
  for (const char c : message) {
    // Dropping the carriage return makes a CR LF pair count as one break.
    if (c == '\r') continue;
    if (c != '\n') {
      // A break after a colon adds only a blank, so "Cannot read:\nfile" becomes "Cannot read:
      // file" without a doubled colon.
      line += c;
    } else if (!line.empty() && line.back() == ':') {
      line += ' ';
    } else {
      line += ": ";
    }
  }
  return line;
}

std::string DecimalsText(std::optional<double> v, int decimals) {
  if (!v || !std::isfinite(*v)) return kNoFigure;
  const double scale = std::pow(10.0, decimals);
  // To 2 decimals, 0.125 becomes Int(12.5 + 0.5) / 100 = 0.13.
  const double shown = Int(*v * scale + 0.5) / scale;
  // Negative zero also equals 0.0, so it is replaced by plain zero and shows no sign.
  return ShownValue(DoubleToText(shown == 0.0 ? 0.0 : shown));
}

std::string FlowFigureText(std::optional<double> v) {
  if (!v || !std::isfinite(*v)) return kNoFigure;
  const double shown = RoundForDisplay3(*v);
  return ShownValue(DoubleToText(shown == 0.0 ? 0.0 : shown));
}

std::string JoinedNotes(const std::vector<std::string>& notes) {
  std::string joined;
  for (const std::string& n : notes) joined += (joined.empty() ? "" : "; ") + n;
  return joined;
}

std::vector<ResultLine> FigureLines(const FormText& t, const AnalysisOptions& options) {
  const FlowUnit unit = options.unit;
  const bool seasonal = !options.season.IsWholeYear();
  std::vector<ResultLine> lines = {
      {"Number of Days", ShownValue(t.txtNoOfPoints)},
      {"Number of Flow Days", ShownValue(t.txtFlowDays)},
      {InUnit("Maximum Daily flow (in)", unit), ShownValue(t.txtMax)},
      {InUnit("Average Daily Flow (in)", unit), ShownValue(t.txtAvg)},
      {InUnit(seasonal ? "Mean Seasonal Flow (in)" : "Mean Annual Flow (in)", unit),
       ShownValue(t.txtStDev)},
      {"P.O.E. (%)", ShownValue(t.txtPOE)},
      {InUnit("Annual Design Flow (in/day)", unit), ShownValue(t.txtProb)},
  };
  // The boxes are indexed from 0, but the season counts months from 1. Outside the season the dash
  // is shown whatever the box holds.
  for (int m = 0; m < 12; ++m)
    lines.push_back({kMonthNames[m], options.season.Contains(m + 1)
                                         ? ShownValue(t.txtMonthlyDesignFlow[m])
                                         : std::string("-")});
  return lines;
}

std::vector<ResultLine> FileLines(const std::string& path, const AnalysisOptions& options) {
  std::vector<ResultLine> lines = {{"File", VisibleText(path)}};
  if (!options.period.IsWholeRecord()) lines.push_back({"Period", PeriodText(options.period)});
  if (!options.season.IsWholeYear()) lines.push_back({"Season", SeasonText(options.season)});
  return lines;
}

std::vector<ResultLine> ResultLines(const RecordResult& r) {
  std::vector<ResultLine> lines = FileLines(r.file, r.options);
  for (ResultLine& line : FigureLines(r.text, r.options)) lines.push_back(std::move(line));
  for (const auto& n : r.notes) lines.push_back({"Note", n});
  auto add = [&lines](std::vector<ResultLine> more) {
    for (ResultLine& line : more) lines.push_back(std::move(line));
  };
  // The intervals are also passed to the event lines, which can then show those of the fitted
  // levels; null means that none were formed.
  const IntervalResult* intervals = r.intervals ? &*r.intervals : nullptr;
  if (intervals) add(IntervalLines(*intervals, r.options.unit));
  if (r.events) add(EventLines(*r.events, r.options.unit, intervals));
  if (r.measured) add(MeasuredLines(*r.measured));
  if (r.agreement) add(AgreementLines(*r.agreement, r.text.lookup, r.options.unit));
  return lines;
}

}  // namespace drainedf
