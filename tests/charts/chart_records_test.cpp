// Several records on one chart: colours, the legend, readouts and design
// points per record, and the way back to one record.
#include <gtest/gtest.h>

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QGraphicsTextItem>
#include <QHelpEvent>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QTest>
#include <QToolTip>
#include <QValueAxis>
#include <memory>

#include "case_table.h"
#include "charts/chart_fixture.h"
#include "charts/chart_view.h"
#include "tables/chart_reading.h"
#include "tables/exceedance_table.h"
#include "tables/monthly_table.h"
#include "tables/ten_days.h"

namespace drainedf {
namespace {

// Month m (0 to 11) gets the text of (m + 1) * scale, so the values differ from month to month and
// a shifted index cannot pass unseen. With scale 0.25, January is "0.250000" and December
// "3.000000".
MonthlyTable Months(float scale, const char* annual) {
  std::array<std::string, 12> boxes;
  for (int m = 0; m < 12; ++m) boxes[m] = std::to_string((m + 1) * scale);
  return BuildMonthlyTable(boxes, annual);
}

// The first record's colour, and also the colour of the line when a record stands alone, whatever
// colour that record carries.
const QColor kMain(0, 0, 202);
// Each record has the name for the legend and the readouts, the full path for the tooltip, and its
// colour. The tags in the second name would vanish from the drawn text if a label took it as rich
// text.
const std::vector<ChartRecord> kThree = {
    {"main.plt", "/data/main.plt", kMain},
    {"wide <b>spacing</b>.plt", "/data/wide <b>spacing</b>.plt", QColor(213, 94, 0)},
    {"deep.plt", "/data/deep.plt", QColor(0, 158, 115)},
};

// Keeps the order of chart()->series(). The tests compare lines[i] with record i, so they also
// rely on the chart adding its lines in record order.
std::vector<QLineSeries*> Lines(ChartView& v) {
  std::vector<QLineSeries*> lines;
  for (QAbstractSeries* s : v.chart()->series())
    if (auto* l = qobject_cast<QLineSeries*>(s)) lines.push_back(l);
  return lines;
}

// Returns the first bar series, or null if the chart has none. The first is enough, because one
// series holds the bar sets of all the records.
QBarSeries* BarSeries(ChartView& v) {
  for (QAbstractSeries* s : v.chart()->series())
    if (auto* b = qobject_cast<QBarSeries*>(s)) return b;
  return nullptr;
}

// The records' curves: record i draws table i, with design point i if any.
std::vector<ExceedanceCurve> CurvesOf(const std::vector<ChartRecord>& records,
                                      const std::vector<ExceedanceTable>& tables,
                                      const std::vector<std::optional<DesignPoint>>& points = {}) {
  std::vector<ExceedanceCurve> curves;
  // The tables set the number of curves, so records may be longer than tables but never shorter. A
  // missing entry in points counts as no design point, which lets most callers leave the argument
  // out.
  for (std::size_t i = 0; i < tables.size(); ++i)
    curves.push_back(Curve(tables[i], i < points.size() ? points[i] : std::nullopt, records[i]));
  return curves;
}

std::vector<MonthlyBars> BarsOf(const std::vector<ChartRecord>& records,
                                const std::vector<MonthlyTable>& tables) {
  // Table i goes with record i, under the same rule as CurvesOf: at least as many records as
  // tables.
  std::vector<MonthlyBars> bars;
  for (std::size_t i = 0; i < tables.size(); ++i) bars.push_back(Bars(tables[i], records[i]));
  return bars;
}

// Adds the reading of legend texts to the shown view. The tests need a view on screen, because
// they read positions, tooltips and visibility after layout.
class Records : public ShownView {
 protected:
  // The texts that the legend draws, as a reader sees them.
  QStringList LegendTexts() {
    QStringList texts;
    // Walks the whole scene and keeps each visible text item that has a visible parent. Nothing
    // ties an item to the legend itself, so a caller should look for a text in the list and not
    // compare the whole list.
    for (QGraphicsItem* i : view_.scene()->items())
      if (auto* t = dynamic_cast<QGraphicsTextItem*>(i);
          t && t->isVisible() && t->parentItem() && t->parentItem()->isVisible())
        texts << t->toPlainText();
    return texts;
  }
};

// Each of the three tables has a different largest flow (10, 5 and 12), so the first point of a
// line shows which table it was drawn from. The largest belongs to the last record, so an axis
// scaled to the first curve alone would stop short of 12.
TEST_F(Records, EachCurveInItsRecordsColourWithALegendNamingEach) {
  const std::vector<ExceedanceTable> tables = {TenDays({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
                                               TenDays({5, 4, 3, 2, 1, 1, 0, 0, 0, 0}),
                                               TenDays({12, 6, 3, 2, 1, 0, 0, 0, 0, 0})};
  view_.DrawExceedance(CurvesOf(kThree, tables));
  Settle();
  const auto lines = Lines(view_);
  ASSERT_EQ(lines.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(lines[i]->pen().color(), kThree[i].colour) << i;
    EXPECT_EQ(lines[i]->pen().widthF(), 2.0);
    // One point for each table row, with flow on x and P.O.E. on y. The cast is there because Qt
    // counts with a signed type and std::vector with an unsigned one.
    EXPECT_EQ(lines[i]->points().size(), static_cast<qsizetype>(tables[i].rows.size()));
    EXPECT_EQ(lines[i]->points().front(), QPointF(tables[i].rows[0].flow, tables[i].rows[0].poe));
  }
  // Two columns for each curve, so three records give 3 * 2 = 6.
  EXPECT_EQ(view_.ColumnCount(), 6);
  EXPECT_TRUE(view_.chart()->legend()->isVisible());
  EXPECT_EQ(view_.LegendNames(), (QStringList{"main.plt", "wide <b>spacing</b>.plt", "deep.plt"}));
  // The names are text, never markup.
  const QStringList shown = LegendTexts();
  // LegendNames() reports what the view holds, while this looks at the text items in the scene.
  // The name must still have its tags there.
  EXPECT_TRUE(shown.contains("wide <b>spacing</b>.plt")) << shown.join('|').toStdString();
  // The full axis view spans every curve.
  auto* x = qobject_cast<QValueAxis*>(view_.chart()->axes(Qt::Horizontal)[0]);
  EXPECT_GE(x->max(), 12.0);

  // Hovering a legend marker shows the record's full path.
  const QList<QLegendMarker*> markers = view_.chart()->legend()->markers(lines[1]);
  ASSERT_EQ(markers.size(), 1);
  // Emitting the signal directly runs the view's hover handling without a mouse event, so this
  // part does not depend on where the marker is laid out.
  emit markers.front()->hovered(true);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), kThree[1].toolTip);
  emit markers.front()->hovered(false);
  // Qt may hide a tooltip after a short delay, so the check polls for up to 5 seconds instead of
  // looking once.
  EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000));
}

