/*
 * Builds the problems of a measured record and words them, putting the place, as far as it is
 * known, before the reason.
 */
#include "analysis/measured_problem.h"

#include "analysis/plain_text.h"

namespace drainedf {

MeasuredProblem MeasuredProblem::AtCell(std::int64_t line, std::size_t column,
                                        std::string_view item, std::string what) {
  // substr accepts a cell shorter than the limit, and the copy outlives the line it was cut from.
  return {line, static_cast<std::int32_t>(column), std::string(item.substr(0, kShownCellLength)),
          std::move(what)};
}

MeasuredProblem MeasuredProblem::AtLine(std::int64_t line, std::string what) {
  return {line, 0, {}, std::move(what)};
}

std::string MeasuredProblem::Text() const {
  std::string where;
  if (line > 0) where = "line " + std::to_string(line);
  if (column > 0) where += ", column " + std::to_string(column) + " (" + QuotedText(item) + ")";
  return where.empty() ? what : where + ": " + what;
}

}  // namespace drainedf
