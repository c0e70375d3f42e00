// A record of the HTML report from the read command's results: the
// figures, notes and charts' tables, and the inputs (size, SHA-256, first
// and last records, options).
#pragma once

#include <string>

#include "analysis/snapshot.h"
#include "commands/workbench.h"
#include "report/file_digest.h"
#include "report/html_document.h"

namespace drainedf {

// analysed: what the command read (nothing for a refused file); digest:
// the file's second reading.
RecordReport HtmlRecordOf(const std::string& file, const CommandOutcome& outcome,
                          const PlotSnapshot* analysed, const FileDigest& digest);

// The date of record i as the report names it: the number as the file
// holds it (its single-precision value) with its month and year, or the
// calendar date of a dated record.
std::string RecordDateText(const PlotSnapshot& file, std::size_t i);

// The options of the analysis as the inputs block lists them.
std::vector<ResultLine> OptionLines(const FormText& text, const AnalysisOptions& options);

// The time of the run: now in local time ("2024-05-01 14:03 +0200"), or,
// where SOURCE_DATE_EPOCH holds seconds since 1970, that time in UTC (for
// documents made again to the byte).
std::string RunDateText();

}  // namespace drainedf
