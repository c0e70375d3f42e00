/*
 * Lays the comparison out as a header and cells that are matched by position. Both are put
 * together in the same order: file and figures from the result lines, then intervals, agreement
 * and notes. The two switches must therefore agree between the header and its rows, and
 * AnyAgreement tells from the rows whether the agreement's columns are needed. The text forms are
 * passed on to the table of results.
 */
#include "commands/comparison_table.h"

#include "analysis/visible_text.h"
#include "commands/agreement_lines.h"
#include "commands/interval_lines.h"
#include "commands/result_lines.h"
#include "commands/result_table.h"

namespace drainedf {

std::vector<std::string> ComparisonHeader(const AnalysisOptions& options, bool agreement,
                                          std::optional<LookupMode> intervals) {
  std::vector<std::string> header;
  // An otherwise empty result is enough here, as only the labels are taken; its options bring in
  // the period and the unit.
  RecordResult labels;
  labels.options = options;
  for (const ResultLine& line : ResultLines(labels)) header.push_back(line.label);
  if (intervals)
    for (std::string& column : IntervalColumns(*intervals, options.unit))
      header.push_back(std::move(column));
  if (agreement)
    for (std::string& column : AgreementColumns(options.unit)) header.push_back(std::move(column));
  header.emplace_back("Notes");
  return header;
}

std::vector<std::string> ComparisonCells(const RecordResult& row, bool agreement, bool intervals) {
  std::vector<std::string> cells;
  for (const ResultLine& line : FileLines(row.file, row.options))
    cells.push_back(VisibleText(line.value));
  // A record without figures (none in the period) shows why in their place.
  for (const ResultLine& line : FigureLines(row.text, row.options))
    cells.push_back(row.Refused() ? std::string() : VisibleText(line.value));
  // The switch decides, not what the row holds, so that a row without intervals still fills its
  // columns.
  if (intervals)
    for (const std::string& cell : IntervalCells(row.intervals ? &*row.intervals : nullptr))
      cells.push_back(VisibleText(cell));
  if (agreement)
    for (std::string& cell :
         AgreementCells(row.agreement ? &*row.agreement : nullptr, row.text.lookup))
      cells.push_back(VisibleText(cell));
  std::vector<std::string> notes = row.notes;
  if (row.Refused()) notes.insert(notes.begin(), row.error);
  cells.push_back(VisibleText(JoinedNotes(notes)));
  return cells;
}

bool AnyAgreement(const std::vector<RecordResult>& rows) {
  for (const RecordResult& row : rows)
    if (row.agreement) return true;
  return false;
}

std::string ComparisonTabSeparated(const std::vector<RecordResult>& rows) {
  return ResultsTabSeparated(rows);
}

std::string ComparisonCsv(const std::vector<RecordResult>& rows) { return ResultsCsv(rows); }

}  // namespace drainedf
