// Reading a measured record: a delimited text file (comma, semicolon or tab)
// with a header row, a date (and time) column and a flow column, as
// measured_format.h describes it. Its rows become days (measured_days.h);
// the days present make a dated snapshot, analysed exactly as the plot file
// that holds one line per present day, in date order: the entry count is
// the number of present days, and each record carries its calendar day.
// A missing day is never a day without flow.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/measured_facts.h"
#include "analysis/measured_format.h"
#include "analysis/plot_file.h"

namespace drainedf {

// Reads the regular file at path (opened as plot files are: without
// blocking, nothing but a regular file) in pieces, in memory bounded by the
// days and the longest line allowed. The snapshot's flows are in the unit of
// the options, its dates year plus fraction ((day of the year - 0.25) / the
// days of the year), its `measured` the facts. With a period, the days of
// the years in it. The first problem refuses the file (PlotFileError, with
// the line and the column where there is one).
SnapshotResult LoadMeasuredSnapshot(const std::string& path, const MeasuredFormat& format,
                                    const AnalysisOptions& options = {});

// The same over text in memory (tests, fuzzing, benchmarks), whole or in
// pieces that follow one another.
SnapshotResult ScanMeasuredText(std::string_view text, const std::string& path,
                                const MeasuredFormat& format, const AnalysisOptions& options = {});
SnapshotResult ScanMeasuredPieces(const std::vector<std::string_view>& pieces,
                                  const std::string& path, const MeasuredFormat& format,
                                  const AnalysisOptions& options = {});

// "Years below 90 % complete: 1990 (45.2 %), 2003 (88.8 %)." (the share
// rounded down to one decimal); empty when every year has 90 % or more.
std::string IncompleteYearsNote(const std::vector<YearCompleteness>& years);
// "N days have a negative flow, analysed as they are; the first is DATE."
std::string NegativeFlowNote(std::int64_t days, std::int32_t firstDay);

}  // namespace drainedf
