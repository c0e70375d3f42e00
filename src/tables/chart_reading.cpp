/*
 * Picks rows out of the charts' tables and words the values found there. The searches rely on the
 * order of the rows, POE rising and flow never rising, so a binary search finds the nearest POE
 * and the first row without flow splits the table in two. DaysWithoutFlowOnCurve builds on that
 * split. Numbers become text through the shared conversions and then lose their leading blank in
 * Shown.
 */
#include "tables/chart_reading.h"

#include <algorithm>
#include <cmath>

#include <filesystem>

#include "analysis/text_number.h"
#include "analysis/visible_text.h"

namespace drainedf {
namespace {

// A box's number without the blank that stands for a plus sign.
std::string Shown(std::string boxText) {
  if (!boxText.empty() && boxText.front() == ' ') boxText.erase(0, 1);
  return boxText;
}

}  // namespace

std::string NumberShown(double v) { return Shown(DoubleToText(v)); }

std::optional<std::size_t> NearestRowByPoe(const std::vector<ExceedancePoint>& rows,
                                           std::size_t count, double poe) {
  // A count beyond the table is cut to its size, which keeps the end iterator below in range.
  count = std::min(count, rows.size());
  if (count == 0) return std::nullopt;
  const auto end = rows.begin() + static_cast<std::ptrdiff_t>(count);
  // The first row whose POE is not below poe; the nearest row is either this one or the one before
  // it.
  const auto above = std::lower_bound(
      rows.begin(), end, poe,
      [](const ExceedancePoint& r, double p) { return static_cast<double>(r.poe) < p; });
  if (above == rows.begin()) return 0;
  const std::size_t i = static_cast<std::size_t>(above - rows.begin());
  if (above == end) return count - 1;
  const double below = poe - static_cast<double>(rows[i - 1].poe);
  const double over = static_cast<double>(rows[i].poe) - poe;
  // For rows at 10 and 20 and a poe of 15 both distances are 5, so the strict comparison fails and
  // the row at 10 is taken.
  return over < below ? i : i - 1;
}

std::size_t RowsWithFlow(const ExceedanceTable& table) {
  // The negated comparison also stops at a flow that is not a number, which a test for flow <= 0
  // would pass over.
  const auto first = std::find_if(table.rows.begin(), table.rows.end(),
                                  [](const ExceedancePoint& r) { return !(r.flow > 0.0f); });
  return static_cast<std::size_t>(first - table.rows.begin());
}

std::int32_t DaysWithoutFlowOnCurve(const ExceedanceTable& table) {
  const std::size_t i = RowsWithFlow(table);
  if (i == table.rows.size()) return 0;
  // Row i stands at position 1 + i * s.
  const std::int64_t firstPosition = 1 + static_cast<std::int64_t>(i) * table.step;
  // Counts ranking positions, not rows: with n = 100000, step 4 and lastPosition 50001, i = 12000
  // stands at position 48001 and gives 2001 days, although only 501 rows remain.
  return static_cast<std::int32_t>(table.lastPosition - firstPosition + 1);
}

std::string LogAxisNote(std::int32_t days) {
  if (days == 1) return "1 day without flow is not shown on a logarithmic axis";
  return std::to_string(days) + " days without flow are not shown on a logarithmic axis";
}

std::string RecordName(const std::string& path) {
  return VisibleText(std::filesystem::path(path).filename().string());
}

std::string CurveReadoutText(const ExceedancePoint& row, const std::string& unit) {
  return "Flow " + Shown(SingleToText(row.flow)) + " " + unit + ", P.O.E. "
         + Shown(SingleToText(row.poe)) + " %";
}

std::string BarReadoutText(const std::string& month, const std::string& record, float value,
                           const std::string& unit) {
  return month + (record.empty() ? "" : ", " + record) + ": " + Shown(SingleToText(value)) + " "
         + unit;
}

std::string DesignPointText(const DesignPoint& point, const std::string& unit) {
  return "Design point: flow " + NumberShown(point.flow) + " " + unit + ", P.O.E. "
         + NumberShown(point.poe) + " %";
}

}  // namespace drainedf
