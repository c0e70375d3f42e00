// A record of three years and the ways its file changes after a command has
// read it: two years appended, cut short inside a line, and rewritten in
// place with other flows and the same size.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "case_table.h"
#include "commands/cut_records.h"

namespace drainedf {

struct FileChange {
  const char* name;
  std::string after;  // the file's text after the change
};
DRAINEDF_PRINTS_CASE_NAME(FileChange)

// 1990 to 1992, one record a line.
inline std::string ThreeYears() {
  return JoinIf(Records(1990, 0, 1096), [](const Record&) { return true; });
}

// Every digit of each line's drain flow one higher (9 becomes 0): other
// flows, the same dates, the same length.
inline std::string OtherFlowsSameSize(std::string text) {
  std::size_t line = 0;
  while (line < text.size()) {
    std::size_t at = line;
    for (int field = 0; field < 4; ++field) at = text.find(' ', at) + 1;
    for (; at < text.size() && text[at] != ' '; ++at)
      if (text[at] >= '0' && text[at] <= '9')
        text[at] = static_cast<char>('0' + (text[at] - '0' + 1) % 10);
    line = text.find('\n', at) + 1;
    if (line == 0) break;
  }
  return text;
}

inline std::vector<FileChange> FileChanges() {
  const std::string before = ThreeYears();
  return {
      {"two years appended",
       JoinIf(Records(1990, 0, 1096 + 730), [](const Record&) { return true; })},
      {"cut short inside a line", before.substr(0, before.size() / 2 + 9)},
      {"rewritten with the same size", OtherFlowsSameSize(before)},
  };
}

}  // namespace drainedf
