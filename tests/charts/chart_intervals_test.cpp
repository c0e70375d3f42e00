// The intervals on the charts: the band around each curve, the whiskers on
// the bars and the annual line, and the readouts that tell them.
#include "charts/chart_intervals.h"

#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QGraphicsSimpleTextItem>
#include <QLineSeries>
#include <QValueAxis>
#include <cmath>

#include "charts/chart_fixture.h"
#include "charts/chart_view.h"
#include "tables/ten_days.h"

namespace drainedf {
namespace {

// Rows at POE 9.52, 19.05, 28.57, ...: a band at 10, 20 and 30 %.
const std::vector<float> kFlows = {10, 3, 2, 1, 0, 0, 0, 0, 0, 0};
const CurveBand kBand{90.0, {{10.0, 1.0, 5.0}, {20.0, 0.5, 3.0}, {30.0, 0.0, 2.0}}};

ExceedanceCurve WithBand(ChartRecord record = {}, std::optional<CurveBand> band = kBand) {
  ExceedanceCurve c = Curve(TenDays(kFlows), std::nullopt, std::move(record));
  c.band = std::move(band);
  return c;
}

MonthlyBars BarsWith(const char* name, const QColor& colour, double base) {
  std::array<std::string, 12> boxes;
  for (int m = 0; m < 12; ++m) boxes[m] = std::to_string(base + 0.1 * m);
  MonthlyBars bars = Bars(BuildMonthlyTable(boxes, std::to_string(base)), {name, {}, colour});
  BarWhiskers w{95.0, {}};
  for (std::size_t m = 0; m < 12; m += 2)
    w.whiskers.months[m] = FlowInterval{base + 0.1 * static_cast<double>(m) - 0.05,
                                        base + 0.1 * static_cast<double>(m) + 0.2};
  w.whiskers.annual = FlowInterval{base - 0.1, base + 0.1};
  bars.whiskers = w;
  return bars;
}

// The callout's text while a readout shows.
QString Callout(const ChartView& view) {
  for (QGraphicsItem* i : view.scene()->items())
    if (auto* t = dynamic_cast<QGraphicsSimpleTextItem*>(i))
      if (t->isVisible() && (t->text().startsWith("Flow") || t->text().startsWith("Jan")))
        return t->text();
  return {};
}

using ChartIntervalsTest = ShownView;

TEST_F(ChartIntervalsTest, TheBandSpansEachPoeFromItsLowerToItsUpperFlow) {
  view_.DrawExceedance({WithBand()});
  Settle();
  const auto& bands = view_.Intervals().Bands();
  ASSERT_EQ(bands.size(), 1u);
  EXPECT_EQ(bands[0]->upperSeries()->points(),
            (QList<QPointF>{{5.0, 10.0}, {3.0, 20.0}, {2.0, 30.0}}));
  EXPECT_EQ(bands[0]->lowerSeries()->points(),
            (QList<QPointF>{{1.0, 10.0}, {0.5, 20.0}, {0.0, 30.0}}));
  EXPECT_EQ(bands[0]->attachedAxes().size(), 2);
  // Translucent, in the curve's colour; the legend stays hidden.
  EXPECT_EQ(bands[0]->brush().color().rgb(), view_.LineColour(0).rgb());
  EXPECT_LT(bands[0]->brush().color().alpha(), 255);
  EXPECT_FALSE(view_.chart()->legend()->isVisible());

  // The full view takes in a band wider than the curve.
  ExceedanceCurve wide = WithBand();
  wide.band->points[0].upper = 50.0;
  view_.DrawExceedance({wide});
  Settle();
  EXPECT_GE(qobject_cast<QValueAxis*>(view_.chart()->axes(Qt::Horizontal)[0])->max(), 50.0);

  // A logarithmic axis leaves out the points whose bounds it cannot show.
  view_.SetLogarithmicFlowAxis(true);
  Settle();
  ASSERT_EQ(view_.Intervals().Bands().size(), 1u);
  EXPECT_EQ(view_.Intervals().Bands()[0]->lowerSeries()->points(),
            (QList<QPointF>{{std::log10(1.0), 10.0}, {std::log10(0.5), 20.0}}));
  view_.SetLogarithmicFlowAxis(false);

  // Without intervals, no band.
  view_.DrawExceedance({WithBand({}, std::nullopt)});
  EXPECT_TRUE(view_.Intervals().Bands().empty());
  EXPECT_EQ(view_.chart()->series().size(), 1);
}

TEST_F(ChartIntervalsTest, EachRecordsBandTakesItsColour) {
  view_.DrawExceedance({WithBand({"a.plt", {}, QColor(0, 0, 202)}),
                        WithBand({"b.plt", {}, QColor(213, 94, 0)}, std::nullopt),
                        WithBand({"c.plt", {}, QColor(0, 158, 115)})});
  Settle();
  const auto& bands = view_.Intervals().Bands();
  ASSERT_EQ(bands.size(), 2u);
  EXPECT_EQ(bands[0]->brush().color().rgb(), QColor(0, 0, 202).rgb());
  EXPECT_EQ(bands[1]->brush().color().rgb(), QColor(0, 158, 115).rgb());
  // The legend names the records, not their bands.
  EXPECT_EQ(view_.LegendNames(), (QStringList{"a.plt", "b.plt", "c.plt"}));
}

TEST_F(ChartIntervalsTest, WhiskersStandOnEachRecordsBarsAndFollowTheZoom) {
  view_.DrawMonthly(
      {BarsWith("a.plt", QColor(0, 0, 202), 1.0), BarsWith("b.plt", QColor(213, 94, 0), 2.0)});
  Settle();
  auto check = [this] {
    const std::vector<ChartIntervals::Whisker> whiskers = view_.Intervals().Whiskers();
    // Six months and two ends of the annual line, for each record.
    ASSERT_EQ(whiskers.size(), 2u * (6 + 2));
    const QTransform toViewport = view_.viewportTransform();
    const double pixel =
        (view_.ShownView().y.max - view_.ShownView().y.min) / view_.PlotArea().height();
    const double month = view_.PlotArea().width() / 12;
    for (const ChartIntervals::Whisker& w : whiskers) {
      SCOPED_TRACE(std::to_string(w.record) + " " + std::to_string(w.month));
      const QPointF low = toViewport.map(w.line.p1());
      const QPointF high = toViewport.map(w.line.p2());
      EXPECT_NEAR(view_.ValueAt(low).y(), w.interval.lower, pixel / 2);
      EXPECT_NEAR(view_.ValueAt(high).y(), w.interval.upper, pixel / 2);
      const double centre = view_.PositionOf(std::max(w.month, 0), 0.0).x();
      if (w.month >= 0) {
        // Record 0's bar in the left quarter of the month, record 1's in the
        // right, each half a bar from the middle.
        const double expected = centre + (w.record == 0 ? -1.0 : 1.0) * month / 8;
        EXPECT_NEAR(low.x(), expected, 0.5);
      } else {
        // In the gap between the plot's edge and the first or last bars.
        const double edge = std::min(std::fabs(low.x() - view_.PositionOf(-0.5, 0.0).x()),
                                     std::fabs(low.x() - view_.PositionOf(11.5, 0.0).x()));
        EXPECT_LT(edge, month / 4);
      }
    }
    EXPECT_EQ(view_.Intervals().AnnualBands().size(), 2u);
  };
  check();
  view_.ZoomAt(view_.PositionOf(5, 1.5), 0.5);
  Settle();
  ASSERT_TRUE(view_.IsZoomed());
  check();

  // The exceedance chart draws none.
  view_.DrawExceedance({WithBand()});
  Settle();
  EXPECT_TRUE(view_.Intervals().Whiskers().empty());
  EXPECT_TRUE(view_.Intervals().AnnualBands().empty());
}

TEST_F(ChartIntervalsTest, TheReadoutTellsTheIntervalAtThePoeRead) {
  view_.DrawExceedance({WithBand()});
  Settle();
  const ExceedanceTable table = TenDays(kFlows);
  // Row 1, at 19.05 %, stands for the band's point at 20 %.
  view_.ShowReadoutAt(view_.PositionOf(table.rows[1].flow, table.rows[1].poe).toPoint());
  EXPECT_EQ(view_.Readout(),
            "Flow 3 in/day, P.O.E. 19.04762 % (90 % interval at 20 %: 0.5 to 3 in/day)");
  EXPECT_EQ(Callout(view_),
            "Flow 3 in/day, P.O.E. 19.04762 %\n90 % interval at 20 %: 0.5 to 3 in/day");
  // Row 4, at 47.6 %, has no band point near it.
  view_.ShowReadoutAt(view_.PositionOf(table.rows[4].flow, table.rows[4].poe).toPoint());
  EXPECT_EQ(view_.Readout(), "Flow 0 in/day, P.O.E. 47.61905 %");

  view_.DrawMonthly({BarsWith("a.plt", QColor(0, 0, 202), 1.0)});
  Settle();
  view_.ShowReadoutAt(view_.PositionOf(0, 0.5).toPoint());
  EXPECT_EQ(view_.Readout(), "Jan, a.plt: 1 in/day (95 % interval: 0.95 to 1.2 in/day)");
  view_.ShowReadoutAt(view_.PositionOf(1, 0.5).toPoint());
  EXPECT_EQ(view_.Readout(), "Feb, a.plt: 1.1 in/day");  // no interval drawn for February
}

}  // namespace
}  // namespace drainedf
