// The results of several records as one table: a header and a row of cells
// per record, the same columns whichever front writes them. The report's
// CSV, the window's "Save Comparison As..." and its copy of the comparison
// are this table.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/events.h"
#include "commands/form_text.h"
#include "commands/record_result.h"

namespace drainedf {

// Which columns the table has: "File"; "Period From" and "Period To" with a
// period, "Season" with a season; the figures in the unit (the five
// statistics, the P.O.E., the annual design flow, January to December); the
// intervals' columns (their annual figure the one that the lookup gives); a
// measured record's days, unit and area; the events' columns (with the
// levels' intervals when there are intervals); the agreement's columns;
// then "Notes" and "Error".
struct ResultColumns {
  AnalysisOptions options;
  LookupMode lookup = LookupMode::ValueGivenPOE;
  bool intervals = false;
  bool measured = false;
  std::optional<EventOptions> events;
  bool agreement = false;
};

// The columns of these rows: the first row's options and lookup, and the
// interval, measured, event and agreement columns when any row holds them
// (the events' as the first row with events asked for them).
ResultColumns ColumnsOfRows(const std::vector<RecordResult>& rows);

std::vector<std::string> ResultHeader(const ResultColumns& columns);

// The row's cells under the header: the file, the period and season, the
// figures, the notes joined by "; " and the error on one line, each shown
// as data; a refused record's figures are empty.
std::vector<std::string> ResultCells(const ResultColumns& columns, const RecordResult& row);

// The header of the rows' columns and each row, as CSV records (CR LF) or
// as tab-separated lines (LF).
std::string ResultsCsv(const std::vector<RecordResult>& rows);
std::string ResultsTabSeparated(const std::vector<RecordResult>& rows);

}  // namespace drainedf
