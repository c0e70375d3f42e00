// The daily plot file: counting its entries and reading its records.
//
// A plot file holds one record of eight numbers per line. Entries, which give
// the count of days, run up to the next comma or line end; numbers are read
// eight to a record wherever the lines break. One scan of the file yields
// both, so that every pass of a command can be served from one snapshot.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/parallel.h"
#include "analysis/snapshot.h"

namespace drainedf {

// One record of the plot file: eight numbers in file order. Position 1 (index
// 0) is the date as year plus fraction, position 5 (index 4) the daily drain
// flow in centimetres.
struct DailyRecord {
  std::array<float, 8> values{};
  float Date() const { return values[0]; }
  float FlowCentimetres() const { return values[4]; }
};

// Why a file cannot be analysed.
struct PlotFileError {
  enum class Kind {
    CannotOpen,         // not a regular file, or the system cannot read it
    OutOfRange,         // a number beyond the single-precision range
    NoRecords,          // no entries, or no complete record among them
    TooManyEntries,     // more entries than a signed 32-bit count holds
    TotalOutOfRange,    // the flow days add up beyond the single range
    MeanOutOfRange,     // the total over the years is beyond the single range
    NoRecordsInPeriod,  // no record in the period asked for
    NoRecordsInSeason,  // no record of the period in the season asked for
    OutOfMemory,        // the command ran out of memory
    BadMeasuredRecord,  // a measured record that cannot be read: reason says why
    Changed,            // the file changed while it was read, twice running
    Stopped,            // the caller asked the reading to stop
  };
  Kind kind = Kind::CannotOpen;
  std::string path;
  std::string reason;        // CannotOpen: the system's reason; BadMeasuredRecord: what
                             // is wrong, where (measured_problem.h)
  std::int64_t line = 0;     // OutOfRange, BadMeasuredRecord: line of the item, from 1
  std::int64_t item = 0;     // OutOfRange: item within that line; BadMeasuredRecord: column
  std::string itemText;      // OutOfRange, BadMeasuredRecord: the item as it stands (shortened)
  std::int64_t entries = 0;  // TooManyEntries: the entries counted
  Period period;             // NoRecordsInPeriod, NoRecordsInSeason: the period asked for
  Season season;             // NoRecordsInSeason: the season asked for

  static PlotFileError Of(Kind kind, const std::string& path);
  // The words that reach the user.
  std::string Message() const;
};

// The identity of the regular file at path as it stands; nothing when there
// is none there (or it is not a regular file).
std::optional<FileIdentity> IdentityOfFile(const std::string& path);
// The identity of an open file; nothing when it is not a regular file.
std::optional<FileIdentity> IdentityOfOpenFile(int fd);

// Scans the file once. Records are kept up to max(entry count, minRecords):
// no reader of a command asks for more. A number beyond the single-precision
// range within the records read refuses the file, as do a file that cannot be
// read, one without entries, one whose entries hold no complete record and
// one with more entries than a signed 32-bit count holds.
//
// No later pass over the file trusts that it sees what an earlier one saw:
// a file whose identity after the scan is not the one before it, or whose
// passes do not fit together, changed while it was read. It is read again
// once; changed again, it is refused. A stop requested ends the reading
// between two pieces of the file, refused as Stopped.
//
// Only a regular file is read, opened without blocking; anything else is
// refused before a byte is read, and so is a file whose reading would wait.
// The holes of a sparse file read as the NULs they stand for without being
// read. Nothing is allocated from the file's length. A large file is
// scanned in chunks on the threads that `sharing` allows, with the
// same results as on one thread.
//
// With a period, the snapshot is that of a file holding only the lines of
// the records in the period, in their order: its entry count is the number
// of those records. A period without any record refuses the file.
struct SnapshotResult {
  std::optional<PlotSnapshot> snapshot;
  std::optional<PlotFileError> error;
};
SnapshotResult LoadPlotSnapshot(const std::string& path, std::int64_t minRecords = 0,
                                const AnalysisOptions& options = {},
                                const WorkSharing& sharing = {}, const std::stop_token& stop = {});

// The same scan over text in memory (tests, fuzzing, benchmarks), whole or
// in pieces that follow one another.
SnapshotResult ScanPlotText(const std::string& text, const std::string& path,
                            std::int64_t minRecords = 0, const AnalysisOptions& options = {});
SnapshotResult ScanPlotPieces(const std::vector<std::string_view>& pieces, const std::string& path,
                              std::int64_t minRecords = 0, const AnalysisOptions& options = {});

// Cuts a snapshot to the records of the period (by YearOfRecord), as a file
// cut to their lines would give them: one entry per record. A period
// without any record refuses the file.
std::optional<PlotFileError> CutToPeriod(PlotSnapshot& s, const std::string& path,
                                         const Period& period);

// YearCount: the entry count over 365.25, held in single precision.
float YearCountOf(std::int32_t count);

}  // namespace drainedf
