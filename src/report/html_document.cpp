#include "report/html_document.h"

namespace drainedf {

void SetFigures(RecordReport& record, const FormText& text, const AnalysisOptions& options) {
  // The five statistics, the P.O.E. and the annual design flow, the months.
  constexpr std::size_t kStatistics = 5, kDesign = 2;
  const std::vector<ResultLine> lines = FigureLines(text, options);
  record.statistics.assign(lines.begin(), lines.begin() + kStatistics);
  record.design.assign(lines.begin() + kStatistics, lines.begin() + kStatistics + kDesign);
  record.monthly.assign(lines.begin() + kStatistics + kDesign, lines.end());
}

}  // namespace drainedf
