// The lines of a text that arrives in pieces, in memory bounded by the
// longest line allowed.
//
// Each line is handed over without its line end (LF, CR LF, or a CR alone),
// numbered from 1; a last line without a line end counts when it holds
// anything. A UTF-8 byte-order mark at the start of the text is no part of
// it. A line is copied only where the end of a piece cuts it. A line longer
// than kLongestLine bytes, or one holding a control character other than a
// tab (a NUL, say: binary data), stops the text there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace drainedf {

inline constexpr std::size_t kLongestLine = 1 << 18;

class LineSplitter {
 public:
  enum class Stop { None, TooLong, Binary };

  // Hands each complete line to onLine(std::string_view line, std::int64_t
  // number), which returns false to stop. False once stopped, by onLine or
  // by a line that is too long or holds a control character.
  template <typename OnLine>
  bool Feed(const char* data, std::size_t size, OnLine&& onLine);
  // The last line, if it has no line end.
  template <typename OnLine>
  bool Finish(OnLine&& onLine);

  Stop StoppedBy() const { return stop_; }
  bool Stopped() const { return stopped_; }
  std::int64_t StopLine() const { return line_; }
  unsigned char BinaryByte() const { return binaryByte_; }

 private:
  enum Kind : std::uint8_t { kText, kLineFeed, kCarriageReturn, kControl };
  static std::uint8_t KindOf(char c) {
    const auto b = static_cast<unsigned char>(c);
    if (b >= 0x20) return kText;
    if (b == '\t') return kText;
    if (b == '\n') return kLineFeed;
    if (b == '\r') return kCarriageReturn;
    return kControl;
  }

  // Skips the byte-order mark at the start; false while it may still come.
  bool PastMark(const char*& data, std::size_t& size);
  template <typename OnLine>
  bool Line(std::string_view line, OnLine& onLine);
  bool StopWith(Stop why) {
    stop_ = why;
    stopped_ = true;
    return false;
  }

  bool pastMark_ = false;
  std::size_t markBytes_ = 0;
  bool afterCarriageReturn_ = false;
  bool stopped_ = false;
  Stop stop_ = Stop::None;
  unsigned char binaryByte_ = 0;
  std::int64_t line_ = 1;  // the number of the line being read
  std::string carried_;    // the start of a line cut by the end of a piece
};

template <typename OnLine>
bool LineSplitter::Line(std::string_view line, OnLine& onLine) {
  if (line.size() > kLongestLine) return StopWith(Stop::TooLong);
  if (!onLine(line, line_)) {
    stopped_ = true;
    return false;
  }
  ++line_;
  return true;
}

template <typename OnLine>
bool LineSplitter::Feed(const char* data, std::size_t size, OnLine&& onLine) {
  if (stopped_) return false;
  if (!PastMark(data, size)) return true;
  const char* p = data;
  const char* const end = data + size;
  if (afterCarriageReturn_ && p < end) {
    afterCarriageReturn_ = false;
    if (*p == '\n') ++p;
  }
  const char* start = p;
  while (p < end) {
    const std::uint8_t kind = KindOf(*p);
    if (kind == kText) {
      ++p;
      continue;
    }
    if (kind == kControl) {
      binaryByte_ = static_cast<unsigned char>(*p);
      return StopWith(Stop::Binary);
    }
    const std::string_view piece(start, static_cast<std::size_t>(p - start));
    if (carried_.empty()) {
      if (!Line(piece, onLine)) return false;
    } else {
      if (carried_.size() + piece.size() > kLongestLine) return StopWith(Stop::TooLong);
      carried_.append(piece);
      if (!Line(carried_, onLine)) return false;
      carried_.clear();
    }
    ++p;
    if (kind == kCarriageReturn) {
      if (p == end)
        afterCarriageReturn_ = true;
      else if (*p == '\n')
        ++p;
    }
    start = p;
  }
  // The rest of the piece starts a line that goes on in the next.
  const auto rest = static_cast<std::size_t>(end - start);
  if (carried_.size() + rest > kLongestLine) return StopWith(Stop::TooLong);
  carried_.append(start, rest);
  return true;
}

template <typename OnLine>
bool LineSplitter::Finish(OnLine&& onLine) {
  if (stopped_) return false;
  if (!pastMark_) {
    // Only the start of a mark, or nothing: that much is text.
    pastMark_ = true;
    carried_.assign("\xEF\xBB\xBF", markBytes_);
  }
  if (carried_.empty()) return true;
  const bool kept = Line(carried_, onLine);
  carried_.clear();
  return kept;
}

}  // namespace drainedf
