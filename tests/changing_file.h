// A file that changes while it is read, as a writer changes it: through the
// reading's seam, after one of its passes.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "analysis/read_seam.h"

namespace drainedf {

using Pass = ReadTestSeam::Pass;

// Lines of nine numbers: the chunks go on with records begun before them,
// and are scanned again with them.
inline std::string NineToALine(int lines, const char* flow) {
  std::string text;
  for (int i = 0; i < lines; ++i)
    text += "19" + std::to_string(10 + i % 80) + "." + std::to_string(i % 13) + " 0 0 0 " + flow
            + " 0 0 0 7\n";
  return text;
}

inline void WriteAt(const std::string& path, const std::string& text, int flags) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC | flags);
  if (fd < 0) std::abort();
  for (std::size_t at = 0; at < text.size();) {
    const ssize_t put = ::pwrite(fd, text.data() + at, text.size() - at, static_cast<off_t>(at));
    if (put <= 0) std::abort();
    at += static_cast<std::size_t>(put);
  }
  ::close(fd);
}

// The changes, as a writer makes them.
enum class How {
  ShortenMidLine,  // truncate -s to a place inside a line
  RewriteInPlace,  // dd conv=notrunc: other bytes, the same size
  Replace,         // cat other > file: emptied, then written anew
  Grow,            // more lines at the end
};

// The file's text after the change from `now`; other and now have the
// same size.
inline std::string Changed(How how, const std::string& now, const std::string& other) {
  switch (how) {
    case How::ShortenMidLine: return now.substr(0, now.size() / 2 + 7);
    case How::RewriteInPlace: return other;
    case How::Replace: return other.substr(0, other.size() * 3 / 4);
    case How::Grow: return now + now.substr(0, now.size() / 3);
  }
  return now;
}

inline void Apply(How how, const std::string& path, const std::string& text) {
  switch (how) {
    case How::ShortenMidLine:
      if (::truncate(path.c_str(), static_cast<off_t>(text.size())) != 0) std::abort();
      return;
    case How::RewriteInPlace: WriteAt(path, text, 0); return;
    case How::Replace: WriteAt(path, text, O_TRUNC); return;
    case How::Grow: WriteAt(path, text, 0); return;
  }
}

// Makes the change when the reading has ended pass `at`: at the first
// reading only, or at every reading (then back and forth between the two
// texts, as a writer that does not stop).
class ChangeWhileRead {
 public:
  ChangeWhileRead(std::string path, Pass at, How how, std::string first, std::string other,
                  bool everyReading)
      : path_(std::move(path)), how_(how), now_(std::move(first)), other_(std::move(other)) {
    ReadTestSeam::SetAfterPass([this, at, everyReading](Pass pass) {
      if (pass != at || (changes_ > 0 && !everyReading)) return;
      const std::string next = Changed(how_, now_, other_);
      other_ = now_;
      now_ = next;
      Apply(how_, path_, now_);
      ++changes_;
    });
  }
  ~ChangeWhileRead() { ReadTestSeam::Reset(); }
  ChangeWhileRead(const ChangeWhileRead&) = delete;
  ChangeWhileRead& operator=(const ChangeWhileRead&) = delete;

  const std::string& Now() const { return now_; }
  int Changes() const { return changes_; }

 private:
  std::string path_;
  How how_;
  std::string now_, other_;
  int changes_ = 0;
};

}  // namespace drainedf
