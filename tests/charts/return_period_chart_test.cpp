// The return-period chart: the annual maxima and the fitted lines drawn
// from the table, the axis labelled by return period, the intervals as
// whiskers, several records in their colours, the readout and the zoom.
#include <gtest/gtest.h>

#include <QCategoryAxis>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <type_traits>

#include "charts/chart_fixture.h"
#include "charts/chart_view.h"
#include "tables/return_period_table.h"
#include "tables/ten_days.h"

namespace drainedf {
namespace {

// Years 2001 on with these maxima, fitted; the default return periods.
ReturnPeriodTable TableOf(std::vector<double> maxima,
                          const std::vector<std::optional<Interval>>& gumbel = {},
                          const std::vector<std::optional<Interval>>& gev = {}) {
  // Years are paired with the maxima in the order given, so annualMaxima is copied before the sort
  // that the fits need. For kFive, 2001 keeps 0.611 and 2002 keeps 1.334. The parameter is taken
  // by value, so the caller's list stays unsorted.
  DurationEvents d;
  d.days = 3;
  for (std::size_t i = 0; i < maxima.size(); ++i) d.years.push_back(2001 + static_cast<int>(i));
  d.annualMaxima = maxima;
  std::sort(maxima.begin(), maxima.end());
  d.gumbel = FitGumbel(maxima);
  d.gev = FitGev(maxima);
  const EventOptions options;
  // Adds one entry to each of the three lists for every return period, so that they stay parallel.
  // Both fits are dereferenced here, so the maxima must be a sample that both can fit.
  for (const double T : options.returnPeriods) {
    d.returnLevels.empirical.push_back(std::nullopt);
    d.returnLevels.gumbel.push_back(d.gumbel->Level(T));
    d.returnLevels.gev.push_back(d.gev->Level(T));
  }
  return BuildReturnPeriodTable(d, options, gumbel, gev);
}

// Five years with extremes 0.275 and 1.334, against six years in kOther. The different lengths
// give the two records different ranges on the return-period axis.
const std::vector<double> kFive = {0.611, 1.334, 0.275, 0.893, 0.412};
const std::vector<double> kOther = {0.5, 0.8, 0.7, 1.1, 0.6, 0.9};

const std::vector<ChartRecord> kTwo = {
    {"main.plt", "/data/main.plt", QColor(0, 0, 202)},
    {"other plot.plt", "/data/other plot.plt", QColor(213, 94, 0)},
};

// Maps a table's points to (variate, flow), the same coordinates the chart uses, so that a series
// can be found by comparing whole point lists.
QList<QPointF> PointsOf(const std::vector<ReturnPeriodPoint>& points) {
  QList<QPointF> out;
  for (const ReturnPeriodPoint& p : points) out.append(QPointF(p.variate, p.flow));
  return out;
}

class ReturnPeriodChart : public ShownView {
 protected:
  // Settles after drawing, so that a test can turn values into pixel positions straight away.
  void Draw(std::vector<ReturnPeriodSeries> records, FlowUnit unit = FlowUnit::Inches) {
    view_.DrawReturnPeriods(std::move(records), unit);
    Settle();
  }
  // Selects by the exact series type, which is what makes the static_cast valid. Only
  // QScatterSeries and QLineSeries work as S: any other type would be matched against line series
  // and cast wrongly.
  template <typename S>
  std::vector<S*> Series() {
    std::vector<S*> found;
    for (QAbstractSeries* s : view_.chart()->series())
      if (s->type()
          == (std::is_same_v<S, QScatterSeries> ? QAbstractSeries::SeriesTypeScatter
                                                : QAbstractSeries::SeriesTypeLine))
        found.push_back(static_cast<S*>(s));
    return found;
  }
  // The line series through exactly these points.
  QLineSeries* LineThrough(const QList<QPointF>& points) {
    // Finds a line by its data and not by its place in the chart, so the tests do not depend on
    // the order in which series are added. Null means that no line has these points.
    for (QLineSeries* l : Series<QLineSeries>())
      if (l->points() == points) return l;
    return nullptr;
  }
  QScatterSeries* ScatterOf(const QList<QPointF>& points) {
    for (QScatterSeries* s : Series<QScatterSeries>())
      if (s->points() == points) return s;
    return nullptr;
  }
  static QList<QPointF> MaximaOf(const ReturnPeriodTable& t) {
    QList<QPointF> out;
    for (const RankedMaximum& m : t.maxima) out.append(QPointF(m.point.variate, m.point.flow));
    return out;
  }
  QCategoryAxis* X() {
    // value(0) gives null when there is no horizontal axis, and the cast gives null when the axis
    // is of another kind.
    return qobject_cast<QCategoryAxis*>(view_.chart()->axes(Qt::Horizontal).value(0));
  }
  QValueAxis* Y() { return qobject_cast<QValueAxis*>(view_.chart()->axes(Qt::Vertical).value(0)); }
  // The axis's labels, each at its variate.
  std::vector<std::pair<QString, double>> XLabels() {
    std::vector<std::pair<QString, double>> labels;
    // A QCategoryAxis stores each label with the end of its range, and that end is where the
    // label's tick stands. The lookup goes by label text, so the labels must be unique.
    for (const QString& l : X()->categoriesLabels()) labels.emplace_back(l, X()->endValue(l));
    return labels;
  }
  static std::vector<std::pair<QString, double>> LabelsOf(
      const std::vector<ReturnPeriodTick>& ticks) {
    std::vector<std::pair<QString, double>> labels;
    for (const ReturnPeriodTick& t : ticks)
      labels.emplace_back(QString::fromStdString(t.label), t.variate);
    return labels;
  }
};

// The table is the reference throughout: the chart must show its points, ticks and range without
// working out values of its own. The unit affects only the flow axis title here.
TEST_F(ReturnPeriodChart, DrawsTheTablesMaximaAndLinesOverTheLabelledAxis) {
  const ReturnPeriodTable t = TableOf(kFive);
  Draw({{{"main.plt", "/data/main.plt", QColor(0, 0, 202)}, t}}, FlowUnit::Millimetres);
  EXPECT_EQ(view_.Type(), ChartType::ReturnPeriod);
  EXPECT_EQ(view_.chart()->title(), "3-day annual maxima");

  QScatterSeries* maxima = ScatterOf(MaximaOf(t));
  ASSERT_TRUE(maxima);
  EXPECT_EQ(maxima->borderColor(), QColor(0, 0, 202));
  QLineSeries* gumbel = LineThrough(PointsOf(t.fits[0].line));
  QLineSeries* gev = LineThrough(PointsOf(t.fits[1].line));
  ASSERT_TRUE(gumbel && gev);
  // One record: the fits in colours of their own, the GEV dashed.
  EXPECT_EQ(gumbel->pen().color(), ColourOf(ComparedRecordRgb(0)));
  EXPECT_EQ(gev->pen().color(), ColourOf(ComparedRecordRgb(1)));
  EXPECT_EQ(gumbel->pen().style(), Qt::SolidLine);
  EXPECT_EQ(gev->pen().style(), Qt::DashLine);
  // The levels asked for marked on each line.
  QList<QPointF> gumbelLevels;
  // Every level has a Gumbel value because TableOf fills one for each return period, so the
  // optional can be dereferenced.
  for (const ReturnLevelRow& r : t.levels) gumbelLevels.append(QPointF(r.variate, *r.gumbel));
  EXPECT_TRUE(ScatterOf(gumbelLevels));

  EXPECT_EQ(XLabels(), LabelsOf(t.ticks));
  EXPECT_EQ(X()->min(), t.variateMin);
  EXPECT_EQ(X()->max(), t.variateMax);
  EXPECT_EQ(X()->titleText(), "Return Period (years)");
  EXPECT_EQ(Y()->titleText(), "Drain Flow (mm/day)");
  EXPECT_LE(Y()->min(), 0.275);
  EXPECT_GE(Y()->max(), t.fits[1].line.back().flow);
  // The series that mark the levels and the intervals add no entries of their own to the legend.
  EXPECT_EQ(view_.LegendNames(), (QStringList{"Gumbel", "GEV", "Annual maxima"}));
  EXPECT_TRUE(view_.Note().isEmpty());
}

TEST_F(ReturnPeriodChart, IntervalsStandAsWhiskersAtTheirLevels) {
  // Entry i belongs to level i. Only the first return period has an interval, so exactly one
  // whisker is expected.
  const std::vector<std::optional<Interval>> gumbel = {
      Interval{0.5, 0.7}, std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt};
  const ReturnPeriodTable t = TableOf(kFive, gumbel);
  Draw({{{}, t}});
  std::vector<QLineSeries*> whiskers;
  for (QLineSeries* l : Series<QLineSeries>())
    if (l->count() == 6) whiskers.push_back(l);
  ASSERT_EQ(whiskers.size(), 1u);
  const QList<QPointF> p = whiskers.front()->points();
  const double x = t.levels[0].variate;
  EXPECT_EQ(p[2], QPointF(x, 0.5));
  EXPECT_EQ(p[3], QPointF(x, 0.7));
  // The whisker takes the colour of the fit it belongs to, here the Gumbel line's.
  EXPECT_EQ(whiskers.front()->pen().color(), ColourOf(ComparedRecordRgb(0)));
  EXPECT_GE(Y()->max(), 0.7);
}

TEST_F(ReturnPeriodChart, SeveralRecordsTakeTheirColoursAndTheLegendNamesThem) {
  const ReturnPeriodTable a = TableOf(kFive), b = TableOf(kOther);
  Draw({{kTwo[0], a}, {kTwo[1], b}});
  // Pairs each record's index with the address of its table, so the loop can compare both without
  // copying a table.
  for (const auto& [record, table] : {std::pair{0, &a}, std::pair{1, &b}}) {
    const QColor colour = kTwo[static_cast<std::size_t>(record)].colour;
    QScatterSeries* maxima = ScatterOf(MaximaOf(*table));
    ASSERT_TRUE(maxima);
    EXPECT_EQ(maxima->borderColor(), colour);
    for (const FittedLine& fit : table->fits) {
      QLineSeries* line = LineThrough(PointsOf(fit.line));
      ASSERT_TRUE(line);
      EXPECT_EQ(line->pen().color(), colour);
      // Colour now tells the records apart, so only the line style is left to separate the two
      // fits. That is why the note below has to explain the styles.
      EXPECT_EQ(line->pen().style(), fit.name == "GEV" ? Qt::DashLine : Qt::SolidLine);
    }
  }
  EXPECT_EQ(view_.LegendNames(), (QStringList{"main.plt", "other plot.plt"}));
  EXPECT_EQ(view_.Note(), "Solid lines: Gumbel; dashed lines: GEV");
  // The axis takes in both records: six years reach further than five.
  EXPECT_EQ(X()->min(), std::min(a.variateMin, b.variateMin));
  EXPECT_EQ(X()->max(), std::max(a.variateMax, b.variateMax));

  // Back to one record: the fits' own colours and names again.
  Draw({{kTwo[0], a}});
  EXPECT_EQ(view_.LegendNames(), (QStringList{"Gumbel", "GEV", "Annual maxima"}));
  EXPECT_TRUE(view_.Note().isEmpty());
  EXPECT_EQ(LineThrough(PointsOf(a.fits[0].line))->pen().color(), ColourOf(ComparedRecordRgb(0)));
}

TEST_F(ReturnPeriodChart, TheReadoutReadsEachRecordAtThePointersReturnPeriod) {
  const ReturnPeriodTable a = TableOf(kFive), b = TableOf(kOther);
  Draw({{kTwo[0], a}, {kTwo[1], b}});
  const QPoint at = At(GumbelVariateOfYears(10.0), 0.8);
  Move(at);
  // The pointer sits on a whole pixel, so its variate is slightly off the one asked for. The
  // expected text is built from the value read back at that pixel, not from the exact 10 years.
  const double variate = view_.ValueAt(at).x();
  EXPECT_EQ(view_.Readout(),
            QString::fromStdString("main.plt: " + ReturnPeriodReadoutText(a, variate, "in/day")
                                   + "; other plot.plt: "
                                   + ReturnPeriodReadoutText(b, variate, "in/day")));
  view_.HideReadout();
  EXPECT_TRUE(view_.Readout().isEmpty());
}

TEST_F(ReturnPeriodChart, ZoomingLabelsTheRoundPeriodsOnTheAxisShown) {
  const ReturnPeriodTable t = TableOf(kFive);
  Draw({{{}, t}});
  // From 11 to 22 years.
  const QPoint from = At(GumbelVariateOfYears(11.0), 1.2);
  const QPoint to = At(GumbelVariateOfYears(22.0), 0.6);
  // Drags from top left to bottom right, over flows from 1.2 down to 0.6.
  Drag(from, to);
  ASSERT_TRUE(view_.IsZoomed());
  // The expected ticks come from the limits the axis really has after the zoom, since the drag
  // ends on whole pixels and not exactly on 11 and 22 years.
  EXPECT_EQ(XLabels(), LabelsOf(ReturnPeriodTicks(X()->min(), X()->max())));
  // Without this, two empty lists would pass the comparison above.
  EXPECT_FALSE(XLabels().empty());
  DoubleClick(At(GumbelVariateOfYears(15.0), 0.9));
  EXPECT_FALSE(view_.IsZoomed());
  // Leaving the zoom brings back the table's own ticks.
  EXPECT_EQ(XLabels(), LabelsOf(t.ticks));
}

// Switching charts must clear both the drawn series and the stored data of the previous kind. It
// is checked in both directions: return periods to curves, then back.
TEST_F(ReturnPeriodChart, AnotherKindOfChartTakesItsPlace) {
  Draw({{{}, TableOf(kFive)}});
  view_.DrawExceedance({Curve(TenDays({10, 9, 8, 7, 6, 5, 4, 3, 2, 1}))});
  Settle();
  EXPECT_EQ(view_.Type(), ChartType::XY);
  EXPECT_TRUE(Series<QScatterSeries>().empty());
  // The single line is the new curve, so none of the fitted lines has stayed behind.
  EXPECT_EQ(Series<QLineSeries>().size(), 1u);
  EXPECT_TRUE(view_.ReturnPeriods().empty());
  Draw({{{}, TableOf(kOther)}});
  EXPECT_TRUE(view_.Curves().empty());
  EXPECT_EQ(Series<QScatterSeries>().size(), 3u);  // the maxima and the levels of two fits
}

}  // namespace
}  // namespace drainedf
