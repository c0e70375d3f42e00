// The charts under the mouse: readouts, the design point, zoom and the
// logarithmic flow axis.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QLineSeries>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>
#include <QValueAxis>
#include <QWheelEvent>
#include <cmath>

#include "case_table.h"
#include "charts/chart_fixture.h"
#include "charts/chart_view.h"
#include "tables/axis_ticks.h"
#include "tables/chart_reading.h"
#include "tables/exceedance_table.h"
#include "tables/monthly_table.h"
#include "tables/ten_days.h"

namespace drainedf {
namespace {

const std::vector<float> kWithDryDays = {10, 3, 2, 1, 0, 0, 0, 0, 0, 0};
const std::vector<float> kEveryDayWet = {10, 9, 8, 7, 6, 5, 4, 3, 2, 1};

// How an axis stands: its range and the way it divides it.
struct AxisLook {
  double min, max;
  int tickCount;
  QValueAxis::TickType tickType;
  QString labelFormat;
  bool operator==(const AxisLook&) const = default;
};

AxisLook LookOf(QAbstractAxis* axis) {
  auto* v = qobject_cast<QValueAxis*>(axis);
  if (!v) return {};
  return {v->min(), v->max(), v->tickCount(), v->tickType(), v->labelFormat()};
}

class ShownChart : public ShownView {
 protected:
  void Draw(const ExceedanceTable& table, std::optional<DesignPoint> point = {}) {
    table_ = table;
    view_.DrawExceedance({drainedf::Curve(table, point)});
    Settle();
  }

  QValueAxis* X() { return qobject_cast<QValueAxis*>(view_.chart()->axes(Qt::Horizontal)[0]); }
  QValueAxis* Y() { return qobject_cast<QValueAxis*>(view_.chart()->axes(Qt::Vertical)[0]); }
  QList<QPointF> CurvePoints() {
    for (QAbstractSeries* s : view_.chart()->series())
      if (auto* l = qobject_cast<QLineSeries*>(s)) return l->points();
    return {};
  }
  // The readout's markers that show, where they stand.
  std::vector<QPointF> Markers() {
    std::vector<QPointF> at;
    for (QGraphicsItem* i : view_.scene()->items())
      if (i->type() == QGraphicsEllipseItem::Type && i->isVisible()) at.push_back(i->pos());
    return at;
  }
  // A value's width of one pixel on each axis.
  double PixelX() { return (X()->max() - X()->min()) / view_.chart()->plotArea().width(); }
  double PixelY() { return (Y()->max() - Y()->min()) / view_.chart()->plotArea().height(); }

