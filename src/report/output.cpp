/*
 * Collects a stream's bytes in a buffer and passes them to a file descriptor, keeping the first
 * errno that neither waiting nor retrying gets past. A full buffer, a sync, a long piece or
 * destruction drains it, always before newer bytes go out, so the order is kept. Closed standard
 * descriptors are filled by a separate function, which has to run before the program opens other
 * files.
 */
#include "report/output.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace drainedf {
namespace {

// Waits until fd takes more bytes (or will tell why not): a descriptor that
// its reader made non-blocking refuses them while its reader lags behind.
bool WaitUntilWritable(int fd) {
  pollfd p{fd, POLLOUT, 0};
  for (;;) {
    if (::poll(&p, 1, -1) >= 0) return true;
    if (errno != EINTR) return false;
  }
}

}  // namespace

DescriptorOutput::DescriptorOutput(int fd) : fd_(fd) {
  setp(buffer_.data(), buffer_.data() + buffer_.size());
}

// A failure in this last drain can no longer be asked for, so a caller that needs the outcome
// flushes first and then reads Error().
DescriptorOutput::~DescriptorOutput() { Drain(); }

bool DescriptorOutput::WriteAll(const char* s, std::size_t n) {
  while (n > 0 && error_ == 0) {
    const ssize_t wrote = ::write(fd_, s, n);
    if (wrote < 0) {
      // When the wait itself fails, errno is the one poll left, and the next line keeps it as the
      // error.
      if ((errno == EAGAIN || errno == EWOULDBLOCK) && WaitUntilWritable(fd_)) continue;
      if (errno != EINTR) error_ = errno;
      continue;
    }
    s += wrote;
    n -= static_cast<std::size_t>(wrote);
  }
  return error_ == 0;
}

bool DescriptorOutput::Drain() {
  const bool ok = WriteAll(pbase(), static_cast<std::size_t>(pptr() - pbase()));
  // The buffer is emptied after a failure too; its bytes are not tried again.
  setp(buffer_.data(), buffer_.data() + buffer_.size());
  return ok;
}

DescriptorOutput::int_type DescriptorOutput::overflow(int_type c) {
  if (!Drain()) return traits_type::eof();
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  *pptr() = traits_type::to_char_type(c);
  pbump(1);
  return c;
}

std::streamsize DescriptorOutput::xsputn(const char* s, std::streamsize n) {
  if (error_ != 0) return 0;
  const auto room = epptr() - pptr();
  if (n <= room) {
    std::memcpy(pptr(), s, static_cast<std::size_t>(n));
    pbump(static_cast<int>(n));
    return n;
  }
  // A long piece goes out straight after what is buffered.
  if (!Drain() || !WriteAll(s, static_cast<std::size_t>(n))) return 0;
  return n;
}

int DescriptorOutput::sync() { return Drain() ? 0 : -1; }

void ReserveStandardDescriptors() {
  for (int fd = 0; fd <= 2; ++fd) {
    if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
    const int opened = ::open("/dev/null", fd == 2 ? O_WRONLY : O_RDONLY);
    if (opened >= 0 && opened != fd) {
      ::dup2(opened, fd);
      ::close(opened);
    }
  }
}

std::string OutputFailureMessage(int error) {
  return std::string("Cannot write to standard output:\n") + std::strerror(error) + ".";
}

}  // namespace drainedf
