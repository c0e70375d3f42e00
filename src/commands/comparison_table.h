// The comparison table in words: one row per record with the file, the
// figures of the boxes in the form that the results show them, and the notes,
// as the window's table shows it. "Copy Results" and "Save Comparison As..."
// take the table of results that the report's CSV writes (result_table.h).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/comparison.h"

namespace drainedf {

// "File", "Period" when a period is chosen, the labels of the figures in
// the unit (the five statistics, the P.O.E., the annual design flow, January
// to December), with `intervals` the intervals' columns of that lookup and
// with `agreement` the agreement's columns as the report names them (in the
// report's order), then "Notes": the labels of the results.
std::vector<std::string> ComparisonHeader(const AnalysisOptions& options, bool agreement = false,
                                          std::optional<LookupMode> intervals = std::nullopt);

// The row's cells under the header of its options: the file and the figures
// shown as data, with `intervals` the row's intervals and with `agreement`
// its agreement (empty cells for a row without), the notes joined by "; ".
// A refused row has empty figures, and its error leads the notes.
std::vector<std::string> ComparisonCells(const RecordResult& row, bool agreement = false,
                                         bool intervals = false);

// Whether a row holds an agreement: the table then has its columns.
bool AnyAgreement(const std::vector<RecordResult>& rows);

// The rows (the main record's first) as the table of results: tab-separated
// lines, each ended by LF, or CSV records, as the report writes them.
std::string ComparisonTabSeparated(const std::vector<RecordResult>& rows);
std::string ComparisonCsv(const std::vector<RecordResult>& rows);

}  // namespace drainedf
