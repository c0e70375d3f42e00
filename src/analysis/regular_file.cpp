#include "analysis/regular_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <algorithm>
#include <chrono>
#include <ctime>

#include "analysis/read_seam.h"

namespace drainedf {
namespace {

// Why something that is not a regular file is not read, by its kind.
std::string NotARegularFile(mode_t mode) {
  if (S_ISDIR(mode)) return std::strerror(EISDIR);
  if (S_ISFIFO(mode)) return "Not a regular file (a named pipe)";
  if (S_ISSOCK(mode)) return "Not a regular file (a socket)";
  if (S_ISCHR(mode)) return "Not a regular file (a character device)";
  if (S_ISBLK(mode)) return "Not a regular file (a block device)";
  return "Not a regular file";
}

// Readers read in pieces of this size: a file no longer is read in one call.
constexpr std::uint64_t kReadInOneCall = 1 << 18;

std::chrono::nanoseconds SinceEpoch(const struct timespec& t) {
  return std::chrono::seconds(t.tv_sec) + std::chrono::nanoseconds(t.tv_nsec);
}

// Whether the file's last change (of its bytes or of its times) lies the
// settling time before the reading began, and before the tick of the coarse
// clock in which it began: any clock of a file system in use has ticked
// since (the coarsest, two seconds, within the three by default), so that a
// later change gives it another identity.
bool SettledBefore(const struct stat& st, const OpenedFile& file) {
  const auto last = std::max(SinceEpoch(st.st_mtim), SinceEpoch(st.st_ctim));
  return last + ReadTestSeam::SettlingTime() <= SinceEpoch(file.start)
         && SinceEpoch(st.st_ctim) < SinceEpoch(file.startTick);
}

// The file as it stands before a reading. A change to a file takes its time
// of change from the coarse clock, which ticks every few milliseconds; while
// it has not moved past the file's last change, a change within the same
// tick would keep the time. A reading of more than one call, or a reading
// again, waits for the tick to pass; a first reading in one call leaves no
// time for a change to hide in.
bool StatBeforeReading(int fd, bool again, struct stat& st) {
  constexpr int kMostWaits = 25;  // 1 ms each; a time of change in the future is not waited for
  for (int wait = 0;; ++wait) {
    if (::fstat(fd, &st) != 0) return false;
    if (!again && static_cast<std::uint64_t>(st.st_size) <= kReadInOneCall) return true;
    struct timespec now {};
    ::clock_gettime(CLOCK_REALTIME_COARSE, &now);
    if (SinceEpoch(now) > SinceEpoch(st.st_ctim) || wait == kMostWaits) return true;
    const struct timespec millisecond { 0, 1'000'000 };
    ::nanosleep(&millisecond, nullptr);
  }
}

}  // namespace

FileDescriptor::~FileDescriptor() {
  if (fd_ >= 0) ::close(fd_);
}

FileDescriptor& FileDescriptor::operator=(FileDescriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = other.fd_;
    other.fd_ = -1;
  }
  return *this;
}

PlotFileError CannotOpen(const std::string& path, const std::string& reason) {
  PlotFileError e = PlotFileError::Of(PlotFileError::Kind::CannotOpen, path);
  e.reason = reason;
  return e;
}

PlotFileError ReadFailure(const std::string& path, int error) {
  if (error == EAGAIN || error == EWOULDBLOCK)
    return CannotOpen(path, "Reading it would have to wait for data");
  return CannotOpen(path, std::strerror(error));
}

bool HasHoles(const struct stat& st) {
  return static_cast<std::uint64_t>(st.st_blocks) * 512 < static_cast<std::uint64_t>(st.st_size);
}

FileIdentity IdentityOf(const struct stat& st) {
  return {
      static_cast<std::uint64_t>(st.st_dev),         static_cast<std::uint64_t>(st.st_ino),
      static_cast<std::uint64_t>(st.st_size),        static_cast<std::int64_t>(st.st_mtim.tv_sec),
      static_cast<std::int64_t>(st.st_mtim.tv_nsec), static_cast<std::int64_t>(st.st_ctim.tv_sec),
      static_cast<std::int64_t>(st.st_ctim.tv_nsec)};
}

std::optional<PlotFileError> OpenRegularFile(const std::string& path, OpenedFile& opened) {
  ::clock_gettime(CLOCK_REALTIME, &opened.start);
  ::clock_gettime(CLOCK_REALTIME_COARSE, &opened.startTick);
  struct stat& st = opened.st;
  if (::stat(path.c_str(), &st) != 0) return CannotOpen(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return CannotOpen(path, NotARegularFile(st.st_mode));
  opened.fd = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (opened.fd.get() < 0) return CannotOpen(path, std::strerror(errno));
  if (::fstat(opened.fd.get(), &st) != 0) return CannotOpen(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return CannotOpen(path, NotARegularFile(st.st_mode));
  return std::nullopt;
}

std::optional<PlotFileError> ReadWhileUnchanged(OpenedFile& file, const std::string& path,
                                                const FileReading& read) {
  constexpr int kReadings = 2;
  const int fd = file.fd.get();
  for (int reading = 1;; ++reading) {
    if (reading > 1 && ::lseek(fd, 0, SEEK_SET) != 0) return CannotOpen(path, std::strerror(errno));
    struct stat& st = file.st;
    if (!StatBeforeReading(fd, reading > 1, st)) return CannotOpen(path, std::strerror(errno));
    if (!S_ISREG(st.st_mode)) return CannotOpen(path, NotARegularFile(st.st_mode));
    std::optional<PlotFileError> error = read(st);
    if (!error || error->kind == PlotFileError::Kind::Changed) {
      ReadTestSeam::AfterPass(ReadTestSeam::Pass::FileRead);
      struct stat after {};
      if (::fstat(fd, &after) != 0) return CannotOpen(path, std::strerror(errno));
      if (!error && IdentityOf(after) != IdentityOf(st))
        error = PlotFileError::Of(PlotFileError::Kind::Changed, path);
    }
    if (!error) {
      if (SettledBefore(st, file)) file.identity = IdentityOf(st);
      return std::nullopt;
    }
    if (error->kind != PlotFileError::Kind::Changed || reading == kReadings) return error;
  }
}

}  // namespace drainedf
