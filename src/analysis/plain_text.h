// Small helpers for text of the user's or of a file: blanks around it and
// letters ignoring case (ASCII).
#pragma once

#include <string>
#include <string_view>

#include "analysis/visible_text.h"

namespace drainedf {

inline char LowerAscii(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

inline bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  return true;
}

// The text without the blanks and tabs around it.
inline std::string_view TrimBlanks(std::string_view t) {
  while (!t.empty() && (t.front() == ' ' || t.front() == '\t')) t.remove_prefix(1);
  while (!t.empty() && (t.back() == ' ' || t.back() == '\t')) t.remove_suffix(1);
  return t;
}

// The text in double quotes, shown as data.
inline std::string QuotedText(std::string_view t) { return "\"" + VisibleText(t) + "\""; }

}  // namespace drainedf
