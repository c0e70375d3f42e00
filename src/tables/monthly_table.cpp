/*
 * Fills the twelve rows of the monthly chart by reading box texts as numbers, with the one annual
 * figure repeated in each row.
 */
#include "tables/monthly_table.h"

#include <limits>

#include "analysis/exact.h"
#include "analysis/text_number.h"

namespace drainedf {

MonthlyTable BuildMonthlyTable(const std::array<std::string, 12>& monthlyBoxes,
                               const std::string& txtProb, const Season& season) {
  MonthlyTable t;
  for (std::size_t m = 0; m < 12; ++m) {
    t.labels[m] = kMonthLabels[m];
    // Season counts months from 1 and the arrays from 0. The box of a month outside the season is
    // not read at all.
    t.monthly[m] = season.Contains(static_cast<int>(m) + 1)
                       ? RoundToSingle(ValueOfText(monthlyBoxes[m]))
                       : std::numeric_limits<float>::quiet_NaN();
    t.annual[m] = RoundToSingle(ValueOfText(txtProb));
  }
  return t;
}

}  // namespace drainedf
