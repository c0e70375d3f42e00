// ChartView's return-period chart: each record's annual maxima at their
// plotting positions and its fitted lines over the Gumbel variate, the
// levels asked for marked on the lines with their intervals as whiskers; the
// horizontal axis labelled by return period; its readout.
#include <QCategoryAxis>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>
#include <QXYSeries>
#include <cmath>

#include "charts/chart_axes.h"
#include "charts/chart_overlay.h"
#include "charts/chart_readout.h"
#include "charts/chart_view.h"
#include "charts/log_flow_axis.h"

namespace drainedf {
namespace {

constexpr qreal kMaximumSize = 8.0;  // the diameter of a maximum's marker, in pixels
constexpr qreal kLevelSize = 6.0;    // of a level's on its line
// A whisker's caps reach this share of the full view's width either side.
constexpr double kCapShare = 0.008;

// The labelled return periods of the axis from lo to hi.
void SetReturnPeriodRange(QCategoryAxis* axis, double lo, double hi) {
  // The old labels go first: append() ignores a label that is already there, and an end value that
  // does not lie beyond the last one.
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  axis->setStartValue(lo);
  for (const ReturnPeriodTick& tick : ReturnPeriodTicks(lo, hi))
    axis->append(QString::fromStdString(tick.label), tick.variate);
  axis->setRange(lo, hi);
}

}  // namespace

void ChartView::DrawReturnPeriods(std::vector<ReturnPeriodSeries> records, FlowUnit unit) {
  SetType(ChartType::ReturnPeriod);
  returnPeriods_ = std::move(records);
  curves_.clear();
  bars_.clear();
  // Two columns for each record, and as many rows as the first record has maxima: three records,
  // the first with 40 maxima, give 6 columns and 40 rows.
  columnCount_ = static_cast<int>(2 * returnPeriods_.size());
  rowCount_ =
      returnPeriods_.empty() ? 0 : static_cast<int>(returnPeriods_.front().table.maxima.size());
  Load(unit);
  SetAxisTitle(0, "Return Period (years)");
  SetAxisTitle(1, QString::fromStdString(InUnit("Drain Flow (in/day)", unit)));
  SetPlotAreaBackground(false);
  chart()->setTitleFont(appearance_.titleFont);
  chart()->setTitleBrush(appearance_.textColor);
  chart()->setTitle(returnPeriods_.empty()
                        ? QString()
                        : QString::fromStdString(returnPeriods_.front().table.title));
}

// Among several records the fits of one share its colour and differ by the pen's style; a single
// record's fits are coloured by their index. The readout asks here too, so its marks match the
// lines.
QColor ChartView::FitColour(std::size_t record, std::size_t fit) const {
  return ShowsSeveralRecords() ? SeriesColour(record, appearance_.lineColor)
                               : ColourOf(ComparedRecordRgb(fit));
}

// Rebuilds the series from returnPeriods_. Within a record the order of adding is the order of
// drawing: fitted line, whiskers, level marks, then the maxima on top.
void ChartView::LoadReturnPeriods() {
  // removeSeries() gives the series back to the caller, so each is deleted here. maximaSeries_
  // points to some of the same objects and is therefore just cleared.
  for (QAbstractSeries* s : returnPeriodSeries_) {
    chart()->removeSeries(s);
    delete s;
  }
  returnPeriodSeries_.clear();
  maximaSeries_.clear();
  // A series must belong to the chart before an axis can be attached to it. It is also noted in
  // returnPeriodSeries_, from which the next rebuild removes it.
  auto add = [this](QXYSeries* series) {
    chart()->addSeries(series);
    series->attachAxis(horizontal_);
    series->attachAxis(vertical_);
    returnPeriodSeries_.push_back(series);
  };
  // The caps' width in variate units, from the full view of every record.
  double lo = 0.0, hi = 0.0;
  for (std::size_t r = 0; r < returnPeriods_.size(); ++r) {
    const ReturnPeriodTable& t = returnPeriods_[r].table;
    // The first record sets the range; widening the initial zeros instead would draw 0 into a
    // range that lies wholly above it.
    lo = r == 0 ? t.variateMin : std::min(lo, t.variateMin);
    hi = r == 0 ? t.variateMax : std::max(hi, t.variateMax);
  }
  // Variates from -2 to 6 give caps of 0.064 to either side. The width is in plot units, so the
  // caps grow on screen when the horizontal axis is zoomed.
  const double cap = (hi - lo) * kCapShare;

  for (std::size_t r = 0; r < returnPeriods_.size(); ++r) {
    const ReturnPeriodTable& t = returnPeriods_[r].table;
    for (std::size_t f = 0; f < t.fits.size(); ++f) {
      const FittedLine& fit = t.fits[f];
      QPen pen(FitColour(r, f));
      pen.setWidthF(appearance_.lineWidth);
      pen.setStyle(fit.name == "GEV" ? Qt::DashLine : Qt::SolidLine);
      auto* line = new QLineSeries();
      // Points without a finite flow are left out, and the line joins their neighbours directly.
      QList<QPointF> points;
      for (const ReturnPeriodPoint& p : fit.line)
        if (std::isfinite(p.flow)) points.append(QPointF(p.variate, p.flow));
      line->replace(points);
      line->setPen(pen);
      // One record's legend names its fits; several records' name the records.
      if (!ShowsSeveralRecords()) line->setName(QString::fromStdString(fit.name));
      add(line);

      auto* marks = new QScatterSeries();
      marks->setMarkerShape(QScatterSeries::MarkerShapeCircle);
      marks->setMarkerSize(kLevelSize);
      marks->setColor(pen.color());
      marks->setBorderColor(pen.color());
      QPen whiskerPen(pen.color());
      whiskerPen.setWidthF(1.25);
      for (const ReturnLevelRow& row : t.levels) {
        // The fit's name picks its figures from the row: "GEV" takes the GEV level and interval,
        // and any other name the Gumbel ones.
        const std::optional<double>& level = fit.name == "GEV" ? row.gev : row.gumbel;
        const std::optional<Interval>& bounds =
            fit.name == "GEV" ? row.gevInterval : row.gumbelInterval;
        if (level && std::isfinite(*level)) marks->append(row.variate, *level);
        // A level without an interval keeps its mark and has no whisker.
        if (!bounds) continue;
        // Lower cap, the whisker, upper cap: one path.
        auto* whisker = new QLineSeries();
        const double x = row.variate;
        // With x = 2, a cap of 0.05 and bounds 0.3 and 0.5, the path runs from 1.95 to 2.05 at
        // 0.3, back to 2, up to 0.5, then to 1.95 and across to 2.05.
        whisker->append({QPointF(x - cap, bounds->lower), QPointF(x + cap, bounds->lower),
                         QPointF(x, bounds->lower), QPointF(x, bounds->upper),
                         QPointF(x - cap, bounds->upper), QPointF(x + cap, bounds->upper)});
        whisker->setPen(whiskerPen);
        add(whisker);
      }
      // Added after the whiskers, so that the marks lie over them.
      add(marks);
    }
    // The maxima over the lines.
    auto* maxima = new QScatterSeries();
    maxima->setMarkerShape(QScatterSeries::MarkerShapeCircle);
    maxima->setMarkerSize(kMaximumSize);
    const QColor colour = SeriesColour(r, appearance_.lineColor);
    maxima->setColor(Qt::white);
    maxima->setBorderColor(colour);
    maxima->setPen(QPen(colour, 1.5));
    for (const RankedMaximum& m : t.maxima) maxima->append(m.point.variate, m.point.flow);
    add(maxima);
    // One entry for each record, so index r here is the record's index in returnPeriods_.
    maximaSeries_.push_back(maxima);
  }
  // Legend markers come into being with their series, so the legend is refreshed once the series
  // are all in the chart.
  RefreshLegend();
  ApplyView();
}

void ChartView::ApplyReturnPeriodView() {
  // The cast is not checked: horizontal_ must be the category axis when this is called.
  auto* x = static_cast<QCategoryAxis*>(horizontal_);
  // While zoomed, the full spans stay untouched, since ZoomTo goes on measuring against them.
  if (const std::optional<PlotView>& zoomed = zoom_.Zoomed()) {
    SetReturnPeriodRange(x, zoomed->x.min, zoomed->x.max);
    SetZoomedRange(vertical_, zoomed->y.min, zoomed->y.max);
    return;
  }
  Extent variates, flows;
  for (const ReturnPeriodSeries& record : returnPeriods_) {
    const ReturnPeriodTable& t = record.table;
    variates.Take(t.variateMin);
    variates.Take(t.variateMax);
    TakeFlows(t, flows);
  }
  const auto [lo, hi] = variates.Range();
  SetReturnPeriodRange(x, lo, hi);
  SetNiceRange(vertical_, flows.Range());
  // The span goes to zoom_ exactly as it was set on the axis, so that covering the full view and
  // the least zoom are judged by what was drawn.
  zoom_.SetFullX(Span{lo, hi});
}

// A single record's legend names its fits, so the note is needed just for several records, whose
// legend names the records.
QString ChartView::ReturnPeriodNote() const {
  if (!ShowsSeveralRecords()) return QString();
  return "Solid lines: Gumbel; dashed lines: GEV";
}

// Adds to the caller's lists without clearing them: a line of text for each record, and marks and
// colours in pairs, so that an index means the same mark in both. The pointer's horizontal
// position alone decides what is read.
void ChartReadout::ReadReturnPeriods(const ChartView& view, const QPoint& viewportPos,
                                     QStringList& lines, std::vector<QPointF>& marks,
                                     std::vector<QColor>& colours) {
  const double variate = view.ValueAt(viewportPos).x();
  const std::vector<ReturnPeriodSeries>& records = view.ReturnPeriods();
  // The marks are handed over in scene coordinates, so viewport positions go through the inverted
  // transform.
  const QTransform toScene = view.viewportTransform().inverted();
  for (std::size_t r = 0; r < records.size(); ++r) {
    const ReturnPeriodTable& t = records[r].table;
    std::string text = ReturnPeriodReadoutText(t, variate, view.ReadoutUnit());
    if (records.size() > 1) text.insert(0, records[r].record.name + ": ");
    lines << QString::fromStdString(text);
    const double years = YearsOfGumbelVariate(variate);
    for (std::size_t f = 0; f < t.fits.size(); ++f) {
      // The level comes from the fit itself, not from the drawn points, so it is exact between
      // them too.
      const double level = t.fits[f].fit.Level(years);
      // Skipped before either list grows, which keeps marks and colours paired.
      if (!std::isfinite(level)) continue;
      marks.push_back(toScene.map(view.PositionOf(variate, level)));
      colours.push_back(view.FitColour(r, f));
    }
    if (const auto m = NearestMaximum(t, variate)) {
      // This mark stands at the maximum's own variate, not at the pointer's.
      const ReturnPeriodPoint& p = t.maxima[*m].point;
      marks.push_back(toScene.map(view.PositionOf(p.variate, p.flow)));
      colours.push_back(view.LineColour(r));
    }
  }
}

}  // namespace drainedf
