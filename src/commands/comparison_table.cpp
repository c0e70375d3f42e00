#include "commands/comparison_table.h"

#include "analysis/visible_text.h"
#include "commands/csv.h"
#include "commands/result_lines.h"

namespace drainedf {
namespace {

AnalysisOptions HeaderOptions(const std::vector<RecordResult>& rows) {
  return rows.empty() ? AnalysisOptions{} : rows.front().options;
}

}  // namespace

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
  auto line = [](const std::vector<std::string>& cells) {
    std::string s;
    for (std::size_t i = 0; i < cells.size(); ++i) s += (i ? "\t" : "") + cells[i];
    return s + '\n';
  };
  std::string text = line(ComparisonHeader(HeaderOptions(rows)));
  for (const RecordResult& row : rows) text += line(ComparisonCells(row));
  return text;
}

std::string ComparisonCsv(const std::vector<RecordResult>& rows) {
  std::string text = CsvLine(ComparisonHeader(HeaderOptions(rows)));
  for (const RecordResult& row : rows) text += CsvLine(ComparisonCells(row));
  return text;
}

}  // namespace drainedf
