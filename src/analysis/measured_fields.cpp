#include "analysis/measured_fields.h"

#include <cstring>

namespace drainedf {

bool FieldSplitter::Split(std::string_view line, std::size_t most) {
  fields_.clear();
  unquoted_.clear();
  // Views into unquoted_ must not move: room for the whole line.
  if (unquoted_.capacity() < line.size()) unquoted_.reserve(line.size());
  const char* p = line.data();
  const char* const end = p + line.size();
  while (fields_.size() < most) {
    while (p < end && IsBlank(*p)) ++p;
    if (p < end && *p == '"') {
      // Quoted: up to the closing quote; "" is a quote.
      const char* q = ++p;
      const std::size_t start = unquoted_.size();
      bool copied = false;
      for (;;) {
        const void* found = std::memchr(q, '"', static_cast<std::size_t>(end - q));
        if (!found) return false;
        const char* quote = static_cast<const char*>(found);
        if (quote + 1 < end && quote[1] == '"') {
          unquoted_.append(q, static_cast<std::size_t>(quote + 1 - q));
          copied = true;
          q = quote + 2;
          continue;
        }
        if (copied) unquoted_.append(q, static_cast<std::size_t>(quote - q));
        const std::string_view text =
            copied ? std::string_view(unquoted_).substr(start)
                   : std::string_view(p, static_cast<std::size_t>(quote - p));
        p = quote + 1;
        // Whatever stands between the closing quote and the delimiter is
        // dropped with the blanks.
        while (p < end && *p != delimiter_) ++p;
        fields_.push_back(text);
        break;
      }
    } else {
      const void* found = std::memchr(p, delimiter_, static_cast<std::size_t>(end - p));
      const char* stop = found ? static_cast<const char*>(found) : end;
      const char* last = stop;
      while (last > p && IsBlank(last[-1])) --last;
      fields_.emplace_back(p, static_cast<std::size_t>(last - p));
      p = stop;
    }
    if (p >= end) break;
    ++p;  // past the delimiter
    if (p == end && fields_.size() < most) {
      fields_.emplace_back();  // an empty last field
      break;
    }
  }
  return true;
}

}  // namespace drainedf
