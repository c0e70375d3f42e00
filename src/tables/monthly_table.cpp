#include "tables/monthly_table.h"

#include "analysis/exact.h"
#include "analysis/text_number.h"

namespace drainedf {

MonthlyTable BuildMonthlyTable(const std::array<std::string, 12>& monthlyBoxes,
                               const std::string& txtProb) {
  MonthlyTable t;
  for (std::size_t m = 0; m < 12; ++m) {
    t.labels[m] = kMonthLabels[m];
    t.monthly[m] = RoundToSingle(ValueOfText(monthlyBoxes[m]));
    t.annual[m] = RoundToSingle(ValueOfText(txtProb));
  }
  return t;
}

}  // namespace drainedf
