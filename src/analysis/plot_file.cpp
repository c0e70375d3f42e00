#include "analysis/plot_file.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <limits>
#include <memory>

#include "analysis/exact.h"
#include "analysis/plot_scanner.h"
#include "analysis/visible_text.h"

namespace drainedf {
namespace {

constexpr std::size_t kChunkSize = 1 << 18;

PlotFileError CannotOpen(const std::string& path, const std::string& reason) {
  PlotFileError e;
  e.kind = PlotFileError::Kind::CannotOpen;
  e.path = path;
  e.reason = reason;
  return e;
}

// A line of a plot file holds about this many bytes.
constexpr std::size_t kBytesPerRecordEstimate = 64;

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Scans the regular file at path in chunks; the error says why it could not.
std::optional<PlotFileError> ScanFile(const std::string& path, PlotScanner& scanner) {
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) return CannotOpen(path, std::strerror(errno));
  struct stat st{};
  if (::fstat(fd.get(), &st) != 0) return CannotOpen(path, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) return CannotOpen(path, std::strerror(EISDIR));
  if (!S_ISREG(st.st_mode)) return CannotOpen(path, "Not a regular file");
  scanner.Reserve(static_cast<std::size_t>(st.st_size) / kBytesPerRecordEstimate);
  const std::unique_ptr<char[]> buffer(new char[kChunkSize]);
  for (;;) {
    const ssize_t got = ::read(fd.get(), buffer.get(), kChunkSize);
    if (got < 0) {
      if (errno == EINTR) continue;
      return CannotOpen(path, std::strerror(errno));
    }
    if (got == 0) return std::nullopt;
    scanner.Feed(buffer.get(), static_cast<std::size_t>(got));
  }
}

std::int32_t ClampCount(std::int64_t n) {
  return static_cast<std::int32_t>(
      std::min<std::int64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

// The records of the period only, as a file cut to their lines would give
// them: one entry per record.
SnapshotResult CutToPeriod(SnapshotResult whole, const std::string& path,
                           const Period& period) {
  PlotSnapshot& s = *whole.snapshot;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < s.dates.size(); ++i) {
    if (!period.Contains(s.dates[i])) continue;
    s.dates[kept] = s.dates[i];
    s.flowsInInches[kept] = s.flowsInInches[i];
    ++kept;
  }
  if (kept == 0) {
    PlotFileError e;
    e.kind = PlotFileError::Kind::NoRecordsInPeriod;
    e.path = path;
    e.period = period;
    SnapshotResult r;
    r.error = e;
    return r;
  }
  s.dates.resize(kept);
  s.flowsInInches.resize(kept);
  s.dates.shrink_to_fit();
  s.flowsInInches.shrink_to_fit();
  s.entryCount = ClampCount(static_cast<std::int64_t>(kept));
  return whole;
}

SnapshotResult FinishScan(PlotScanner& scanner, const std::string& path,
                          std::int64_t minRecords, const AnalysisOptions& options) {
  scanner.Finish();
  if (!options.period.IsWholeRecord()) {
    // Every complete record may belong to the period: keep them all, then cut.
    SnapshotResult whole = FinishScan(scanner, path, std::numeric_limits<std::int32_t>::max(), {});
    if (whole.error) return whole;
    return CutToPeriod(std::move(whole), path, options.period);
  }
  SnapshotResult result;
  const std::int32_t count = ClampCount(scanner.Entries());
  const std::int64_t wanted = std::max<std::int64_t>(count, minRecords);

  // Items of the records that the readers take; an incomplete last record
  // is read too, though not used.
  const auto& bad = scanner.FirstOutOfRange();
  if (bad && bad->ordinal < wanted * 8) {
    PlotFileError e;
    e.kind = PlotFileError::Kind::OutOfRange;
    e.path = path;
    e.line = bad->line;
    e.item = bad->item;
    e.itemText = bad->text;
    result.error = e;
    return result;
  }
  auto& dates = scanner.Dates();
  auto& flows = scanner.FlowsInInches();
  if (count == 0 || dates.empty()) {
    PlotFileError e;
    e.kind = PlotFileError::Kind::NoRecords;
    e.path = path;
    result.error = e;
    return result;
  }
  PlotSnapshot snap;
  snap.firstYear = YearOfDate(dates.front());
  snap.lastYear = YearOfDate(dates.back());
  if (static_cast<std::int64_t>(dates.size()) > wanted) {
    dates.resize(static_cast<std::size_t>(wanted));
    flows.resize(static_cast<std::size_t>(wanted));
  }
  snap.entryCount = count;
  snap.dates = std::move(dates);
  snap.flowsInInches = std::move(flows);
  result.snapshot = std::move(snap);
  return result;
}

}  // namespace

std::string PlotFileError::Message() const {
  // The name and the item are data: control characters never reach the
  // words shown raw.
  const std::string path = VisibleText(this->path);
  switch (kind) {
    case Kind::CannotOpen:
      return "Cannot open the file \"" + path + "\":\n" + reason + ".";
    case Kind::OutOfRange:
      return "Cannot analyse the file \"" + path + "\":\nline " +
             std::to_string(line) + ", item " + std::to_string(item) +
             " (\"" + VisibleText(itemText) +
             "\") is beyond the range of single-precision numbers.";
    case Kind::NoRecords:
      return "The file holds no daily records: " + path;
    case Kind::TotalOutOfRange:
      return "Cannot analyse the file \"" + path +
             "\":\nits daily flows add up beyond the range of single-precision numbers.";
    case Kind::NoRecordsInPeriod:
      return "The file \"" + path + "\" holds no daily records from " + PeriodText(period) + ".";
  }
  return {};
}

SnapshotResult LoadPlotSnapshot(const std::string& path,
                                std::int64_t minRecords,
                                const AnalysisOptions& options) {
  PlotScanner scanner(options.unit);
  if (auto error = ScanFile(path, scanner)) {
    SnapshotResult r;
    r.error = std::move(error);
    return r;
  }
  return FinishScan(scanner, path, minRecords, options);
}

SnapshotResult ScanPlotText(const std::string& text, const std::string& path,
                            std::int64_t minRecords, const AnalysisOptions& options) {
  PlotScanner scanner(options.unit);
  scanner.Feed(text.data(), text.size());
  return FinishScan(scanner, path, minRecords, options);
}

float YearCountOf(std::int32_t count) {
  return RoundToSingle(static_cast<double>(count) / 365.25);
}

}  // namespace drainedf
