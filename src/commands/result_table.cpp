/*
 * Builds one table from several results, as CSV or tab-separated text. ColumnsOfRows first settles
 * the columns for the whole table, then ResultHeader and ResultCells both follow that choice.
 * Their conditions must stay the same and in the same order, or the cells no longer stand under
 * their headings. The two output forms differ only in the function that turns cells into a line.
 */
#include "commands/result_table.h"

#include "analysis/season.h"
#include "analysis/visible_text.h"
#include "commands/agreement_lines.h"
#include "commands/csv.h"
#include "commands/event_lines.h"
#include "commands/interval_lines.h"
#include "commands/result_lines.h"

namespace drainedf {
namespace {

// An end of the period that is left open gives an empty cell.
std::string YearCell(const std::optional<std::int32_t>& year) {
  return year ? std::to_string(*year) : "";
}

template <typename Line>
std::string Table(const std::vector<RecordResult>& rows, Line line) {
  const ResultColumns columns = ColumnsOfRows(rows);
  std::string text = line(ResultHeader(columns));
  for (const RecordResult& row : rows) text += line(ResultCells(columns, row));
  return text;
}

}  // namespace

ResultColumns ColumnsOfRows(const std::vector<RecordResult>& rows) {
  // Without rows the defaults remain, so the table is still a header with the figures.
  ResultColumns c;
  if (!rows.empty()) {
    c.options = rows.front().options;
    c.lookup = rows.front().text.lookup;
  }
  for (const RecordResult& row : rows) {
    c.intervals = c.intervals || row.intervals.has_value();
    c.measured = c.measured || row.measured.has_value();
    // The first row with events fixes the event columns; different options in later rows do not
    // change them.
    if (!c.events && row.events) c.events = row.events->options;
    c.agreement = c.agreement || row.agreement.has_value();
  }
  return c;
}

std::vector<std::string> ResultHeader(const ResultColumns& c) {
  std::vector<std::string> header = {"File"};
  if (!c.options.period.IsWholeRecord()) {
    header.emplace_back("Period From");
    header.emplace_back("Period To");
  }
  if (!c.options.season.IsWholeYear()) header.emplace_back("Season");
  // Only the labels are used here, so an empty form is enough.
  for (const ResultLine& line : FigureLines(FormText{}, c.options)) header.push_back(line.label);
  if (c.intervals)
    for (std::string& column : IntervalColumns(c.lookup, c.options.unit))
      header.push_back(std::move(column));
  if (c.measured)
    for (std::string& column : MeasuredColumns()) header.push_back(std::move(column));
  if (c.events)
    for (std::string& column : EventColumns(*c.events, c.options.unit, c.intervals))
      header.push_back(std::move(column));
  if (c.agreement)
    for (std::string& column : AgreementColumns(c.options.unit))
      header.push_back(std::move(column));
  header.emplace_back("Notes");
  header.emplace_back("Error");
  return header;
}

// The conditions test the table's columns, not the row, so that a row lacking a part still goes
// through the same steps; the cell functions then get a null pointer for it.
std::vector<std::string> ResultCells(const ResultColumns& c, const RecordResult& row) {
  const bool refused = row.Refused();
  std::vector<std::string> cells = {row.file};
  if (!c.options.period.IsWholeRecord()) {
    cells.push_back(YearCell(row.options.period.first));
    cells.push_back(YearCell(row.options.period.last));
  }
  if (!c.options.season.IsWholeYear()) cells.push_back(SeasonText(row.options.season));
  // A refused row still runs through all figure lines, leaving one empty cell for each, so that
  // its notes and error stay in their own columns.
  for (const ResultLine& line : FigureLines(row.text, row.options))
    cells.push_back(refused ? "" : line.value);
  auto add = [&cells](std::vector<std::string> more) {
    for (std::string& cell : more) cells.push_back(std::move(cell));
  };
  const IntervalResult* intervals = row.intervals ? &*row.intervals : nullptr;
  if (c.intervals) add(IntervalCells(intervals));
  if (c.measured) add(MeasuredCells(row.measured ? &*row.measured : nullptr));
  if (c.events)
    add(EventCells(*c.events, row.events ? &*row.events : nullptr, c.intervals, intervals));
  if (c.agreement) add(AgreementCells(row.agreement ? &*row.agreement : nullptr, row.text.lookup));
  cells.push_back(JoinedNotes(row.notes));
  cells.push_back(OneLineMessage(row.error));
  // Done last, over the finished row, so that paths, notes and errors all pass through it.
  for (std::string& cell : cells) cell = VisibleText(cell);
  return cells;
}

std::string ResultsCsv(const std::vector<RecordResult>& rows) {
  return Table(rows, [](const std::vector<std::string>& cells) { return CsvLine(cells); });
}

std::string ResultsTabSeparated(const std::vector<RecordResult>& rows) {
  // The tab goes before every cell but the first, so no line ends in an empty extra column.
  return Table(rows, [](const std::vector<std::string>& cells) {
    std::string s;
    for (std::size_t i = 0; i < cells.size(); ++i) s += (i ? "\t" : "") + cells[i];
    return s + '\n';
  });
}

}  // namespace drainedf
