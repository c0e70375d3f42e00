/*
 * Picks one of two loaders for a path, by the explicit choice or else by the name's ending.
 */
#include "analysis/record_source.h"

#include "analysis/measured_file.h"
#include "analysis/plain_text.h"

namespace drainedf {

bool IsMeasuredFileName(std::string_view path) {
  // A shorter name would make size() - 4 wrap around and substr throw.
  if (path.size() < 4) return false;
  const std::string_view end = path.substr(path.size() - 4);
  return SameIgnoringCase(end, ".csv") || SameIgnoringCase(end, ".tsv");
}

bool RecordSource::ReadsMeasured(const std::string& path) const {
  switch (reader) {
    case Reader::ByName: return IsMeasuredFileName(path);
    case Reader::PlotFile: return false;
    case Reader::Measured: return true;
  }
  return false;
}

SnapshotResult LoadRecordSnapshot(const std::string& path, std::int64_t minRecords,
                                  const AnalysisOptions& options, const RecordSource& source,
                                  const WorkSharing& sharing, const std::stop_token& stop) {
  // The minimum record count, the work sharing and the stop token reach only the plot loader.
  if (source.ReadsMeasured(path)) return LoadMeasuredSnapshot(path, source.measured, options);
  return LoadPlotSnapshot(path, minRecords, options, sharing, stop);
}

}  // namespace drainedf
