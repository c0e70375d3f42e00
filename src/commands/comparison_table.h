// The comparison table in words: one row per record with the file, the
// figures of the boxes in the form that the results show them, and the notes,
// as the window's table shows it. "Copy Results" and "Save Comparison As..."
// take the table of results that the report's CSV writes (result_table.h).
#pragma once

#include <string>
#include <vector>

#include "commands/comparison.h"

namespace drainedf {

// "File", "Period" when a period is chosen, the labels of the figures in
// the unit (the five statistics, the P.O.E., the annual design flow, January
// to December), then "Notes": the labels of the results.
std::vector<std::string> ComparisonHeader(const AnalysisOptions& options);

// The row's cells under the header of its options: the file and the figures
// shown as data, the notes joined by "; ".
std::vector<std::string> ComparisonCells(const RecordResult& row);

// The rows (the main record's first) as the table of results: tab-separated
// lines, each ended by LF, or CSV records, as the report writes them.
std::string ComparisonTabSeparated(const std::vector<RecordResult>& rows);
std::string ComparisonCsv(const std::vector<RecordResult>& rows);

}  // namespace drainedf