  ExceedanceTable table_;
};

// The flow under the pointer does not matter; its POE does.
struct PoeCase {
  const char* name;
  double flow, poe;
  std::size_t row;
};
DRAINEDF_PRINTS_CASE_NAME(PoeCase)

class PointerPoe : public ShownChart, public ::testing::WithParamInterface<PoeCase> {};

TEST_P(PointerPoe, ReadsTheRowNearestToIt) {
  Draw(TenDays(kWithDryDays));
  QSignalSpy spy(&view_, &ChartView::ReadoutChanged);
  const PoeCase& c = GetParam();
  Move(At(c.flow, c.poe));
  const ExceedancePoint& row = table_.rows[c.row];
  EXPECT_EQ(view_.RowsRead(), std::vector<std::size_t>{c.row});
  const QString text = QString::fromStdString(CurveReadoutText(row, "in/day"));
  EXPECT_EQ(view_.Readout(), text);
  ASSERT_FALSE(spy.isEmpty());
  EXPECT_EQ(spy.last().at(0).toString(), text);
  EXPECT_EQ(Markers(), std::vector<QPointF>{view_.PositionOf(row.flow, row.poe)});
}

INSTANTIATE_TEST_SUITE_P(Rows, PointerPoe,
                         ::testing::Values(PoeCase{"FirstRow", 8.0, 5.0, 0},
                                           PoeCase{"NearerTheSecond", 0.5, 15.0, 1},
                                           PoeCase{"NearerTheThird", 9.0, 27.0, 2},
                                           PoeCase{"NearerTheFifth", 5.0, 43.5, 4},
                                           PoeCase{"BeyondTheLast", 2.0, 59.0, 5}),
                         CaseName());

TEST_F(ShownChart, TheReadoutGoesOffThePlotAndWhenThePointerLeaves) {
  Draw(TenDays(kWithDryDays));
  QSignalSpy spy(&view_, &ChartView::ReadoutChanged);
  Move(At(2.0, 59.0));
  EXPECT_EQ(view_.Readout(), "Flow 0 in/day, P.O.E. 57.14286 %");
  Move(QPoint(2, 2));
  EXPECT_EQ(view_.Readout(), "");
  EXPECT_EQ(spy.last().at(0).toString(), "");
  EXPECT_TRUE(Markers().empty());
  Move(At(8.0, 5.0));
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(&view_, &leave);
  EXPECT_EQ(view_.Readout(), "");

  // A redraw under the pointer reads the new chart.
  Move(At(8.0, 5.0));
  Draw(TenDays(kEveryDayWet));
  EXPECT_EQ(view_.Readout(), QString::fromStdString(CurveReadoutText(table_.rows[0], "in/day")));

  // On a logarithmic axis only the rows with flow are read (a design point
  // keeps the POE of the last row in view).
  view_.SetLogarithmicFlowAxis(true);
  Draw(TenDays(kWithDryDays), DesignPoint{2.0, 60.0});
  Move(At(std::log10(2.0), 56.0));
  EXPECT_EQ(view_.RowsRead(), std::vector<std::size_t>{3});
}

// The readout names only the points in view, and hides while a zoom or a
// pan is dragged: it would name what the drag moves away.
TEST_F(ShownChart, TheReadoutNamesOnlyPointsInViewAndHidesWhileDragged) {
  Draw(TenDays(kEveryDayWet));
  Drag(At(6.0, 40.0), At(9.0, 20.0));
  ASSERT_TRUE(view_.IsZoomed());
  Move(At(8.0, 29.0));
  EXPECT_EQ(view_.RowsRead(), std::vector<std::size_t>{2});
  EXPECT_EQ(view_.Readout(), QString::fromStdString(CurveReadoutText(table_.rows[2], "in/day")));
  // The row nearest to this P.O.E. lies below the view.
  Move(At(8.0, 21.0));
  EXPECT_EQ(view_.RowsRead(), std::vector<std::size_t>{});
  EXPECT_EQ(view_.Readout(), "");
  EXPECT_TRUE(Markers().empty());

  for (const Qt::MouseButton button : {Qt::MiddleButton, Qt::LeftButton}) {
    const QPoint at = At(8.0, 29.0);
    Move(at);
    ASSERT_NE(view_.Readout(), "");
    Mouse(QEvent::MouseButtonPress, at, button, button);
    EXPECT_EQ(view_.Readout(), "") << button;
    Mouse(QEvent::MouseMove, at + QPoint(-20, 10), Qt::NoButton, button);
    EXPECT_EQ(view_.Readout(), "") << button;
    EXPECT_TRUE(Markers().empty()) << button;
    Mouse(QEvent::MouseButtonRelease, at + QPoint(-20, 10), button, Qt::NoButton);
    view_.ResetZoom();
    Drag(At(6.0, 40.0), At(9.0, 20.0));
  }
}

// The callout stays inside the plot, clear of the axis titles and the
// legend, on the side of the pointer that has room; it never hides the
// point under the pointer.
struct CornerCase {
  const char* name;
  bool right, top;  // the corner of the plot area the pointer stands in
  std::size_t records;
};
DRAINEDF_PRINTS_CASE_NAME(CornerCase)

class CalloutCorner : public ShownChart, public ::testing::WithParamInterface<CornerCase> {};

TEST_P(CalloutCorner, KeepsTheCalloutInsideThePlot) {
  const CornerCase& c = GetParam();
  std::vector<ExceedanceCurve> curves;
  for (std::size_t r = 0; r < c.records; ++r)
    curves.push_back(drainedf::Curve(TenDays(kEveryDayWet), {},
                                     {"record_" + std::to_string(r) + ".plt", {}, {}}));
  view_.DrawExceedance(std::move(curves));
  Settle();
  const QRectF area = view_.PlotArea();
  const QPointF corner(c.right ? area.right() - 3 : area.left() + 3,
                       c.top ? area.top() + 3 : area.bottom() - 3);
  Move(view_.viewportTransform().map(corner).toPoint());
  ASSERT_NE(view_.Readout(), "");
  const QRectF box = view_.ReadoutBox();
  EXPECT_TRUE(area.contains(box)) << box.x() << "," << box.y() << " " << box.width() << "x"
                                  << box.height() << " in " << area.x() << "," << area.y() << " "
                                  << area.width() << "x" << area.height();
  EXPECT_FALSE(box.contains(corner));
}

INSTANTIATE_TEST_SUITE_P(Corners, CalloutCorner,
                         ::testing::Values(CornerCase{"TopRight", true, true, 1},
                                           CornerCase{"TopLeft", false, true, 1},
                                           CornerCase{"BottomRight", true, false, 1},
                                           CornerCase{"BottomLeft", false, false, 1},
                                           CornerCase{"TopRightUnderTheLegend", true, true, 2},
                                           CornerCase{"TopLeftUnderTheLegend", false, true, 2}),
                         CaseName());

TEST_F(ShownChart, ReadsTheMonthUnderThePointer) {
  std::array<std::string, 12> boxes;
  for (int m = 0; m < 12; ++m) boxes[m] = std::to_string(m * 0.25);
  boxes[11] = "1e39";  // not drawn, not read
  view_.DrawMonthly({Bars(BuildMonthlyTable(boxes, " 0.5"), {"six_days.plt", {}, {}})});
  Settle();
  Move(At(6, 0.1));
  EXPECT_EQ(view_.Readout(), "Jul, six_days.plt: 1.5 in/day");
  Move(At(0, 2.0));  // above the bar, in its month
  EXPECT_EQ(view_.Readout(), "Jan, six_days.plt: 0 in/day");
  Move(At(11, 0.1));
  EXPECT_EQ(view_.Readout(), "");
}

TEST_F(ShownChart, MarksTheDesignPointItIsGiven) {
  Draw(TenDays(kWithDryDays));
  const AxisLook x = LookOf(X()), y = LookOf(Y());
  EXPECT_FALSE(view_.DesignPointShown());  // before any lookup

  Draw(TenDays(kWithDryDays), DesignPoint{3.0, 10.0});
  ASSERT_TRUE(view_.DesignPointShown());
  EXPECT_EQ(view_.DesignPointLabel(), "Design point: flow 3 in/day, P.O.E. 10 %");
  EXPECT_EQ(view_.DesignPointPosition(), view_.PositionOf(3.0, 10.0));
  EXPECT_EQ(LookOf(X()), x);  // inside the curve's view: the view stays
  EXPECT_EQ(LookOf(Y()), y);

  // A point beyond the curve widens the view to take it in.
  Draw(TenDays(kEveryDayWet), DesignPoint{0.0, 80.0});
  EXPECT_TRUE(view_.DesignPointShown());
  EXPECT_GE(Y()->max(), 80.0);
  EXPECT_EQ(view_.Note(), "");
  // A logarithmic axis cannot show a flow of 0, nor any axis an infinite one;
  // the note says where the point is.
  view_.SetLogarithmicFlowAxis(true);
  Settle();
  EXPECT_FALSE(view_.DesignPointShown());
  EXPECT_EQ(view_.Note(), "Design point not on a logarithmic axis: flow 0 in/day, P.O.E. 80 %");
  view_.SetLogarithmicFlowAxis(false);
  Settle();
  EXPECT_EQ(view_.Note(), "");
  Draw(TenDays(kEveryDayWet), DesignPoint{INFINITY, 10.0});
  EXPECT_FALSE(view_.DesignPointShown());

  Draw(TenDays(kEveryDayWet));
  EXPECT_FALSE(view_.DesignPointShown());
  EXPECT_EQ(view_.DesignPointLabel(), "");
}

// A design point far beyond the curve (more than ten times its largest
// flow) is not drawn and leaves the axes to the curve; the note says where
// it lies. One within reach is drawn as ever.
// The design point's label stands clear of the curve, wherever on it the
// point lies.
struct LabelCase {
  const char* name;
  std::size_t row;  // beyond the last row: the last
};
DRAINEDF_PRINTS_CASE_NAME(LabelCase)

class DesignLabel : public ShownChart, public ::testing::WithParamInterface<LabelCase> {};

TEST_P(DesignLabel, StandsClearOfTheCurve) {
  const ExceedanceTable table = TenDays(kEveryDayWet);
  const ExceedancePoint& row = table.rows[std::min(GetParam().row, table.rows.size() - 1)];
  Draw(table, DesignPoint{row.flow, row.poe});
  ASSERT_TRUE(view_.DesignPointShown());
  const QRectF box = view_.DesignPointLabelBox();
  EXPECT_TRUE(view_.PlotArea().contains(box));
  // Points every pixel or so along the curve, none in the label.
  const QTransform toScene = view_.viewportTransform().inverted();
  const QList<QPointF> points = CurvePoints();
  for (qsizetype i = 1; i < points.size(); ++i) {
    const QPointF a = toScene.map(view_.PositionOf(points[i - 1].x(), points[i - 1].y()));
    const QPointF b = toScene.map(view_.PositionOf(points[i].x(), points[i].y()));
    for (int step = 0; step <= 400; ++step) {
      const QPointF p = a + (b - a) * (step / 400.0);
      ASSERT_FALSE(box.contains(p))
          << "segment " << i << " at " << p.x() << "," << p.y() << " box " << box.x() << ","
          << box.y() << " " << box.width() << "x" << box.height() << " n " << points.size();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Rows, DesignLabel,
                         ::testing::Values(LabelCase{"LargestFlow", 0}, LabelCase{"Second", 1},
                                           LabelCase{"Middle", 4}, LabelCase{"SmallestFlow", 99}),
                         CaseName());

struct FarPointCase {
  const char* name;
  double flow;
  bool drawn;
};
DRAINEDF_PRINTS_CASE_NAME(FarPointCase)

const FarPointCase kFarPoints[] = {
    {"a huge typed flow", 1e30, false},
    {"a huge negative flow", -1e30, false},
    {"just past ten times the largest flow", 100.5, false},
    {"ten times the largest flow", 100.0, true},
    {"beyond the curve within reach", 25.0, true},
};

class FarPoint : public ShownChart, public ::testing::WithParamInterface<FarPointCase> {};

TEST_P(FarPoint, IsDrawnOnlyWithinReach) {
  const FarPointCase& c = GetParam();
  Draw(TenDays(kEveryDayWet));
  const AxisLook x = LookOf(X()), y = LookOf(Y());
  const DesignPoint point{c.flow, 5.0};
  for (bool log : {false, true}) {
    view_.SetLogarithmicFlowAxis(log);
    Draw(TenDays(kEveryDayWet), point);
    if (c.drawn) {
      EXPECT_TRUE(view_.DesignPointShown() || (log && c.flow <= 0));
      EXPECT_EQ(view_.Note(), "");
      continue;
    }
    EXPECT_FALSE(view_.DesignPointShown());
    EXPECT_EQ(view_.Note(), QString::fromStdString("Design point off the chart: flow "
                                                   + NumberShown(c.flow) + " in/day, P.O.E. 5 %"));
    if (!log) {
      EXPECT_EQ(LookOf(X()), x);  // the axes are the curve's
      EXPECT_EQ(LookOf(Y()), y);
    }
  }
  view_.SetLogarithmicFlowAxis(false);
  Draw(TenDays(kEveryDayWet));
  EXPECT_EQ(view_.Note(), "");
}

INSTANTIATE_TEST_SUITE_P(Points, FarPoint, ::testing::ValuesIn(kFarPoints), CaseName());

TEST_F(ShownChart, ZoomAndResetRestoreTheAxisRanges) {
  Draw(TenDays(kEveryDayWet));
  const AxisLook fullX = LookOf(X()), fullY = LookOf(Y());
  QAction* reset = view_.findChild<QAction*>("resetZoom");
  ASSERT_TRUE(reset);
  EXPECT_FALSE(reset->isEnabled());

  // A click is no zoom; a dragged rectangle is.
  DoubleClick(At(7.0, 30.0));
  EXPECT_FALSE(view_.IsZoomed());
  // The pointer stands on whole pixels: the range is the band's within one.
  const double pixelX = PixelX(), pixelY = PixelY();
  Drag(At(6.0, 40.0), At(9.0, 20.0));
  ASSERT_TRUE(view_.IsZoomed());
  EXPECT_NEAR(X()->min(), 6.0, pixelX);
  EXPECT_NEAR(X()->max(), 9.0, pixelX);
  EXPECT_NEAR(Y()->min(), 20.0, pixelY);
  EXPECT_NEAR(Y()->max(), 40.0, pixelY);
  EXPECT_EQ(Y()->tickType(), QValueAxis::TicksDynamic);
  EXPECT_EQ(Y()->tickInterval(), 5.0);
  EXPECT_TRUE(reset->isEnabled());
  reset->trigger();
  Settle();
  EXPECT_EQ(LookOf(X()), fullX);
  EXPECT_EQ(LookOf(Y()), fullY);
  EXPECT_FALSE(reset->isEnabled());

  // The wheel zooms around the pointer, with round ticks at every depth;
  // zoomed out as far as the full view, the full view is back.
  const QPoint pointer = At(8.0, 30.0);
  Wheel(pointer, 1);
  EXPECT_NEAR(view_.PositionOf(8.0, 30.0).x(), pointer.x(), 1.0);
  EXPECT_NEAR(view_.PositionOf(8.0, 30.0).y(), pointer.y(), 1.0);
  Wheel(pointer, 30);
  for (QValueAxis* axis : {X(), Y()}) {
    const double step = axis->tickInterval();
    EXPECT_EQ(step, NiceTickStep(axis->max() - axis->min(), 6));
    EXPECT_EQ(axis->labelFormat(), QString("%.%1f").arg(DecimalsOf(step)));
  }
  Wheel(pointer, -40);
  EXPECT_FALSE(view_.IsZoomed());
  EXPECT_EQ(LookOf(X()), fullX);
  EXPECT_EQ(LookOf(Y()), fullY);

  // The middle button pans; a double click restores the view.
  Drag(At(6.0, 40.0), At(9.0, 20.0));
  const double min = X()->min();
  Drag(At(8.0, 30.0), At(8.0, 30.0) + QPoint(-50, 0), Qt::MiddleButton);
  EXPECT_GT(X()->min(), min);
  DoubleClick(At(8.0, 30.0));
  EXPECT_EQ(LookOf(X()), fullX);
  EXPECT_EQ(LookOf(Y()), fullY);
}

// Panning stops where the axes' values end: no P.O.E. and no flow below 0,
// however far the middle button drags.
struct PanCase {
  const char* name;
  bool monthly;
  QPoint drag;  // pixels: right and up drag the view below 0
};
DRAINEDF_PRINTS_CASE_NAME(PanCase)
class PanStop : public ShownChart, public ::testing::WithParamInterface<PanCase> {};

TEST_P(PanStop, AtZero) {
  const PanCase& c = GetParam();
  if (c.monthly) {
    std::array<std::string, 12> boxes;
    for (int m = 0; m < 12; ++m) boxes[m] = std::to_string(m * 0.25);
    view_.DrawMonthly({Bars(BuildMonthlyTable(boxes, " 0.5"))});
    Settle();
    Drag(At(2, 2.0), At(5, 1.0));
  } else {
    Draw(TenDays(kEveryDayWet));
    Drag(At(6.0, 40.0), At(9.0, 20.0));
  }
  ASSERT_TRUE(view_.IsZoomed());
  const double height = Y()->max() - Y()->min();
  const QPoint from = view_.chart()->plotArea().center().toPoint();
  for (int i = 0; i < 3; ++i) Drag(from, from + c.drag, Qt::MiddleButton);
  if (c.drag.y() < 0) {
    EXPECT_EQ(Y()->min(), 0.0);
    EXPECT_GT(Y()->max() - Y()->min(), height * 0.999);  // panned, not squeezed
  }
  if (!c.monthly && c.drag.x() > 0) {
    EXPECT_EQ(X()->min(), 0.0);
  }
}

const PanCase kPans[] = {
    {"ThePoeAxis", false, {0, -400}},
    {"TheFlowAxis", false, {400, 0}},
    {"BothAxes", false, {400, -400}},
    {"TheMonthlyFlows", true, {0, -400}},
};
INSTANTIATE_TEST_SUITE_P(Charts, PanStop, ::testing::ValuesIn(kPans), CaseName());

TEST_F(ShownChart, TheMonthlyChartZoomsItsValueAxisOnly) {
  std::array<std::string, 12> boxes;
  for (int m = 0; m < 12; ++m) boxes[m] = std::to_string(m * 0.25);
  view_.DrawMonthly({Bars(BuildMonthlyTable(boxes, " 0.5"))});
  Settle();
  const AxisLook fullY = LookOf(Y());
  const QStringList months =
      qobject_cast<QBarCategoryAxis*>(view_.chart()->axes(Qt::Horizontal)[0])->categories();
  const double pixelY = PixelY();
  Drag(At(2, 2.0), At(5, 1.0));
  ASSERT_TRUE(view_.IsZoomed());
  EXPECT_NEAR(Y()->min(), 1.0, pixelY);
  EXPECT_NEAR(Y()->max(), 2.0, pixelY);
  auto* categories = qobject_cast<QBarCategoryAxis*>(view_.chart()->axes(Qt::Horizontal)[0]);
  EXPECT_EQ(categories->categories(), months);
  EXPECT_EQ(categories->min(), "Jan");
  EXPECT_EQ(categories->max(), "Dec");
  view_.ResetZoom();
  EXPECT_EQ(LookOf(Y()), fullY);
  // Drawn again, the same table gets the same axis.
  view_.DrawMonthly({Bars(BuildMonthlyTable(boxes, " 0.5"))});
  EXPECT_EQ(LookOf(Y()), fullY);
}

struct FlowsCase {
  const char* name;
  bool dry;  // with days without flow, or every day with flow
};
DRAINEDF_PRINTS_CASE_NAME(FlowsCase)

class LogAxis : public ShownChart, public ::testing::WithParamInterface<FlowsCase> {};

TEST_P(LogAxis, LeavesOutTheDaysWithoutFlowAndSaysHowMany) {
  const bool dry = GetParam().dry;
  Draw(TenDays(dry ? kWithDryDays : kEveryDayWet));
  const QList<QPointF> linear = CurvePoints();
  const AxisLook x = LookOf(X()), y = LookOf(Y());
  const QMargins margins = view_.chart()->margins();
  EXPECT_EQ(view_.Note(), "");

  view_.SetLogarithmicFlowAxis(true);
  Settle();
  auto* log = qobject_cast<QCategoryAxis*>(view_.chart()->axes(Qt::Horizontal)[0]);
  ASSERT_TRUE(log);
  EXPECT_EQ(log->titleText(), "Drain Flow (in/day)");
  QList<QPointF> expected;
  for (const auto& row : table_.rows)
    if (row.flow > 0) expected.append(QPointF(std::log10(static_cast<double>(row.flow)), row.poe));
  EXPECT_EQ(CurvePoints(), expected);
  EXPECT_EQ(CurvePoints().size(), dry ? 4 : 6);
  // Whole decades around the flows, labelled with round flows.
  EXPECT_EQ(log->min(), 0.0);
  EXPECT_EQ(log->max(), 1.0);
  EXPECT_EQ(log->categoriesLabels(), (QStringList{"1", "2", "5", "10"}));
  if (dry) {
    EXPECT_EQ(view_.Note(), "2 days without flow are not shown on a logarithmic axis");
    EXPECT_GT(view_.chart()->margins().bottom(), margins.bottom());
  } else {
    EXPECT_EQ(view_.Note(), "");
    EXPECT_EQ(view_.chart()->margins(), margins);
  }
  // Zoomed into part of a decade, the labels stay round.
  Drag(At(std::log10(1.9), 40.0), At(std::log10(3.1), 10.0));
  log = qobject_cast<QCategoryAxis*>(view_.chart()->axes(Qt::Horizontal)[0]);
  EXPECT_EQ(log->categoriesLabels(), (QStringList{"2", "2.2", "2.4", "2.6", "2.8", "3"}));

  // Back to the linear axis: the chart is as before.
  view_.SetLogarithmicFlowAxis(false);
  Settle();
  EXPECT_EQ(CurvePoints(), linear);
  EXPECT_EQ(LookOf(X()), x);
  EXPECT_EQ(LookOf(Y()), y);
  EXPECT_EQ(view_.Note(), "");
  EXPECT_EQ(view_.chart()->margins(), margins);
}

INSTANTIATE_TEST_SUITE_P(Records, LogAxis,
                         ::testing::Values(FlowsCase{"WithDaysWithoutFlow", true},
                                           FlowsCase{"EveryDayWithFlow", false}),
                         CaseName());

// Among several records each record's note takes a line of its own: one
// line for all would run off the chart at its default size.
TEST_F(ShownChart, TheLogAxisNoteOfTwoRecordsTakesALineEach) {
  view_.DrawExceedance({drainedf::Curve(TenDays(kWithDryDays), {}, {"north_field.plt", {}, {}}),
                        drainedf::Curve(TenDays(kWithDryDays), {}, {"south_field.plt", {}, {}})});
  Settle();
  const QMargins margins = view_.chart()->margins();
  view_.SetLogarithmicFlowAxis(true);
  Settle();
  const QStringList lines = view_.Note().split('\n');
  EXPECT_EQ(lines, (QStringList{"north_field.plt: 2 days without flow are not shown on a "
                                "logarithmic axis",
                                "south_field.plt: 2 days without flow are not shown on a "
                                "logarithmic axis"}));
  const QFontMetricsF metrics(Appearance().labelFont);
  for (const QString& line : lines) EXPECT_LT(metrics.horizontalAdvance(line), view_.width());
  // The chart makes room for both lines under its axis title.
  EXPECT_GE(view_.chart()->margins().bottom() - margins.bottom(), 2 * metrics.height());
}

TEST(ChartViewLogAxis, IsOfferedAsLastChosenAndTellsEachChoice) {
  ChartView view(Appearance());
  view.OfferLogarithmicFlowAxis(false);
  QAction* choice = view.findChild<QAction*>("logarithmicFlowAxis");
  ASSERT_TRUE(choice);
  EXPECT_EQ(choice->text(), "Logarithmic Flow Axis");
  EXPECT_TRUE(choice->isCheckable());
  EXPECT_FALSE(choice->isChecked());
  QSignalSpy chosen(&view, &ChartView::LogarithmicFlowAxisChosen);
  choice->trigger();
  EXPECT_TRUE(view.LogarithmicFlowAxis());
  ASSERT_EQ(chosen.size(), 1);
  EXPECT_TRUE(chosen.last().at(0).toBool());
  // Set without the menu, it is not a choice to tell.
  view.SetLogarithmicFlowAxis(false);
  EXPECT_FALSE(choice->isChecked());
  EXPECT_EQ(chosen.size(), 1);
  // Offered once.
  view.OfferLogarithmicFlowAxis(true);
  EXPECT_EQ(view.findChildren<QAction*>("logarithmicFlowAxis").size(), 1);

  ChartView chosenBefore(Appearance());
  chosenBefore.OfferLogarithmicFlowAxis(true);
  EXPECT_TRUE(chosenBefore.LogarithmicFlowAxis());
  EXPECT_TRUE(chosenBefore.findChild<QAction*>("logarithmicFlowAxis")->isChecked());
}

}  // namespace
}  // namespace drainedf
