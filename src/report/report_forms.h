// The report's three forms of one file's results: text lines, a JSON object
// and a CSV row.
#pragma once

#include <string>

#include "commands/workbench.h"
#include "report/command_line.h"

namespace drainedf {

// Each form takes a file as given and what the read command did with it:
// Done with its result (figures, notes, options) and the chart's table, or
// Refused with the message.

// The text block: "Label: value" lines, then the curve when asked for. A
// refused file: its File line (and Period line) and an "Error: " line.
std::string TextBlock(const std::string& file, const CommandOutcome& outcome,
                      const ReportOptions& options);

// One JSON object, its lines indented by indent; no line end after the
// closing brace. A refused file: "file" (and the period) and "error".
std::string JsonObject(const std::string& file, const CommandOutcome& outcome,
                       const ReportOptions& options, const std::string& indent);

// The CSV header row and one row per file, each ending in CR LF. A refused
// file's row leaves the figures empty and gives the message in "Error".
std::string CsvHeader(const ReportOptions& options);
std::string CsvRow(const std::string& file, const CommandOutcome& outcome,
                   const ReportOptions& options);

}  // namespace drainedf