// Uses a view of its own in a unique_ptr instead of the fixture's, because the last step destroys
// the view while one of its legend entries is hovered.
TEST_F(Records, TheLegendShowsThePathUnderThePointerAndSurvivesARedraw) {
  const std::vector<ExceedanceTable> tables = {TenDays({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
                                               TenDays({5, 4, 3, 2, 1, 1, 0, 0, 0, 0}),
                                               TenDays({12, 6, 3, 2, 1, 0, 0, 0, 0, 0})};
  auto view = std::make_unique<ChartView>(Appearance());
  view->resize(600, 400);
  view->show();
  // The window must be exposed first: the label's position is used for a mouse event below, and it
  // means little before the window has been laid out.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(view.get()));
  view->DrawExceedance(CurvesOf(kThree, tables));
  Settle();
  // The pointer on the label of the last entry, as the mouse brings it.
  QGraphicsTextItem* label = nullptr;
  for (QGraphicsItem* i : view->scene()->items())
    if (auto* t = dynamic_cast<QGraphicsTextItem*>(i); t && t->toPlainText() == "deep.plt")
      label = t;
  ASSERT_TRUE(label);
  // The label's centre goes from scene to view coordinates. The events go to the viewport, since
  // that is the widget through which a QGraphicsView receives its mouse input.
  const QPoint at = view->mapFromScene(label->sceneBoundingRect().center());
  QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(view->viewport(), &move);
  Settle();
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), kThree[2].toolTip);
  // The scene's own tooltip event keeps it.
  QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
  // A QGraphicsScene answers a help event with the tooltip of the item under the pointer, and an
  // item without one could clear the path. The text must therefore still be the record's path
  // afterwards.
  QApplication::sendEvent(view->viewport(), &help);
  EXPECT_EQ(QToolTip::text(), kThree[2].toolTip);

  // The hovered entry goes while the pointer is on it: with a redraw, and
  // with the view.
  view->DrawExceedance({Curve(tables[0], {}, kThree[0])});
  Settle();
  EXPECT_FALSE(view->chart()->legend()->isVisible());
  view->DrawExceedance(CurvesOf(kThree, tables));
  Settle();
  // The same event can be sent again because the same curves in a view of the same size put the
  // entry back in the same place.
  QApplication::sendEvent(view->viewport(), &move);
  Settle();
  // No expectation follows. This step passes if the view can be destroyed with an entry hovered
  // and Settle() can run afterwards without touching it.
  view.reset();
  Settle();
}

