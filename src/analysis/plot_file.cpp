#include "analysis/plot_file.h"

#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <algorithm>
#include <limits>
#include <memory>

#include "analysis/chunked_scan.h"
#include "analysis/exact.h"
#include "analysis/parallel.h"
#include "analysis/plot_scanner.h"
#include "analysis/regular_file.h"
#include "analysis/season.h"
#include "analysis/visible_text.h"

namespace drainedf {
namespace {

constexpr std::size_t kChunkSize = 1 << 18;

constexpr std::int64_t kMostEntries = std::numeric_limits<std::int32_t>::max();
// As many records as there can be: every one is kept.
constexpr std::int64_t kEveryRecord = std::numeric_limits<std::int64_t>::max() / 8;

SnapshotResult Refused(PlotFileError e) {
  SnapshotResult r;
  r.error = std::move(e);
  return r;
}

PlotFileError TooManyEntries(const std::string& path, std::int64_t entries) {
  PlotFileError e = PlotFileError::Of(PlotFileError::Kind::TooManyEntries, path);
  e.entries = entries;
  return e;
}

// Reads an open regular file to its end in pieces on this thread. Where the
// file has fewer blocks than its length needs, the system is asked for its
// holes, which go to the scanner as the NULs they read as.
std::optional<PlotFileError> ReadRegularFile(int fd, const struct stat& st, const std::string& path,
                                             PlotScanner& scanner, const std::stop_token& stop) {
  bool holes = HasHoles(st);
  off_t at = 0;
  const std::unique_ptr<char[]> buffer(new char[kChunkSize]);
  for (;;) {
    if (stop.stop_requested()) return PlotFileError::Of(PlotFileError::Kind::Stopped, path);
    if (holes) {
      const off_t data = ::lseek(fd, at, SEEK_DATA);
      if (data > at) {
        scanner.FeedZeros(static_cast<std::uint64_t>(data - at));
        at = data;
      } else if (data < 0) {
        // ENXIO: no data after `at`, a hole up to the end; any other error:
        // the file system does not tell its holes.
        if (errno == ENXIO) {
          const off_t end = ::lseek(fd, 0, SEEK_END);
          if (end > at) {
            scanner.FeedZeros(static_cast<std::uint64_t>(end - at));
            at = end;
          }
        }
        holes = false;
        if (::lseek(fd, at, SEEK_SET) < 0) return CannotOpen(path, std::strerror(errno));
      }
    }
    const ssize_t got = ::read(fd, buffer.get(), kChunkSize);
    if (got < 0) {
      if (errno == EINTR) continue;
      return ReadFailure(path, errno);
    }
    if (got == 0) return std::nullopt;
    scanner.Feed(buffer.get(), static_cast<std::size_t>(got));
    at += got;
  }
}

// The stop, or the change, that ended a scan in chunks.
PlotFileError Ended(const ChunkedScan& chunked, const std::string& path) {
  if (chunked.readError != 0) return ReadFailure(path, chunked.readError);
  if (chunked.stopped) return PlotFileError::Of(PlotFileError::Kind::Stopped, path);
  return PlotFileError::Of(PlotFileError::Kind::Changed, path);
}

// Scans the open regular file: in chunks on several threads when it is
// large enough to gain and has no holes, else on this thread from the
// file's offset, which is its start.
std::optional<PlotFileError> ScanRegularFile(int fd, const struct stat& st, const std::string& path,
                                             FlowUnit unit, const WorkSharing& sharing,
                                             const std::stop_token& stop, ScannedText& text) {
  const auto size = static_cast<std::uint64_t>(st.st_size);
  unsigned threads = 1;
  std::uint64_t chunkBytes = sharing.chunkBytes;
  if (sharing.threads != 1 && !HasHoles(st) && (chunkBytes > 0 || size >= kSharedScanFrom)) {
    threads = ThreadsOf(sharing.threads);
    if (chunkBytes == 0) chunkBytes = ChunkBytesFor(size, threads);
  }
  if (threads > 1 && size > chunkBytes) {
    ChunkedScan chunked = ScanInChunks(fd, size, unit, threads, chunkBytes, stop);
    if (chunked.readError != 0 || chunked.stopped || chunked.changed) return Ended(chunked, path);
    text = std::move(chunked.text);
    return std::nullopt;
  }
  PlotScanner scanner(unit);
  if (auto error = ReadRegularFile(fd, st, path, scanner, stop)) return error;
  scanner.Finish();
  text = ScannedTextOf(scanner);
  return std::nullopt;
}

// Scans the regular file at path; the error says why it could not. A file
// that changes while it is read (its identity after the scan is not the
// one before, or the scan's passes did not see the same bytes) is read
// again once, then refused. The identity is that of a file that had
// settled before the reading began.
std::optional<PlotFileError> ScanFile(const std::string& path, const AnalysisOptions& options,
                                      const WorkSharing& sharing, const std::stop_token& stop,
                                      ScannedText& text, std::optional<FileIdentity>& identity) {
  OpenedFile file;
  if (auto error = OpenRegularFile(path, file)) return error;
  std::optional<PlotFileError> error = ReadWhileUnchanged(file, path, [&](const struct stat& st) {
    text = ScannedText{};
    return ScanRegularFile(file.fd.get(), st, path, options.unit, sharing, stop, text);
  });
  if (error) {
    text = ScannedText{};
    return error;
  }
  identity = file.identity;
  return std::nullopt;
}

// The first `wanted` records of a finished scan, for `entries` entries
// (at most kMostEntries). The items of the records that the readers take
// are checked; an incomplete last record is read too, though not used.
SnapshotResult TakeRecords(ScannedText& text, const std::string& path, std::int64_t entries,
                           std::int64_t wanted) {
  const auto& bad = text.outOfRange;
  if (bad && bad->ordinal < wanted * 8) {
    PlotFileError e = PlotFileError::Of(PlotFileError::Kind::OutOfRange, path);
    e.line = bad->line;
    e.item = bad->item;
    e.itemText = bad->text;
    return Refused(std::move(e));
  }
  auto& dates = text.dates;
  auto& flows = text.flows;
  if (entries == 0 || dates.empty())
    return Refused(PlotFileError::Of(PlotFileError::Kind::NoRecords, path));
  SnapshotResult result;
  PlotSnapshot& snap = result.snapshot.emplace();
  snap.firstYear = YearOfDate(dates.front());
  snap.lastYear = YearOfDate(dates.back());
  if (static_cast<std::int64_t>(dates.size()) > wanted) {
    snap.recordsInFile = static_cast<std::int64_t>(dates.size());
    snap.recordsTaken = wanted;
    snap.entriesCounted = entries;
  }
  snap.notNumbers = text.notNumbers;
  if (text.firstNotNumber) {
    snap.firstNotNumberLine = text.firstNotNumber->line;
    snap.firstNotNumber = text.firstNotNumber->text;
  }
  if (static_cast<std::int64_t>(dates.size()) > wanted) {
    dates.resize(static_cast<std::size_t>(wanted));
    flows.resize(static_cast<std::size_t>(wanted));
  }
  snap.entryCount = static_cast<std::int32_t>(std::min(entries, kMostEntries));
  snap.dates = std::move(dates);
  snap.flows = std::move(flows);
  return result;
}

SnapshotResult FinishScan(ScannedText& text, const std::string& path, std::int64_t minRecords,
                          const AnalysisOptions& options) {
  if (!options.period.IsWholeRecord()) {
    // Every complete record may belong to the period: keep them all, then
    // cut. The entries of the whole file do not count.
    SnapshotResult whole = TakeRecords(text, path, text.entries, kEveryRecord);
    if (whole.error) return whole;
    if (auto error = CutToPeriod(*whole.snapshot, path, options.period))
      return Refused(std::move(*error));
    return whole;
  }
  const std::int64_t entries = text.entries;
  if (entries > kMostEntries) return Refused(TooManyEntries(path, entries));
  return TakeRecords(text, path, entries, std::max(entries, minRecords));
}

}  // namespace

PlotFileError PlotFileError::Of(Kind kind, const std::string& path) {
  PlotFileError e;
  e.kind = kind;
  e.path = path;
  return e;
}

std::string PlotFileError::Message() const {
  // The name and the item are data: control characters never reach the
  // words shown raw.
  const std::string shown = VisibleText(path);
  const std::string cannotAnalyse = "Cannot analyse the file \"" + shown + "\":\n";
  switch (kind) {
    case Kind::CannotOpen: return "Cannot open the file \"" + shown + "\":\n" + reason + ".";
    case Kind::OutOfRange:
      return cannotAnalyse + "line " + std::to_string(line) + ", item " + std::to_string(item)
             + " (\"" + VisibleText(itemText)
             + "\") is beyond the range of single-precision numbers.";
    case Kind::NoRecords: return "The file holds no daily records: " + shown;
    case Kind::TooManyEntries:
      return cannotAnalyse + "it holds " + std::to_string(entries) + " entries, more than the "
             + std::to_string(kMostEntries) + " that can be counted.";
    case Kind::TotalOutOfRange:
      return cannotAnalyse + "its daily flows add up beyond the range of single-precision numbers.";
    case Kind::MeanOutOfRange:
      return cannotAnalyse
             + "its mean annual flow is beyond the range of single-precision numbers.";
    case Kind::NoRecordsInPeriod:
      return "The file \"" + shown + "\" holds no daily records from " + PeriodText(period) + ".";
    case Kind::NoRecordsInSeason:
      return "The file \"" + shown + "\" holds no daily records in the season " + SeasonText(season)
             + (period.IsWholeRecord() ? std::string() : " from " + PeriodText(period)) + ".";
    case Kind::OutOfMemory: return cannotAnalyse + "not enough memory to analyse it.";
    case Kind::BadMeasuredRecord: return cannotAnalyse + reason;
    case Kind::Changed: return "The file changed while it was read: " + path;
    case Kind::Stopped: return "The reading of the file was stopped: " + path;
  }
  return {};
}

SnapshotResult LoadPlotSnapshot(const std::string& path, std::int64_t minRecords,
                                const AnalysisOptions& options, const WorkSharing& sharing,
                                const std::stop_token& stop) {
  ScannedText text;
  std::optional<FileIdentity> identity;
  if (auto error = ScanFile(path, options, sharing, stop, text, identity))
    return Refused(std::move(*error));
  SnapshotResult result = FinishScan(text, path, minRecords, options);
  if (result.snapshot) result.snapshot->identity = identity;
  return result;
}

SnapshotResult ScanPlotText(const std::string& text, const std::string& path,
                            std::int64_t minRecords, const AnalysisOptions& options) {
  return ScanPlotPieces({text}, path, minRecords, options);
}

SnapshotResult ScanPlotPieces(const std::vector<std::string_view>& pieces, const std::string& path,
                              std::int64_t minRecords, const AnalysisOptions& options) {
  PlotScanner scanner(options.unit);
  for (std::string_view piece : pieces) scanner.Feed(piece.data(), piece.size());
  scanner.Finish();
  ScannedText text = ScannedTextOf(scanner);
  return FinishScan(text, path, minRecords, options);
}

std::optional<FileIdentity> IdentityOfFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return IdentityOf(st);
}

std::optional<PlotFileError> CutToPeriod(PlotSnapshot& s, const std::string& path,
                                         const Period& period) {
  const std::size_t kept = KeepRecords(s, [&](std::size_t i) {
    const std::int32_t year = YearOfRecord(s, i);
    return !((period.first && year < *period.first) || (period.last && year > *period.last));
  });
  if (kept == 0) {
    PlotFileError e = PlotFileError::Of(PlotFileError::Kind::NoRecordsInPeriod, path);
    e.period = period;
    return e;
  }
  const auto entries = static_cast<std::int64_t>(kept);
  if (entries > kMostEntries) return TooManyEntries(path, entries);
  s.entryCount = static_cast<std::int32_t>(entries);
  return std::nullopt;
}

std::optional<FileIdentity> IdentityOfOpenFile(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  return IdentityOf(st);
}

float YearCountOf(std::int32_t count) { return RoundToSingle(static_cast<double>(count) / 365.25); }

}  // namespace drainedf
