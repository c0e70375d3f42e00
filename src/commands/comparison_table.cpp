#include "commands/comparison_table.h"

#include "analysis/visible_text.h"
#include "commands/result_lines.h"
#include "commands/result_table.h"

namespace drainedf {

std::vector<std::string> ComparisonHeader(const AnalysisOptions& options) {
  std::vector<std::string> header;
  RecordResult labels;
  labels.options = options;
  for (const ResultLine& line : ResultLines(labels)) header.push_back(line.label);
  header.emplace_back("Notes");
  return header;
}

std::vector<std::string> ComparisonCells(const RecordResult& row) {
  std::vector<std::string> cells;
  for (const ResultLine& line : FileLines(row.file, row.options))
    cells.push_back(VisibleText(line.value));
  for (const ResultLine& line : FigureLines(row.text, row.options))
    cells.push_back(VisibleText(line.value));
  cells.push_back(VisibleText(JoinedNotes(row.notes)));
  return cells;
}

std::string ComparisonTabSeparated(const std::vector<RecordResult>& rows) {
  return ResultsTabSeparated(rows);
}

std::string ComparisonCsv(const std::vector<RecordResult>& rows) { return ResultsCsv(rows); }

}  // namespace drainedf
