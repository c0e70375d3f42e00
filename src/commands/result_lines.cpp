#include "commands/result_lines.h"

#include "analysis/season.h"
#include "analysis/visible_text.h"

namespace drainedf {

std::string ShownValue(const std::string& box) {
  return !box.empty() && box.front() == ' ' ? box.substr(1) : box;
}

std::string JoinedNotes(const std::vector<std::string>& notes) {
  std::string joined;
  for (const std::string& n : notes) joined += (joined.empty() ? "" : "; ") + n;
  return joined;
}

std::string MeanFlowLabel(const AnalysisOptions& options) {
  return InUnit(options.season.IsWholeYear() ? kMeanAnnualFlowLabel : "Mean Seasonal Flow (in)",
                options.unit);
}

std::vector<ResultLine> FigureLines(const FormText& t, const AnalysisOptions& options) {
  const FlowUnit unit = options.unit;
  std::vector<ResultLine> lines = {
      {"Number of Days", ShownValue(t.txtNoOfPoints)},
      {"Number of Flow Days", ShownValue(t.txtFlowDays)},
      {InUnit("Maximum Daily flow (in)", unit), ShownValue(t.txtMax)},
      {InUnit("Average Daily Flow (in)", unit), ShownValue(t.txtAvg)},
      {MeanFlowLabel(options), ShownValue(t.txtStDev)},
      {"P.O.E. (%)", ShownValue(t.txtPOE)},
      {InUnit("Annual Design Flow (in/day)", unit), ShownValue(t.txtProb)},
  };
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
  return lines;
}

}  // namespace drainedf
