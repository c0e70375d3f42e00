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

// The options of the analysis as the inputs block lists them: the period,
// the season, the unit and the lookup, and those of the events, the
// measured record and the agreement that the result holds.
std::vector<ResultLine> OptionLines(const RecordResult& result);

// The figures besides the plain analysis as labelled blocks, in the words
// of the text form: the intervals, the events (their options, then one
// block per duration), a measured record's facts, the agreement.
std::vector<LineBlock> BlocksOf(const RecordResult& result);

// The return-period table of each duration of the events, with the
// intervals of the fitted levels when the intervals hold them.
std::vector<ReturnPeriodTable> ReturnPeriodTablesOf(const EventsResult& events,
                                                    const IntervalResult* intervals = nullptr);

// The parts of the method that the records' figures need.
MethodParts MethodPartsOf(const std::vector<RecordReport>& records);

// The time of the run: now in local time ("2024-05-01 14:03 +0200"), or,
// where SOURCE_DATE_EPOCH holds seconds since 1970, that time in UTC (for
// documents made again to the byte).
std::string RunDateText();

}  // namespace drainedf