// Nine records with names of a usual length: the legend takes no more of
// the chart than the plot can spare, on either chart.
struct NineCase {
  const char* name;
  // Selects DrawMonthly when true and DrawExceedance when false.
  bool monthly;
};
DRAINEDF_PRINTS_CASE_NAME(NineCase)

class NineRecords : public Records, public ::testing::WithParamInterface<NineCase> {};

// Draws the same nine records as bars or as curves, depending on the parameter, and then measures
// the plot that is left beside the legend.
TEST_P(NineRecords, TheLegendLeavesThePlotMostOfTheChart) {
  std::vector<ChartRecord> records;
  std::vector<ExceedanceTable> tables;
  std::vector<MonthlyTable> months;
  // Names run from "drain_flow_north_field_1990_2019.plt" to the one with 1998, all of equal
  // length. The hues step by 40 from 0 to 320, which spreads nine colours round the circle of 360
  // without a repeat.
  for (int i = 0; i < 9; ++i) {
    const std::string name = "drain_flow_north_field_199" + std::to_string(i) + "_2019.plt";
    records.push_back(
        {name, QString::fromStdString("/data/" + name), QColor::fromHsv(i * 40, 255, 200)});
    tables.push_back(TenDays({10, 9, 8, 7, 6, 5, 4, 3, 2, static_cast<float>(i)}));
    months.push_back(Months(0.25f * static_cast<float>(i + 1), " 0.5"));
  }
  if (GetParam().monthly) {
    view_.DrawMonthly(BarsOf(records, months));
  } else {
    view_.DrawExceedance(CurvesOf(records, tables));
  }
  Settle();
  ASSERT_TRUE(view_.chart()->legend()->isVisible());
  EXPECT_EQ(view_.LegendNames().size(), 9);
  const QRectF plot = view_.PlotArea();
  // The limits are shares of the view's size, so they hold for whatever size the fixture gives it.
  // In a view 600 wide the plot would have to keep at least 330.
  EXPECT_GE(plot.width(), 0.55 * view_.width()) << plot.width();
  EXPECT_GE(plot.height(), 0.5 * view_.height()) << plot.height();
}

INSTANTIATE_TEST_SUITE_P(Charts, NineRecords,
                         ::testing::Values(NineCase{"Exceedance", false},
                                           NineCase{"Monthly", true}),
                         CaseName());

// Draws two records first, so the checks after the second draw also prove that the extra line, the
// legend and the stored curve are gone. Only two tables are passed, so the third record of kThree
// is not used.
TEST_F(Records, OneRecordIsTheDesignsChartWithoutLegend) {
  view_.DrawExceedance(CurvesOf(
      kThree, {TenDays({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}), TenDays({1, 1, 1, 1, 1, 1, 1, 1, 1, 1})}));
  view_.DrawExceedance({Curve(TenDays({5, 4, 3, 2, 1, 0, 0, 0, 0, 0}), {}, kThree[0])});
  Settle();
  ASSERT_EQ(Lines(view_).size(), 1u);
  EXPECT_EQ(Lines(view_)[0]->pen().color(), kMain);
  EXPECT_FALSE(view_.chart()->legend()->isVisible());
  EXPECT_TRUE(view_.LegendNames().isEmpty());
  EXPECT_EQ(view_.Curves().size(), 1u);

  // A record's own colour counts only among several records.
  view_.DrawExceedance(
      {Curve(TenDays({5, 4, 3, 2, 1, 0, 0, 0, 0, 0}), {}, {"a.plt", "a", QColor(213, 94, 0)})});
  // The record asks for orange (213, 94, 0), yet the line keeps the single-record blue.
  EXPECT_EQ(Lines(view_)[0]->pen().color(), kMain);
}

