// The floor: one pass that reads a plot file and converts every number once
// with std::from_chars, keeping the flow column. Nothing can read a plot
// file much faster; the benchmarks compare against it.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace drainedf::bench {

// Reads the file in 1 MiB pieces and converts every number; a number cut by
// the end of a piece is carried into the next.
inline std::vector<float> Floor(const std::string& path) {
  std::vector<float> flows;
  const int fd = ::open(path.c_str(), O_RDONLY);
  constexpr std::size_t kChunk = 1 << 20;
  std::unique_ptr<char[]> buffer(new char[kChunk + 64]);
  std::size_t carried = 0;
  long column = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.get() + carried, kChunk);
    const std::size_t size = carried + static_cast<std::size_t>(got > 0 ? got : 0);
    const char* p = buffer.get();
    const char* end = p + size;
    const char* lastComplete = end;
    if (got > 0) {
      while (lastComplete > p && lastComplete[-1] != ' ' && lastComplete[-1] != '\n')
        --lastComplete;
    }
    while (p < lastComplete) {
      while (p < lastComplete && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
      if (p >= lastComplete) break;
      float v;
      const auto r = std::from_chars(p, lastComplete, v);
      if (column++ % 8 == 4) flows.push_back(v);
      p = r.ptr == p ? p + 1 : r.ptr;
    }
    carried = static_cast<std::size_t>(end - lastComplete);
    std::memmove(buffer.get(), lastComplete, carried);
    if (got <= 0) break;
  }
  ::close(fd);
  return flows;
}

// The floor of a measured record: reads the file in 1 MiB pieces, finds
// each line's end and its last comma, and converts what follows with
// std::from_chars (an empty or unreadable cell counts as nothing).
inline std::vector<double> CsvFloor(const std::string& path) {
  std::vector<double> values;
  const int fd = ::open(path.c_str(), O_RDONLY);
  constexpr std::size_t kChunk = 1 << 20;
  std::unique_ptr<char[]> buffer(new char[2 * kChunk]);
  std::size_t carried = 0;
  for (;;) {
    const ssize_t got = ::read(fd, buffer.get() + carried, kChunk);
    const std::size_t size = carried + static_cast<std::size_t>(got > 0 ? got : 0);
    const char* p = buffer.get();
    const char* const end = p + size;
    for (;;) {
      const char* lineEnd = static_cast<const char*>(std::memchr(p, '\n', end - p));
      if (!lineEnd) break;
      const char* comma = lineEnd;
      while (comma > p && comma[-1] != ',') --comma;
      double v;
      if (std::from_chars(comma, lineEnd, v).ec == std::errc()) values.push_back(v);
      p = lineEnd + 1;
    }
    carried = static_cast<std::size_t>(end - p);
    std::memmove(buffer.get(), p, carried);
    if (got <= 0) break;
  }
  ::close(fd);
  return values;
}

}  // namespace drainedf::bench
