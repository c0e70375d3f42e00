// The comparison table in words: one row per record with the file, the
// figures of the boxes in the form that the results show them, and the notes.
// "Copy Results" takes it as tab-separated lines, "Save Comparison As..." as
// CSV.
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

// The header of the first row's options (the main record's) and each row, cells separated by
// tabs, each line ended by LF.
std::string ComparisonTabSeparated(const std::vector<RecordResult>& rows);

// The same as CSV records.
std::string ComparisonCsv(const std::vector<RecordResult>& rows);

}  // namespace drainedf
