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

SnapshotResult FinishScan(PlotScanner& scanner, const std::string& path,
                          std::int64_t minRecords) {
  scanner.Finish();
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
  if (static_cast<std::int64_t>(dates.size()) > wanted) {
    dates.resize(static_cast<std::size_t>(wanted));
    flows.resize(static_cast<std::size_t>(wanted));
  }
  PlotSnapshot snap;
  snap.entryCount = count;
  snap.dates = std::move(dates);
  snap.flowsInInches = std::move(flows);
  result.snapshot = std::move(snap);
  return result;
}

// Control characters of a file stay out of the words shown to the user.
std::string Printable(const std::string& s) {
  std::string out;
  for (unsigned char c : s) out += (c < 0x20 || c == 0x7f) ? '?' : char(c);
  return out;
}

}  // namespace

std::string PlotFileError::Message() const {
  switch (kind) {
    case Kind::CannotOpen:
      return "Cannot open the file \"" + path + "\":\n" + reason + ".";
    case Kind::OutOfRange:
      return "Cannot analyse the file \"" + path + "\":\nline " +
             std::to_string(line) + ", item " + std::to_string(item) +
             " (\"" + Printable(itemText) +
             "\") is beyond the range of single-precision numbers.";
    case Kind::NoRecords:
      return "The file holds no daily records: " + path;
    case Kind::TotalOutOfRange:
      return "Cannot analyse the file \"" + path +
             "\":\nits daily flows add up beyond the range of single-precision numbers.";
  }
  return {};
}

SnapshotResult LoadPlotSnapshot(const std::string& path,
                                std::int64_t minRecords) {
  PlotScanner scanner;
  if (auto error = ScanFile(path, scanner)) {
    SnapshotResult r;
    r.error = std::move(error);
    return r;
  }
  return FinishScan(scanner, path, minRecords);
}

SnapshotResult ScanPlotText(const std::string& text, const std::string& path,
                            std::int64_t minRecords) {
  PlotScanner scanner;
  scanner.Feed(text.data(), text.size());
  return FinishScan(scanner, path, minRecords);
}

float YearCountOf(std::int32_t count) {
  return RoundToSingle(static_cast<double>(count) / 365.25);
}

}  // namespace drainedf
