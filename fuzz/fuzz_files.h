// The path that a fuzz input hands the reader, made from its bytes: a
// regular file, the same after a byte-order mark, a sparse file with a hole
// between two halves of the bytes, a named pipe nobody writes to, or a
// folder. Removed when it goes.
#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace drainedf::fuzz {

enum class FileKind { Regular, ByteOrderMark, Sparse, NamedPipe, Folder };
inline constexpr int kFileKinds = 5;

// The kind that a byte from 0x80 on chooses.
inline FileKind KindOfByte(std::uint8_t b) {
  return static_cast<FileKind>((b - 0x80) % kFileKinds);
}

// Hole lengths from two bytes: up to 64 KiB, or whole mebibytes up to
// 32 TiB when the first byte's top bit is set.
inline std::uint64_t HoleOfBytes(std::uint8_t a, std::uint8_t b) {
  const std::uint64_t v = (std::uint64_t{a} & 0x7F) << 8 | b;
  return (a & 0x80) ? v << 20 : v;
}

// What an input hands a reader: its bytes are a regular file's, unless the
// first is 0x80 or more: that one chooses the kind of file, and for a
// sparse file the next two the hole's length.
struct FuzzInput {
  FileKind kind = FileKind::Regular;
  std::string text;
  std::uint64_t hole = 0;
};

inline FuzzInput InputOf(const std::uint8_t* data, std::size_t size) {
  FuzzInput in;
  const bool chosen = size > 0 && data[0] >= 0x80;
  if (chosen) in.kind = KindOfByte(data[0]);
  const std::size_t skip = std::min<std::size_t>(size, !chosen                       ? 0
                                                       : in.kind == FileKind::Sparse ? 3
                                                                                     : 1);
  in.hole = size >= 3 ? HoleOfBytes(data[1], data[2]) : 0;
  in.text.assign(reinterpret_cast<const char*>(data) + skip, size - skip);
  return in;
}

class FuzzFile {
 public:
  // name tells the target apart; the process id tells the runs apart.
  FuzzFile(const std::string& name, FileKind kind, const std::string& bytes, std::uint64_t hole)
      : path_("/tmp/drainedf-fuzz-" + std::to_string(::getpid()) + "-" + name) {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
    switch (kind) {
      case FileKind::NamedPipe:
        if (::mkfifo(path_.c_str(), 0600) != 0) std::abort();
        return;
      case FileKind::Folder: std::filesystem::create_directory(path_); return;
      case FileKind::Regular: text_ = bytes; break;
      case FileKind::ByteOrderMark: text_ = "\xEF\xBB\xBF" + bytes; break;
      case FileKind::Sparse: break;
    }
    const int fd = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) std::abort();
    if (kind == FileKind::Sparse) {
      const std::string head = bytes.substr(0, bytes.size() / 2);
      const std::string tail = bytes.substr(bytes.size() / 2);
      Write(fd, head);
      const off_t end = ::lseek(fd, static_cast<off_t>(hole), SEEK_CUR);
      if (end < 0 || ::ftruncate(fd, end) != 0) std::abort();
      Write(fd, tail);
      // Past the first 41, the NULs of a hole change nothing that is read.
      text_ = head + std::string(static_cast<std::size_t>(std::min<std::uint64_t>(hole, 64)), '\0')
              + tail;
    } else {
      Write(fd, text_);
    }
    ::close(fd);
  }
  ~FuzzFile() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  FuzzFile(const FuzzFile&) = delete;
  FuzzFile& operator=(const FuzzFile&) = delete;

  const std::string& path() const { return path_; }
  // A regular file's text as the reader must see it.
  const std::string& text() const { return text_; }

 private:
  static void Write(int fd, const std::string& s) {
    if (!s.empty() && ::write(fd, s.data(), s.size()) != static_cast<ssize_t>(s.size()))
      std::abort();
  }

  std::string path_;
  std::string text_;
};

}  // namespace drainedf::fuzz
