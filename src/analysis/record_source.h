// Which reader a file goes to: the plot file's or the measured record's,
// chosen by the user or by the file's name.
#pragma once

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

#include "analysis/analysis_options.h"
#include "analysis/measured_format.h"
#include "analysis/parallel.h"
#include "analysis/plot_file.h"

namespace drainedf {

struct RecordSource {
  enum class Reader {
    ByName,    // a measured record when the name ends in .csv or .tsv, else a plot file
    PlotFile,  // whatever the name
    Measured,  // whatever the name
  };
  Reader reader = Reader::ByName;
  // How a measured record is read.
  MeasuredFormat measured;

  bool ReadsMeasured(const std::string& path) const;
  bool operator==(const RecordSource&) const = default;
};

// Whether a file's name ends in ".csv" or ".tsv", ignoring case.
bool IsMeasuredFileName(std::string_view path);

// The file at path read by the reader that the source gives it: a plot file
// as LoadPlotSnapshot reads it (a stop requested ends its reading), a
// measured record as LoadMeasuredSnapshot.
SnapshotResult LoadRecordSnapshot(const std::string& path, std::int64_t minRecords,
                                  const AnalysisOptions& options, const RecordSource& source,
                                  const WorkSharing& sharing = {},
                                  const std::stop_token& stop = {});

}  // namespace drainedf
