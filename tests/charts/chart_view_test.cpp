/*
 * Draws one exceedance table or one monthly table on a chart view and checks the Qt Charts objects
 * that result: series, points, pens, axes and titles. Each test builds a view of its own, passes
 * it a table made by the real table builders, and reads the outcome back through chart(). No
 * window is shown and no pointer is moved, so the checks rest on data and settings and not on
 * pixel positions. The inputs include a long record, an infinite month and empty boxes.
 */
#include "charts/chart_view.h"

#include <gtest/gtest.h>

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QLineSeries>
#include <QValueAxis>
#include <cmath>
#include <limits>

#include "charts/chart_fixture.h"
#include "tables/exceedance_table.h"
#include "tables/monthly_table.h"

namespace drainedf {
namespace {

// Returns the first series of type T, or null if there is none. It does not check that the series
// is the only one; tests that care about that count the series themselves.
template <typename T>
T* OnlySeries(ChartView& v) {
  for (QAbstractSeries* s : v.chart()->series())
    if (auto* t = qobject_cast<T*>(s)) return t;
  return nullptr;
}

TEST(ChartView, DrawsTheExceedanceTableAsOneLine) {
  ChartView view(Appearance());
  // The flows start at index 1 and the 6 is their number, so the leading 0 is not a day. Of the
  // six flows, the four above zero become points.
  std::vector<float> sorted = {0, 10, 3, 2, 1, 0, 0};
  view.DrawExceedance({Curve(BuildExceedanceTable(sorted, 6))});
  EXPECT_EQ(view.Type(), ChartType::XY);
  EXPECT_EQ(static_cast<int>(ChartType::XY), 16);  // the design's chart-type code
  EXPECT_EQ(view.chart()->series().size(), 1);
  auto* line = OnlySeries<QLineSeries>(view);
  ASSERT_TRUE(line);
  const QList<QPointF> points = line->points();
  ASSERT_EQ(points.size(), 4);
  // With six days, the P.O.E. at rank g is 200 * g / 13: about 15.4 for the largest flow and 61.5
  // for the fourth. The expected value is rounded to float first, because the plain double would
  // differ from the table's value in the later digits.
  EXPECT_EQ(points[0], QPointF(10.0f, static_cast<float>(200.0 / 13)));
  EXPECT_EQ(points[3], QPointF(1.0f, static_cast<float>(800.0 / 13)));
  EXPECT_EQ(line->pen().widthF(), 2.0);
  EXPECT_EQ(line->pen().color(), QColor(0, 0, 202));
  EXPECT_FALSE(line->pointsVisible());
  const auto x = view.chart()->axes(Qt::Horizontal);
  const auto y = view.chart()->axes(Qt::Vertical);
  ASSERT_EQ(x.size(), 1);
  ASSERT_EQ(y.size(), 1);
  EXPECT_EQ(x[0]->titleText(), "Drain Flow (in/day)");
  EXPECT_EQ(y[0]->titleText(), "P.O.E. (%)");
  EXPECT_EQ(x[0]->titleBrush().color(), QColor(0, 0, 202));
  EXPECT_EQ(x[0]->labelsFont().family(), QFont("Georgia", 9).family());
  // A Qt Charts series follows an axis only once it is attached to it, so both the flow and the
  // P.O.E. axis must be listed here.
  EXPECT_EQ(line->attachedAxes().size(), 2);
  EXPECT_FALSE(view.chart()->isPlotAreaBackgroundVisible());
  EXPECT_FALSE(view.chart()->legend()->isVisible());
  EXPECT_EQ(view.RowCount(), 4);  // the table sets the rows
  EXPECT_EQ(view.ColumnCount(), 2);
}

TEST(ChartView, LoadsSixteenThousandPoints) {
  ChartView view(Appearance());
  std::vector<float> sorted(32001, 0.0f);
  // Fills indices 1 to 31999 with flows falling from 31999 to 1, so every day counted is above
  // zero and no two are equal. The line still ends up with 16000 points, about half the days.
  for (int g = 1; g < 32000; ++g) sorted[g] = static_cast<float>(32000 - g);
  view.DrawExceedance({Curve(BuildExceedanceTable(sorted, 31999))});
  EXPECT_EQ(OnlySeries<QLineSeries>(view)->count(), 16000);
}

// Before there is any data the chart still has both axes, with placeholder titles and no series.
TEST(ChartView, TheDesignStateIsAnEmptyXYPlot) {
  ChartView view(Appearance());
  view.DrawExceedanceDesignState();
  EXPECT_TRUE(view.chart()->series().isEmpty());
  EXPECT_EQ(view.chart()->axes(Qt::Horizontal)[0]->titleText(), "X Axis");
  EXPECT_EQ(view.chart()->axes(Qt::Vertical)[0]->titleText(), "Y Axis");
}

TEST(ChartView, DrawsMonthlyBarsAndTheAnnualLineOnOneCategoryAxis) {
  ChartView view(Appearance());
  std::array<std::string, 12> boxes;
  for (int m = 0; m < 12; ++m) boxes[m] = std::to_string(m * 0.25);
  // 1e39 is beyond the largest float, about 3.4e38. December must then come out as a bar of 0, so
  // the set keeps twelve entries and the months stay aligned.
  boxes[11] = "1e39";  // infinite: left out
  view.DrawMonthly({Bars(BuildMonthlyTable(boxes, " 0.5"))});
  EXPECT_EQ(view.Type(), ChartType::Combination);
  EXPECT_EQ(static_cast<int>(ChartType::Combination), 9);
  auto* bars = OnlySeries<QBarSeries>(view);
  auto* line = OnlySeries<QLineSeries>(view);
  ASSERT_TRUE(bars);
  ASSERT_TRUE(line);
  ASSERT_EQ(bars->barSets().size(), 1);
  QBarSet* set = bars->barSets()[0];
  ASSERT_EQ(set->count(), 12);
  EXPECT_EQ(set->at(6), 1.5);
  EXPECT_EQ(set->at(11), 0.0);
  EXPECT_EQ(set->color(), QColor(255, 128, 128));
  EXPECT_EQ(line->count(), 12);
  // The line's x values are category indices, 0 for January to 11 for December, not month numbers
  // from 1.
  EXPECT_EQ(line->at(0), QPointF(0, 0.5));
  EXPECT_EQ(line->at(11), QPointF(11, 0.5));
  EXPECT_EQ(line->pen().color(), QColor(0, 0, 202));

  auto* categories = qobject_cast<QBarCategoryAxis*>(view.chart()->axes(Qt::Horizontal)[0]);
  ASSERT_TRUE(categories);
  EXPECT_EQ(categories->categories(), (QStringList{"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul",
                                                   "Aug", "Sep", "Oct", "Nov", "Dec"}));
  EXPECT_TRUE(bars->attachedAxes().contains(categories));
  // Bars and line must share this axis, or the line's index positions would not fall on the months
  // of the bars.
  EXPECT_TRUE(line->attachedAxes().contains(categories));
  EXPECT_EQ(categories->titleText(), "Month");
  auto* values = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Vertical)[0]);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->titleText(), "Drain Flow (in/day)");
  // The infinite December must not reach the scale. The largest finite month is November, 10 *
  // 0.25 = 2.5.
  EXPECT_TRUE(std::isfinite(values->max()));
  EXPECT_GE(values->max(), 2.5);
  EXPECT_LE(values->min(), 0.0);
}

TEST(ChartView, EmptyMonthlyBoxesGiveZeroBars) {
  ChartView view(Appearance());
  // The braces stand for twelve empty strings, and the annual box is empty too. Empty text counts
  // as 0, so bars and line are still drawn in full.
  view.DrawMonthly({Bars(BuildMonthlyTable({}, ""))});
  QBarSet* set = OnlySeries<QBarSeries>(view)->barSets()[0];
  for (int m = 0; m < 12; ++m) EXPECT_EQ(set->at(m), 0.0);
  EXPECT_EQ(OnlySeries<QLineSeries>(view)->at(3), QPointF(3, 0));
  // The bars stand on 0, under an axis from 0 to 1 (no negative flows).
  auto* values = qobject_cast<QValueAxis*>(view.chart()->axes(Qt::Vertical)[0]);
  ASSERT_TRUE(values);
  EXPECT_EQ(values->min(), 0.0);
  EXPECT_EQ(values->max(), 1.0);
}

}  // namespace
}  // namespace drainedf
