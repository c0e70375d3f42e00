// Opening a file for reading: only a regular file, opened without blocking,
// with its identity when it had settled before the reading began. Both
// readers (plot files and measured records) open their files here.
#pragma once

#include <sys/stat.h>

#include <functional>
#include <optional>
#include <string>

#include "analysis/plot_file.h"

namespace drainedf {

// Closes a file descriptor when it goes out of scope.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd = -1) : fd_(fd) {}
  ~FileDescriptor();
  FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.fd_) { other.fd_ = -1; }
  FileDescriptor& operator=(FileDescriptor&& other) noexcept;
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// A regular file open for reading.
struct OpenedFile {
  FileDescriptor fd;
  struct stat st {};  // as it stood before the reading that counted
  // The file's identity, after a reading that saw it unchanged, when it had
  // not changed for a while before the reading began (PlotSnapshot::identity).
  std::optional<FileIdentity> identity;
  // When the reading began: the clock, and the coarse clock that stamps
  // changes to files.
  struct timespec start {};
  struct timespec startTick {};
};

// Opens the regular file at path. A named pipe may wait for a writer, a
// device may never end or act on being opened: anything but a regular file
// is refused before it is opened, and the file is opened without blocking,
// should something else have taken its place.
std::optional<PlotFileError> OpenRegularFile(const std::string& path, OpenedFile& opened);

// Reads the open file with read, which reads it from its start and may
// itself find that it changed (an error of kind Changed). A reading counts
// when the file's identity after it is the one before it. A file that
// changed while it was read is read again once; changed again, it is
// refused (Changed). Before a reading of more than one call, or a reading
// again, the file system's coarse clock is waited for to tick past the
// file's last change (a few milliseconds, for a file changed just now), so
// that a change while it is read gives it another time of change. Sets the
// identity of a file that had settled before the reading began.
using FileReading = std::function<std::optional<PlotFileError>(const struct stat& st)>;
std::optional<PlotFileError> ReadWhileUnchanged(OpenedFile& file, const std::string& path,
                                                const FileReading& read);

// The identity of a file from its status.
FileIdentity IdentityOf(const struct stat& st);

// Whether the file has fewer blocks than its length needs: holes.
bool HasHoles(const struct stat& st);

// "Cannot open the file": the system's reason, as the user reads it.
PlotFileError CannotOpen(const std::string& path, const std::string& reason);
// Why reading failed, from the system's error number.
PlotFileError ReadFailure(const std::string& path, int error);

}  // namespace drainedf
