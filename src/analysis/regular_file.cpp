#include "analysis/regular_file.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>

#include <ctime>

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

// A file whose last change lies this long before its reading began keeps
// its identity only while its bytes stay: the coarsest clock of a file
// system in use (two seconds) has ticked since.
constexpr std::int64_t kSettledSeconds = 3;

bool SettledBefore(const struct stat& st, const struct timespec& start) {
  return st.st_mtim.tv_sec + kSettledSeconds <= start.tv_sec;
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
  return {static_cast<std::uint64_t>(st.st_dev), static_cast<std::uint64_t>(st.st_ino),
          static_cast<std::uint64_t>(st.st_size), static_cast<std::int64_t>(st.st_mtim.tv_sec),
          static_cast<std::int64_t>(st.st_mtim.tv_nsec)};
}

std::optional<PlotFileError> OpenRegularFile(const std::string& path, OpenedFile& opened) {
  struct timespec start {};
  ::clock_gettime(CLOCK_REALTIME, &start);
  struct stat& st = opened.st;
  if (::stat(path.c_str(), &st) != 0) return CannotOpen(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return CannotOpen(path, NotARegularFile(st.st_mode));
  opened.fd = FileDescriptor(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
  if (opened.fd.get() < 0) return CannotOpen(path, std::strerror(errno));
  if (::fstat(opened.fd.get(), &st) != 0) return CannotOpen(path, std::strerror(errno));
  if (!S_ISREG(st.st_mode)) return CannotOpen(path, NotARegularFile(st.st_mode));
  if (SettledBefore(st, start)) opened.identity = IdentityOf(st);
  return std::nullopt;
}

}  // namespace drainedf
