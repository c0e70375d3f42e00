/*
 * Hashes a file in pieces and decides whether that hash may stand for the bytes an earlier
 * analysis read. DigestFile records the file's identity on the open descriptor before and after
 * reading; DigestOfBytesAnalysed then compares both, and the path's present identity, with the one
 * the analysis saw. Failures travel as text beside an empty hash.
 */
#include "report/file_digest.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <memory>

#include "analysis/plot_file.h"

namespace drainedf {
namespace {

// 1 MiB per read, so memory use does not grow with the file.
constexpr std::size_t kPiece = std::size_t{1} << 20;

// Closes the file when the reading ends, however it ends.
struct OpenFile {
  // Negative when the open failed; then there is nothing to close.
  int fd;
  ~OpenFile() {
    if (fd >= 0) ::close(fd);
  }
};

// High half first, two digits for each byte: 0x0A gives "0a".
std::string Hex(const std::uint8_t* bytes, std::size_t count) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string s;
  s.reserve(2 * count);
  for (std::size_t i = 0; i < count; ++i) {
    s += kDigits[bytes[i] >> 4];
    s += kDigits[bytes[i] & 0xF];
  }
  return s;
}

}  // namespace

std::string Sha256Hex(std::string_view bytes) {
  sha256_ctx ctx;
  sha256_init(&ctx);
  sha256_update(&ctx, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
  return Hex(digest, SHA256_DIGEST_SIZE);
}

FileDigest DigestFile(const std::string& path) {
  FileDigest d;
  // O_NONBLOCK keeps the open from waiting for a writer if the path has become a FIFO.
  const OpenFile file{::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY)};
  const int fd = file.fd;
  if (fd < 0) {
    d.failure = std::string("the file cannot be opened again: ") + std::strerror(errno);
    return d;
  }
  d.before = IdentityOfOpenFile(fd);
  if (!d.before) {
    d.failure = "it is no longer a regular file";
    return d;
  }
  if (d.before->size > kMostBytesDigested) {
    d.failure = "not computed for a file larger than 16 GiB";
    return d;
  }
  sha256_ctx ctx;
  sha256_init(&ctx);
  const auto buffer = std::make_unique<std::uint8_t[]>(kPiece);
  for (;;) {
    const ssize_t got = ::read(fd, buffer.get(), kPiece);
    if (got < 0) {
      // A signal interrupted the read before any data came; nothing was hashed, so it is tried
      // again.
      if (errno == EINTR) continue;
      d.failure = std::string("the file cannot be read again: ") + std::strerror(errno);
      return d;
    }
    if (got == 0) break;
    sha256_update(&ctx, static_cast<std::size_t>(got), buffer.get());
  }
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&ctx, SHA256_DIGEST_SIZE, digest);
  // Set after the end of the file was reached, so each earlier return leaves it empty, which marks
  // failure.
  d.sha256 = Hex(digest, SHA256_DIGEST_SIZE);
  d.after = IdentityOfOpenFile(fd);
  return d;
}

std::optional<std::string> DigestOfBytesAnalysed(const FileDigest& digest,
                                                 const std::optional<FileIdentity>& analysed,
                                                 const std::string& path, std::string* why) {
  auto none = [why](const std::string& reason) -> std::optional<std::string> {
    if (why) *why = reason;
    return std::nullopt;
  };
  if (digest.sha256.empty()) return none(digest.failure);
  // Must precede the comparison below, since two empty optionals compare equal.
  if (!analysed)
    return none(
        "not shown: the file had changed just before it was read, so a second reading "
        "cannot be shown to hold the same bytes");
  // An identity missing after the reading counts as a change. The path is looked up again because
  // a file renamed over it would leave the open descriptor's identity untouched.
  if (digest.before != analysed || digest.after != analysed || IdentityOfFile(path) != analysed)
    return none("not shown: the file changed while it was analysed");
  return digest.sha256;
}

}  // namespace drainedf
