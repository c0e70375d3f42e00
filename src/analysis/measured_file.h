// Reading a measured record: a delimited text file (comma, semicolon or tab)
// with a header row, a date (and time) column and a flow column, as
// measured_format.h describes it. Its rows become days (measured_days.h);
// the days present make a dated snapshot, analysed exactly as the plot file
// that holds one line per present day, in date order: the entry count is
// the number of present days, and each record carries its calendar day.
// A missing day is never a day without flow.
#pragma once

#include <cstdint>
#include <optional>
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

// The head of a measured record as the format reads it, for a user who is
// to choose the format: the header, the first rows cut into cells (up to
// 20), the delimiter, and the columns (from 1; 0: none found, or no time
// column) and the unit that the format gives or finds. The error says why
// the file, or its head, cannot be read so: the columns and the unit are
// what was found before it (a discharge without an area still has its
// columns and unit). Only the file's first pieces are read.
struct MeasuredPreview {
  std::vector<std::string> header;
  std::vector<std::vector<std::string>> rows;
  char delimiter = ',';
  std::int32_t dateColumn = 0;
  std::int32_t timeColumn = 0;
  std::int32_t flowColumn = 0;
  std::optional<MeasuredUnit> unit;
  std::optional<PlotFileError> error;
};
MeasuredPreview PreviewMeasuredFile(const std::string& path, const MeasuredFormat& format);

// "Years below 90 % complete: 1990 (45.2 %), 2003 (88.8 %)." (the share
// rounded down to one decimal); empty when every year has 90 % or more.
std::string IncompleteYearsNote(const std::vector<YearCompleteness>& years);
// "N days have a negative flow, analysed as they are; the first is DATE."
std::string NegativeFlowNote(std::int64_t days, std::int32_t firstDay);

}  // namespace drainedf
