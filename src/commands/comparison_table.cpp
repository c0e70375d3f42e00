#include "commands/comparison_table.h"

#include "analysis/visible_text.h"
#include "commands/csv.h"
#include "commands/result_lines.h"

namespace drainedf {
namespace {

std::string JoinedNotes(const std::vector<std::string>& notes) {
  std::string joined;
  for (const std::string& n : notes) joined += (joined.empty() ? "" : "; ") + n;
  return joined;
}

AnalysisOptions HeaderOptions(const std::vector<ComparisonRow>& rows) {
  return rows.empty() ? AnalysisOptions{} : rows.front().options;
}

}  // namespace

std::vector<std::string> ComparisonHeader(const AnalysisOptions& options) {
  std::vector<std::string> header;
  for (const ResultLine& line : ResultLines(FormText{}, {}, options)) header.push_back(line.label);
  header.emplace_back("Notes");
  return header;
}

std::vector<std::string> ComparisonCells(const ComparisonRow& row) {
  std::vector<std::string> cells;
  for (const ResultLine& line : ResultLines(row.text, {}, row.options))
    cells.push_back(VisibleText(line.value));
  cells.push_back(VisibleText(JoinedNotes(row.notes)));
  return cells;
}

std::string ComparisonTabSeparated(const std::vector<ComparisonRow>& rows) {
  auto line = [](const std::vector<std::string>& cells) {
    std::string s;
    for (std::size_t i = 0; i < cells.size(); ++i) s += (i ? "\t" : "") + cells[i];
    return s + '\n';
  };
  std::string text = line(ComparisonHeader(HeaderOptions(rows)));
  for (const ComparisonRow& row : rows) text += line(ComparisonCells(row));
  return text;
}

std::string ComparisonCsv(const std::vector<ComparisonRow>& rows) {
  std::string text = CsvLine(ComparisonHeader(HeaderOptions(rows)));
  for (const ComparisonRow& row : rows) text += CsvLine(ComparisonCells(row));
  return text;
}

}  // namespace drainedf
