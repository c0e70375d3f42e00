// The SHA-256 of the bytes that a command analysed.
//
// The analysis reads the file once and keeps no copy of its bytes; the
// digest reads it once more. The two readings saw the same bytes when the
// file kept one identity (device, inode, size and time of its last change
// to the nanosecond) from before the analysis read it until after both
// readings, and the analysis found it settled (unchanged for a while
// before it began), so that no change can hide within one tick of the
// file system's clock. Where that cannot be shown, there is no digest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/snapshot.h"

namespace drainedf {

// Files beyond this size get no digest: reading them would take longer
// than the analysis, whose reading skips the holes of a sparse file.
inline constexpr std::uint64_t kMostBytesDigested = std::uint64_t{16} << 30;

// One reading of the regular file at path (opened without blocking, as the
// analysis opens it): its SHA-256 and its identity before and after.
struct FileDigest {
  std::string sha256;   // 64 lower-case hex digits; empty when it could not be read
  std::string failure;  // why not, in words
  std::optional<FileIdentity> before;
  std::optional<FileIdentity> after;
};
FileDigest DigestFile(const std::string& path);

// The SHA-256 of bytes in memory.
std::string Sha256Hex(std::string_view bytes);

// The digest of the bytes analysed: the digest's SHA-256 when the file
// kept the analysis's identity through the digest and still has it at
// path; else nothing, and why in *why.
std::optional<std::string> DigestOfBytesAnalysed(const FileDigest& digest,
                                                 const std::optional<FileIdentity>& analysed,
                                                 const std::string& path, std::string* why);

}  // namespace drainedf
