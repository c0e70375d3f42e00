// The report's three forms of one file's results: text lines, a JSON object
// and a CSV row.
#pragma once

#include <string>

#include "commands/result_table.h"
#include "commands/workbench.h"
#include "report/command_line.h"

namespace drainedf {

// Each form takes what the report made of a file: the read command's
// outcome, whose result holds the figures, notes and options and what was
// formed besides (events, agreement), or for a refused file the file, the
// options asked for and the error; and the chart's table for the curve.

// The text block: the result lines ("Label: value"), then the curve when
// asked for. A refused file: its File line (and Period and Season lines)
// and an "Error: " line.
std::string TextBlock(const CommandOutcome& outcome, const ReportOptions& options);

// One JSON object, its lines indented by indent; no line end after the
// closing brace. A refused file: "file" (and the period and season) and
// "error".
std::string JsonObject(const CommandOutcome& outcome, const ReportOptions& options,
                       const std::string& indent);

// The columns of the report's CSV: those of the options, measured ones when
// any file is read as a measured record.
ResultColumns CsvColumns(const ReportOptions& options);

// The CSV header row and one row per file, each ending in CR LF. A refused
// file's row leaves the figures empty and gives the message in "Error".
std::string CsvHeader(const ReportOptions& options);
std::string CsvRow(const CommandOutcome& outcome, const ReportOptions& options);

}  // namespace drainedf