// The pointer's P.O.E. picks a row in each table, and its flow decides which record the status
// text names. The second record here is deep.plt, so a name taken from the wrong list position
// would show.
TEST_F(Records, ReadsEveryCurveAtThePointersPoe) {
  const std::vector<ExceedanceTable> tables = {TenDays({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
                                               TenDays({5, 4, 3, 2, 1, 1, 0, 0, 0, 0})};
  view_.DrawExceedance(CurvesOf({kThree[0], kThree[2]}, tables));
  Settle();
  Move(view_.PositionOf(3.0, 29.0).toPoint());
  // One row index for each curve. A P.O.E. of 29 falls to row 2 in both tables, the third-largest
  // flow: 8 for main.plt and 3 for deep.plt.
  EXPECT_EQ(view_.RowsRead(), (std::vector<std::size_t>{2, 2}));
  // The status bar names the record nearest to the pointer, which stands
  // on deep.plt's curve, then on main.plt's.
  EXPECT_EQ(view_.Readout(),
            QString::fromStdString("deep.plt: " + CurveReadoutText(tables[1].rows[2], "in/day")));
  // Only the flow changes, from 3 to 8 at the same P.O.E. The rows stay as they were, and the
  // nearest curve becomes main.plt's.
  Move(view_.PositionOf(8.0, 29.0).toPoint());
  EXPECT_EQ(view_.Readout(),
            QString::fromStdString("main.plt: " + CurveReadoutText(tables[0].rows[2], "in/day")));
  // A marker on each curve, in its colour.
  std::vector<QColor> markers;
  // The markers are the visible ellipses in the scene. Their order there follows stacking and not
  // the records, so both colour lists are sorted by RGB value before they are compared.
  for (QGraphicsItem* i : view_.scene()->items())
    if (auto* e = qgraphicsitem_cast<QGraphicsEllipseItem*>(i); e && e->isVisible())
      markers.push_back(e->pen().color());
  std::sort(markers.begin(), markers.end(),
            [](const QColor& a, const QColor& b) { return a.rgb() < b.rgb(); });
  std::vector<QColor> expected = {kMain, kThree[2].colour};
  std::sort(expected.begin(), expected.end(),
            [](const QColor& a, const QColor& b) { return a.rgb() < b.rgb(); });
  EXPECT_EQ(markers, expected);
}

// DesignPointShown() covers the first record's point and RecordDesignPointsShown() counts those of
// the others. Three points therefore give true and 2, not 3.
TEST_F(Records, MarksTheDesignPointOfEveryRecord) {
  const std::vector<ExceedanceTable> tables = {TenDays({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}),
                                               TenDays({5, 4, 3, 2, 1, 1, 0, 0, 0, 0}),
                                               TenDays({12, 6, 3, 2, 1, 0, 0, 0, 0, 0})};
  view_.DrawExceedance(CurvesOf(
      kThree, tables, {DesignPoint{9.0, 10.0}, DesignPoint{4.0, 10.0}, DesignPoint{30.0, 10.0}}));
  Settle();
  EXPECT_TRUE(view_.DesignPointShown());
  EXPECT_EQ(view_.RecordDesignPointsShown(), 2);
  // The full view takes in a point beyond every curve.
  auto* x = qobject_cast<QValueAxis*>(view_.chart()->axes(Qt::Horizontal)[0]);
  // The third design point has a flow of 30 while the largest flow on the curves is 12, so only
  // the point can push the axis this far.
  EXPECT_GE(x->max(), 30.0);
  view_.DrawExceedance(
      CurvesOf(kThree, tables, {DesignPoint{9.0, 10.0}, DesignPoint{4.0, 10.0}, std::nullopt}));
  Settle();
  // The third record now has no design point, so the count drops from 2 to 1. A marker left over
  // from the previous draw would keep it at 2.
  EXPECT_EQ(view_.RecordDesignPointsShown(), 1);
  // Back to one record: only the main record's point.
  view_.DrawExceedance({Curve(tables[0], DesignPoint{9.0, 10.0}, kThree[0])});
  Settle();
  EXPECT_EQ(view_.RecordDesignPointsShown(), 0);
  EXPECT_TRUE(view_.DesignPointShown());
}

// The scales 0.1, 0.2 and 0.05 give July values of 0.7, 1.4 and 0.35. They lie far enough apart
// for the pointer's value to single out one record in the readout part below.
TEST_F(Records, GroupedMonthlyBarsAndAnAnnualLinePerRecord) {
  const std::vector<MonthlyTable> tables = {Months(0.1f, " 0.5"), Months(0.2f, " 0.9"),
                                            Months(0.05f, " 0.25")};
  view_.DrawMonthly(BarsOf(kThree, tables));
  Settle();
  QBarSeries* bars = BarSeries(view_);
  ASSERT_TRUE(bars);
  ASSERT_EQ(bars->count(), 3);
  const auto lines = Lines(view_);
  ASSERT_EQ(lines.size(), 3u);
  for (int r = 0; r < 3; ++r) {
    QBarSet* set = bars->barSets()[r];
    EXPECT_EQ(set->color(), kThree[r].colour);
    ASSERT_EQ(set->count(), 12);
    for (int m = 0; m < 12; ++m) EXPECT_EQ(set->at(m), tables[r].monthly[m]) << r << " " << m;
    EXPECT_EQ(lines[r]->pen().color(), kThree[r].colour);
    ASSERT_EQ(lines[r]->points().size(), 12);
    // June stands for the whole line, at the annual value of the same record's table.
    EXPECT_EQ(lines[r]->points()[5].y(), tables[r].annual[5]);
  }
  EXPECT_EQ(view_.ColumnCount(), 7);
  // One legend entry per record: the bar sets', none for the lines.
  EXPECT_EQ(view_.LegendNames(), (QStringList{"main.plt", "wide <b>spacing</b>.plt", "deep.plt"}));
  int visibleMarkers = 0;
  // Qt makes legend markers for the line series as well as for the bar sets, so markers() also
  // returns entries that are hidden. Adding up isVisible() counts those a reader can see.
  for (QLegendMarker* m : view_.chart()->legend()->markers()) visibleMarkers += m->isVisible();
  EXPECT_EQ(visibleMarkers, 3);

  // The status bar names the month of the record whose bar is nearest to
  // the pointer's value.
  for (std::size_t r = 0; r < 3; ++r) {
    // The x position is 6 (July, counted from 0) for all three records, so the value alone decides
    // which one is named: 0.7, 1.4, then 0.35.
    Move(view_.PositionOf(6, tables[r].monthly[6]).toPoint());
    EXPECT_EQ(view_.Readout(), QString::fromStdString(BarReadoutText(
                                   "Jul", kThree[r].name, tables[r].monthly[6], "in/day")))
        << r;
  }

  // Back to one record: today's bars and line, no legend.
  view_.DrawMonthly({Bars(tables[1], kThree[0])});
  Settle();
  ASSERT_EQ(BarSeries(view_)->count(), 1);
  // A single record's bars have a colour of their own, (255, 128, 128), and not the record's. Only
  // the annual line is in kMain.
  EXPECT_EQ(BarSeries(view_)->barSets()[0]->color(), QColor(255, 128, 128));
  ASSERT_EQ(Lines(view_).size(), 1u);
  EXPECT_EQ(Lines(view_)[0]->pen().color(), kMain);
  EXPECT_FALSE(view_.chart()->legend()->isVisible());
}

// The unit changes the wording and not the numbers: a design point with flow 8 still reads 8, now
// in mm/day.
TEST_F(Records, ReadoutsNameTheUnitOfTheChart) {
  const ExceedanceTable table = TenDays({10, 9, 8, 7, 6, 5, 4, 3, 2, 1});
  view_.DrawExceedance({Curve(table, DesignPoint{8.0, 30.0})}, FlowUnit::Millimetres);
  Settle();
  Move(view_.PositionOf(5.0, 29.0).toPoint());
  // This curve is drawn without a record, so no name stands before the reading.
  EXPECT_EQ(view_.Readout(), QString::fromStdString(CurveReadoutText(table.rows[2], "mm/day")));
  EXPECT_EQ(view_.DesignPointLabel(), "Design point: flow 8 mm/day, P.O.E. 30 %");

  view_.DrawMonthly({Bars(Months(0.5f, " 1"), kThree[0])}, FlowUnit::Millimetres);
  Settle();
  // The pointer is at 0.1, far below the top of the bar, and the readout still gives the bar's
  // full value: July is 7 * 0.5 = 3.5. Unlike a single curve, a single bar is read with its
  // record's name.
  Move(view_.PositionOf(6, 0.1).toPoint());
  EXPECT_EQ(view_.Readout(), "Jul, main.plt: 3.5 mm/day");
}

}  // namespace
}  // namespace drainedf
