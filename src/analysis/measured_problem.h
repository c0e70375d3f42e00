// Why a measured record cannot be read: where (the line and the column)
// and what is wrong, in the words that reach the user.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace drainedf {

struct MeasuredProblem {
  std::int64_t line = 0;    // from 1; 0: the file as a whole
  std::int32_t column = 0;  // from 1; 0: the line as a whole
  std::string item;         // the cell, as it stands (shortened)
  std::string what;         // what is wrong, ending with a full stop

  // A problem of a cell, with its text.
  static MeasuredProblem AtCell(std::int64_t line, std::size_t column, std::string_view item,
                                std::string what);
  static MeasuredProblem AtLine(std::int64_t line, std::string what);
  // "line 7, column 3 ("abc"): not a number or a missing-value code."
  std::string Text() const;
};

// The characters of a cell that a message shows.
inline constexpr std::size_t kShownCellLength = 40;

}  // namespace drainedf
