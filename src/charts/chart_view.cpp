/*
 * Turns exceedance curves, monthly bars or return-period series into a chart and keeps its axes,
 * zoom, overlay marks and readout in step. DrawExceedance and DrawMonthly set the type, store the
 * data and call Load, which resets the zoom and fills the series. Loading ends in ApplyView, which
 * ranges the axes and then refreshes the note and the marks; zooming and panning change only the
 * zoom state and come back through ApplyView. A new layout reaches RefreshMarks through the
 * chart's plotAreaChanged signal. PositionOf and ValueAt convert between plot values and viewport
 * positions, using the range now shown.
 */
#include "charts/chart_view.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QFocusEvent>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QMouseEvent>
#include <QValueAxis>
#include <cmath>

#include "charts/chart_axes.h"
#include "charts/chart_intervals.h"
#include "charts/chart_overlay.h"
#include "tables/chart_reading.h"

namespace drainedf {
namespace {

QString FlowAxisTitle(FlowUnit unit) {
  return QString::fromStdString(InUnit("Drain Flow (in/day)", unit));
}

// The unit that the readouts name: "in/day" or "mm/day".
std::string ReadoutUnitOf(FlowUnit unit) { return std::string(UnitName(unit)) + "/day"; }

// A design point whose flow lies more than this many times the curve's
// largest flow away is not drawn: the axes would have to take it in and the
// curve would shrink to nothing.
constexpr double kFarBeyondTheCurve = 10.0;

// Compares magnitudes: with a largest flow of 0.5 the limit is 5, so a flow of 6 is far and 5 is
// not. A curve that is empty or all zero gives no scale, so nothing is far from it; a flow that is
// not finite does not count as far either.
bool FarBeyondTheCurve(const ExceedanceCurve& curve) {
  if (!curve.designPoint) return false;
  double largest = 0.0;
  for (const ExceedancePoint& row : curve.table.rows)
    largest = std::max(largest, std::fabs(static_cast<double>(row.flow)));
  const double flow = std::fabs(curve.designPoint->flow);
  return largest > 0.0 && std::isfinite(flow) && flow > kFarBeyondTheCurve * largest;
}

}  // namespace

ChartView::ChartView(const ChartAppearance& appearance, QWidget* parent)
    : QChartView(parent), appearance_(appearance) {
  setRenderHint(QPainter::Antialiasing);
  // The overlay and the intervals must exist before BuildChart, which calls intervals_ and
  // connects RefreshMarks, a user of both. The zoomer may follow: RefreshMarks asks it only once
  // the pointer has a place.
  overlay_ = std::make_unique<ChartOverlay>(scene(), appearance_.labelFont, appearance_.lineColor);
  intervals_ = std::make_unique<ChartIntervals>(scene());
  BuildChart();
  // Without tracking, move events come only while a button is held, and the readout would not
  // follow the pointer.
  viewport()->setMouseTracking(true);
  zoomer_ = new ChartZoomer(*this);

  resetZoom_ = new QAction("Reset Zoom", this);
  resetZoom_->setObjectName("resetZoom");
  resetZoom_->setEnabled(false);
  connect(resetZoom_, &QAction::triggered, this, &ChartView::ResetZoom);
  addAction(resetZoom_);
  // Between the view's own entries and those that the window adds.
  separator_ = new QAction(this);
  separator_->setSeparator(true);
  addAction(separator_);
}

// The chart goes with the scene, after this view's members: nothing of it
// may call back into the view by then.
ChartView::~ChartView() {
  zoomer_->Unwatch();
  for (QLegendMarker* marker : chart()->legend()->markers())
    disconnect(marker, nullptr, this, nullptr);
  // The plotAreaChanged handler uses overlay_ and intervals_, which are already destroyed when the
  // scene deletes the chart.
  disconnect(chart(), nullptr, this, nullptr);
}

// The type comes first, since Load chooses its path by it and needs the matching axes in place.
// The other charts' data is cleared, so only one kind is held after a draw.
void ChartView::DrawExceedance(std::vector<ExceedanceCurve> curves, FlowUnit unit) {
  SetType(ChartType::XY);
  curves_ = std::move(curves);
  bars_.clear();
  returnPeriods_.clear();
  columnCount_ = static_cast<int>(2 * curves_.size());
  rowCount_ = curves_.empty() ? 0 : static_cast<int>(curves_.front().table.rows.size());
  Load(unit);
  SetAxisTitle(0, FlowAxisTitle(unit));
  SetAxisTitle(1, "P.O.E. (%)");
  SetPlotAreaBackground(false);
}

// Loads nothing: the data held stays as it is, and the series and the zoom go only if the change
// of type rebuilds the chart.
void ChartView::DrawExceedanceDesignState() {
  SetType(ChartType::XY);
  SetAxisTitle(0, "X Axis");
  SetAxisTitle(1, "Y Axis");
}

void ChartView::DrawMonthly(std::vector<MonthlyBars> records, FlowUnit unit) {
  SetType(ChartType::Combination);
  bars_ = std::move(records);
  curves_.clear();
  returnPeriods_.clear();
  columnCount_ = static_cast<int>(1 + 2 * bars_.size());
  rowCount_ = 12;
  Load(unit);
  SetAxisTitle(1, FlowAxisTitle(unit));
  SetAxisTitle(0, "Month");
  SetPlotAreaBackground(false);
}

// The unit is set before loading because the design point's label and the note are written with it
// during the load.
void ChartView::Load(FlowUnit unit) {
  readoutUnit_ = ReadoutUnitOf(unit);
  // New data shows in full; a readout reads it afresh.
  zoom_.Reset();
  // Hiding keeps the pointer's place, so the RefreshMarks that follows the load reads the new data
  // under a resting pointer.
  HideReadout();
  if (type_ == ChartType::Combination) {
    LoadCombination();
  } else if (type_ == ChartType::ReturnPeriod) {
    LoadReturnPeriods();
  } else {
    LoadXY();
  }
}

// type_ must be set before BuildChart, which picks the horizontal axis by it. While the type stays
// the same, the chart and its series are reused.
void ChartView::SetType(ChartType type) {
  type_ = type;
  if (type != builtType_) BuildChart();
}

// Axis 0 is the horizontal one, 1 the vertical. The title is stored as well as shown because
// BuildChart and MakeHorizontalAxis make new axes and title them from axisTitles_.
void ChartView::SetAxisTitle(int axis, const QString& title) {
  axisTitles_[axis] = title;
  QAbstractAxis* a = axis == 0 ? horizontal_ : static_cast<QAbstractAxis*>(vertical_);
  if (a) a->setTitleText(title);
}

void ChartView::SetPlotAreaBackground(bool visible) {
  plotAreaBackground_ = visible;
  chart()->setPlotAreaBackgroundVisible(visible);
}

void ChartView::StyleAxis(QAbstractAxis* axis, const QString& title) {
  axis->setTitleText(title);
  axis->setTitleFont(appearance_.titleFont);
  axis->setTitleBrush(appearance_.textColor);
  axis->setLabelsFont(appearance_.labelFont);
  axis->setLabelsColor(appearance_.textColor);
}

void ChartView::BuildChart() {
  auto* chart = new QChart();
  chart->legend()->hide();
  chart->setPlotAreaBackgroundVisible(plotAreaBackground_);
  // The series belong to the old chart and are deleted with it, so every pointer to them has to go
  // before new data is loaded.
  lines_.clear();
  barSeries_ = nullptr;
  maximaSeries_.clear();
  returnPeriodSeries_.clear();
  intervals_->Forget();
  // Cleared so that MakeHorizontalAxis does not take the old chart's axis for one of the new
  // chart's and try to remove and delete it.
  horizontal_ = nullptr;
  zoom_.Reset();
  builtType_ = type_;

  QChart* old = this->chart();
  setChart(chart);
  delete old;  // setChart does not take the old chart with it
  // Read while the chart is still untouched: RefreshNote adds the note's height to these margins,
  // and NoteBand measures from them.
  defaultMargins_ = chart->margins();
  MakeHorizontalAxis();
  vertical_ = new QValueAxis();
  chart->addAxis(vertical_, Qt::AlignLeft);
  StyleAxis(vertical_, axisTitles_[1]);
  // Connected last, so that marks are not refreshed with only one axis made. The handler is needed
  // because a resize moves the plot area without passing through ApplyView.
  connect(chart, &QChart::plotAreaChanged, this, [this] { RefreshMarks(); });
}

// Serves two callers: BuildChart, where there is no old axis and no series yet, and the switch of
// the flow axis, where the axis is exchanged under lines that stay.
void ChartView::MakeHorizontalAxis() {
  QAbstractAxis* old = horizontal_;
  if (type_ == ChartType::Combination) {
    auto* categories = new QBarCategoryAxis();
    categories->setTruncateLabels(false);
    horizontal_ = categories;
  } else if (type_ == ChartType::ReturnPeriod || UsesLogAxis()) {
    horizontal_ = LogFlowAxis::NewAxis();
  } else {
    horizontal_ = new QValueAxis();
  }
  if (old) {
    // removeAxis hands the axis back to the caller, so it must be deleted here. It also detaches
    // the series, which are attached to the new axis below.
    chart()->removeAxis(old);
    delete old;
  }
  chart()->addAxis(horizontal_, Qt::AlignBottom);
  StyleAxis(horizontal_, axisTitles_[0]);
  for (QLineSeries* line : lines_) line->attachAxis(horizontal_);
  if (barSeries_) barSeries_->attachAxis(horizontal_);
}

// Turns a flow into the horizontal axis's own unit, and gives nothing for a flow that has no place
// there. Lines, design points and readouts all go through it, so they agree on what can be drawn.
std::optional<double> ChartView::PlotX(double flow) const {
  if (UsesLogAxis()) return LogFlowAxis::Place(flow);
  if (!std::isfinite(flow)) return std::nullopt;
  return flow;
}

std::size_t ChartView::RowsOnAxis(const ExceedanceTable& table) const {
  return UsesLogAxis() ? RowsWithFlow(table) : table.rows.size();
}

bool ChartView::HasSeries() const {
  return !lines_.empty() || barSeries_ || !returnPeriodSeries_.empty();
}

// Trims and grows at the back only, so line i keeps standing for record i. removeSeries gives up
// ownership, hence the delete; a new line must be in the chart before axes can be attached to it.
void ChartView::KeepLines(std::size_t count) {
  while (lines_.size() > count) {
    chart()->removeSeries(lines_.back());
    delete lines_.back();
    lines_.pop_back();
  }
  while (lines_.size() < count) {
    auto* line = new QLineSeries();
    chart()->addSeries(line);
    line->attachAxis(horizontal_);
    line->attachAxis(vertical_);
    lines_.push_back(line);
  }
}

// Line s holds curve s in plot units, already converted for the present axis. RefreshMarks relies
// on both: it takes the first line as the main record's and passes its points straight to
// PositionOf.
void ChartView::LoadXY() {
  KeepLines(curves_.size());
  for (std::size_t s = 0; s < curves_.size(); ++s) {
    const std::vector<ExceedancePoint>& rows = curves_[s].table.rows;
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(rows.size()));
    for (const ExceedancePoint& row : rows) {
      if (!UsesLogAxis()) {
        points.append(QPointF(row.flow, row.poe));
      } else if (const auto x = PlotX(row.flow)) {
        points.append(QPointF(*x, row.poe));  // a log axis leaves out the flows it cannot show
      }
    }
    lines_[s]->replace(points);
    QPen pen(LineColour(s));
    pen.setWidthF(appearance_.lineWidth);
    lines_[s]->setPen(pen);
  }
  intervals_->DrawBands(*this, *chart(), horizontal_, vertical_);
  RefreshLegend();
  ApplyView();
}

void ChartView::LoadCombination() {
  // Holds because SetType rebuilds the chart when the type changes, and MakeHorizontalAxis makes a
  // category axis for this one.
  auto* categories = static_cast<QBarCategoryAxis*>(horizontal_);
  QStringList labels;
  if (!bars_.empty())
    for (const auto& l : bars_.front().table.labels) labels << QString::fromStdString(l);
  if (categories->categories() != labels) categories->setCategories(labels);

  // Each record's monthly values as a bar set, its annual value as a line.
  if (!bars_.empty() && !barSeries_) {
    barSeries_ = new QBarSeries();
    chart()->addSeries(barSeries_);
    barSeries_->attachAxis(categories);
    barSeries_->attachAxis(vertical_);
  }
  if (barSeries_) {
    // The bar series deletes a set that it removes, so unlike the lines in KeepLines it needs no
    // delete here.
    while (static_cast<std::size_t>(barSeries_->count()) > bars_.size())
      barSeries_->remove(barSeries_->barSets().back());
    while (static_cast<std::size_t>(barSeries_->count()) < bars_.size())
      barSeries_->append(new QBarSet(QString()));
    for (std::size_t r = 0; r < bars_.size(); ++r) {
      QBarSet* set = barSeries_->barSets()[static_cast<qsizetype>(r)];
      const QColor colour = SeriesColour(r, appearance_.barColor);
      set->setColor(colour);
      set->setBorderColor(colour.darker(130));
      // append adds to the values already there, so a reused set has to be emptied first.
      if (set->count() > 0) set->remove(0, set->count());
      QList<qreal> values;
      // Bars are placed by their index, so a missing month must still fill its slot: without the 0
      // for a missing March, April would stand in its place. The annual line below can skip a
      // value, since its points carry their own x.
      for (float v : bars_[r].table.monthly) values << (std::isfinite(v) ? v : 0.0);
      set->append(values);
    }
  }
  KeepLines(bars_.size());
  for (std::size_t r = 0; r < bars_.size(); ++r) {
    QList<QPointF> points;
    const auto& annual = bars_[r].table.annual;
    for (std::size_t i = 0; i < annual.size(); ++i)
      if (std::isfinite(annual[i])) points.append(QPointF(static_cast<double>(i), annual[i]));
    lines_[r]->replace(points);
    QPen pen(LineColour(r));
    pen.setWidthF(appearance_.lineWidth);
    lines_[r]->setPen(pen);
  }
  RefreshLegend();
  ApplyView();
}

// Sets each axis either to the zoomed range or to one that takes in all that is drawn, and records
// the latter as the full view. It reads only stored data and the zoom state, so it can be called
// again at any time after a load.
void ChartView::ApplyView() {
  const std::optional<PlotView>& zoomed = zoom_.Zoomed();
  if (type_ == ChartType::Combination) {
    if (zoomed) {
      SetZoomedRange(vertical_, zoomed->y.min, zoomed->y.max);
    } else {
      // The bars stand on 0.
      Extent values;
      values.Take(0.0);
      for (const MonthlyBars& record : bars_) {
        for (float v : record.table.monthly) values.Take(v);
        for (float v : record.table.annual) values.Take(v);
      }
      ChartIntervals::TakeWhiskers(bars_, values);
      // All zero: an axis from 0 to 1, not one around 0.
      SetNiceRange(vertical_, values.lo == values.hi ? std::pair(0.0, 1.0) : values.Range());
    }
  } else if (type_ == ChartType::ReturnPeriod) {
    ApplyReturnPeriodView();
  } else {
    // QCategoryAxis derives from QValueAxis, so this pointer reads the range of the logarithmic
    // axis as well as the plain one.
    auto* x = static_cast<QValueAxis*>(horizontal_);
    if (zoomed) {
      if (UsesLogAxis()) {
        SetLogRange(static_cast<QCategoryAxis*>(horizontal_), zoomed->x.min, zoomed->x.max);
      } else {
        SetZoomedRange(x, zoomed->x.min, zoomed->x.max);
      }
      SetZoomedRange(vertical_, zoomed->y.min, zoomed->y.max);
    } else {
      // The curves and the design points, in plot units.
      Extent flows, poes;
      for (const ExceedanceCurve& curve : curves_) {
        for (const ExceedancePoint& row : curve.table.rows) {
          const auto px = PlotX(row.flow);
          if (px) flows.Take(*px);
          // The POE of a point that a log axis leaves out does not count.
          if (px || !UsesLogAxis()) poes.Take(row.poe);
        }
      }
      ChartIntervals::TakeBands(*this, flows, poes);
      for (std::size_t c = 0; c < curves_.size(); ++c) {
        // The points left out here must match those that RefreshMarks does not draw. One taken in
        // but not drawn would stretch the axes for nothing; one drawn but not taken in could fall
        // outside the plot.
        const std::optional<DesignPoint>& point = curves_[c].designPoint;
        // Another record's point counts where it is drawn: among several.
        if (!point || (c > 0 && !ShowsSeveralRecords()) || FarBeyondTheCurve(curves_[c])) continue;
        if (const auto px = PlotX(point->flow)) {
          flows.Take(*px);
          poes.Take(point->poe);
        }
      }
      if (UsesLogAxis()) {
        const auto [lo, hi] = WholeDecades(flows);
        SetLogRange(static_cast<QCategoryAxis*>(horizontal_), lo, hi);
      } else if (!curves_.empty()) {
        // Without curves there is no extent to show, and the plain axis keeps the range it has.
        SetNiceRange(x, flows.Range());
      }
      if (!curves_.empty()) SetNiceRange(vertical_, poes.Range());
    }
    // Read back from the axis, not from the extents: the range set may be wider than the data, and
    // the full view is what the axis shows.
    if (!zoomed) zoom_.SetFullX(Span{x->min(), x->max()});
  }
  if (!zoomed) zoom_.SetFullY(Span{vertical_->min(), vertical_->max()});
  resetZoom_->setEnabled(zoom_.IsZoomed());
  // The note goes first because it may change the chart's margins and so move the plot area on
  // which the marks are placed.
  RefreshNote();
  RefreshMarks();
}

// Viewport y grows downwards, so the top left corner has the larger value; min and max put both
// spans in order. The monthly chart passes false for its horizontal axis of categories.
void ChartView::ZoomTo(const QRectF& viewportRect) {
  const QPointF a = ValueAt(viewportRect.topLeft());
  const QPointF b = ValueAt(viewportRect.bottomRight());
  PlotView view;
  view.x = {std::min(a.x(), b.x()), std::max(a.x(), b.x())};
  view.y = {std::min(a.y(), b.y()), std::max(a.y(), b.y())};
  if (zoom_.ZoomTo(view, type_ != ChartType::Combination)) ApplyView();
}

// Scales the distance from the pointer's value to each end, so that value stays under the pointer.
// A view from 0 to 10 with the pointer at 4 and a factor of 0.5 becomes 2 to 7, with 4 still 40 %
// of the way along.
void ChartView::ZoomAt(const QPointF& viewportPos, double factor) {
  const QPointF c = ValueAt(viewportPos);
  PlotView view = ShownView();
  view.x = {c.x() + (view.x.min - c.x()) * factor, c.x() + (view.x.max - c.x()) * factor};
  view.y = {c.y() + (view.y.min - c.y()) * factor, c.y() + (view.y.max - c.y()) * factor};
  if (zoom_.ZoomTo(view, type_ != ChartType::Combination)) ApplyView();
}

void ChartView::PanBy(const QPointF& viewportDelta) {
  const QRectF area = PlotArea();
  // An area without width or height would make the divisions below divide by zero.
  if (!area.isValid()) return;
  PlotView view = ShownView();
  // Dragging right brings in lower values, hence the minus; y needs none because viewport y runs
  // downwards. Where 400 pixels show 0 to 8, a drag of 50 to the right gives dx = -1.
  double dx = -viewportDelta.x() / area.width() * (view.x.max - view.x.min);
  double dy = viewportDelta.y() / area.height() * (view.y.max - view.y.min);
  // Panning stops at 0 on an axis of flows or P.O.E.s (not on a logarithmic
  // axis, nor on the Gumbel variate), which has nothing below 0.
  auto stopAtZero = [](const Span& span, double d) {
    // A span starting at 0.5 and moved by -2 moves only by -0.5. One that already starts below 0,
    // at -0.3, would get +0.3 from the inner max; the outer min turns that into 0, so it stays
    // where it is.
    return d < 0.0 && span.min + d < 0.0 ? std::min(0.0, std::max(d, -span.min)) : d;
  };
  if (type_ == ChartType::XY && !UsesLogAxis()) dx = stopAtZero(view.x, dx);
  dy = stopAtZero(view.y, dy);
  view.x = {view.x.min + dx, view.x.max + dx};
  view.y = {view.y.min + dy, view.y.max + dy};
  if (zoom_.ZoomTo(view, type_ != ChartType::Combination)) ApplyView();
}

void ChartView::ResetZoom() {
  if (zoom_.Reset()) ApplyView();
}

void ChartView::OfferLogarithmicFlowAxis(bool initiallyOn) {
  // The signal comes from this callback, not from SetLogarithmicFlowAxis, so setting the axis from
  // code does not itself report a choice.
  logAxis_.Offer(*this, separator_, [this](bool on) {
    SetLogarithmicFlowAxis(on);
    emit LogarithmicFlowAxisChosen(on);
  });
  SetLogarithmicFlowAxis(initiallyOn);
}

void ChartView::SetLogarithmicFlowAxis(bool on) {
  // Set runs first, so the choice is remembered on the other chart types too and applies when an
  // XY chart is next built.
  if (!logAxis_.Set(on) || type_ != ChartType::XY) return;
  HideReadout();
  // A zoomed range is in the old axis's units and means nothing on the new one. The axis is then
  // replaced before LoadXY, which converts every flow again and ranges the new axis.
  zoom_.Reset();
  MakeHorizontalAxis();
  LoadXY();
}

bool ChartView::DesignPointShown() const { return overlay_->DesignPointShown(); }

QString ChartView::DesignPointLabel() const { return overlay_->DesignPointLabel(); }

QRectF ChartView::DesignPointLabelBox() const { return overlay_->DesignPointLabelBox(); }

QPointF ChartView::DesignPointPosition() const {
  return viewportTransform().map(overlay_->DesignPointAt());
}

int ChartView::RecordDesignPointsShown() const { return overlay_->RecordPointsShown(); }

QString ChartView::Note() const { return overlay_->NoteText(); }

QRectF ChartView::ReadoutBox() const { return overlay_->ReadoutBox(); }

QRectF ChartView::PlotArea() const { return chart()->mapRectToScene(chart()->plotArea()); }

// Takes x in plot units, or as a month's index on the monthly chart, where the half step puts it
// in the middle of its slot: with 12 months over 600 pixels, index 0 lies 25 from the left edge
// and index 11 at 575.
QPointF ChartView::PositionOf(double x, double y) const {
  const QRectF area = PlotArea();
  const PlotView v = ShownView();
  double px = 0.0;
  if (type_ == ChartType::Combination) {
    const auto count = static_cast<double>(bars_.empty() ? 1 : bars_.front().table.labels.size());
    px = area.left() + (x + 0.5) / count * area.width();
  } else {
    px = area.left() + (x - v.x.min) / (v.x.max - v.x.min) * area.width();
  }
  const double py = area.bottom() - (y - v.y.min) / (v.y.max - v.y.min) * area.height();
  return viewportTransform().map(QPointF(px, py));
}

// Undoes PositionOf on charts with two value axes. It has no case for months, so on the monthly
// chart only y is its inverse, and ChartReadout works out the month itself. Places beyond the plot
// are extrapolated, not clamped.
QPointF ChartView::ValueAt(const QPointF& viewportPos) const {
  const QPointF p = viewportTransform().inverted().map(viewportPos);
  const QRectF area = PlotArea();
  const PlotView v = ShownView();
  const double fx = (p.x() - area.left()) / area.width();
  const double fy = (area.bottom() - p.y()) / area.height();
  return {v.x.min + fx * (v.x.max - v.x.min), v.y.min + fy * (v.y.max - v.y.min)};
}

// Writes one note from the chart's own remark and a line for each design point that cannot be
// drawn, then makes room for it under the chart.
void ChartView::RefreshNote() {
  QString text = UsesLogAxis()                      ? LogFlowAxis::Note(curves_)
                 : type_ == ChartType::ReturnPeriod ? ReturnPeriodNote()
                                                    : QString();
  if (type_ == ChartType::XY) {
    for (std::size_t c = 0; c < curves_.size(); ++c) {
      const std::optional<DesignPoint>& point = curves_[c].designPoint;
      if ((c > 0 && !ShowsSeveralRecords()) || !point) continue;
      // "Design point off the chart: flow ..., P.O.E. ...", short enough for
      // the chart's default size; likewise a flow of 0 or less, which a
      // logarithmic axis has no place for.
      const char* missing = FarBeyondTheCurve(curves_[c]) ? "Design point off the chart"
                            : UsesLogAxis() && std::isfinite(point->poe) && !PlotX(point->flow)
                                ? "Design point not on a logarithmic axis"
                                : nullptr;
      if (!missing) continue;
      const std::string where = DesignPointText(*point, readoutUnit_);
      // Keeps the design point's text from its colon on and puts the reason in front.
      // DesignPointText has to contain a colon: without one, substr would throw.
      const std::string line = (curves_.size() > 1 ? curves_[c].record.name + ": " : std::string())
                               + missing + where.substr(where.find(':'));
      // The line break goes only between lines, since NoteHeight takes the number of breaks as the
      // number of lines less one.
      text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
    }
  }
  // Starts from the default margins each time; adding to the present ones would widen the bottom
  // with every refresh.
  QMargins margins = defaultMargins_;
  if (!text.isEmpty())
    margins.setBottom(margins.bottom() + static_cast<int>(std::ceil(overlay_->NoteHeight(text))));
  // Set only when different: new margins lay the chart out again, which can bring in RefreshMarks
  // through plotAreaChanged.
  if (chart()->margins() != margins) chart()->setMargins(margins);
  if (text.isEmpty()) {
    overlay_->HideNote();
  } else {
    overlay_->ShowNote(text, NoteBand(text));
  }
}

QRectF ChartView::ChartFace() const {
  qreal left = 0, top = 0, right = 0, bottom = 0;
  if (chart()->layout()) chart()->layout()->getContentsMargins(&left, &top, &right, &bottom);
  return chart()->mapRectToScene(chart()->rect()).adjusted(left, top, -right, -bottom);
}

QRectF ChartView::NoteBand(const QString& text) const {
  // The band that the wider bottom margin frees, under the axis title and
  // above the chart's usual margin.
  const QRectF face = ChartFace();
  // With the face ending at 400, a usual bottom margin of 20 and a note 38 high, the band runs
  // from 342 to 380.
  const qreal base = face.bottom() - defaultMargins_.bottom();
  const qreal height = overlay_->NoteHeight(text);
  return QRectF(face.left(), base - height, face.width(), height);
}

void ChartView::RefreshMarks() {
  // The text is unchanged, but the band moves with the chart's size, so the note has to be placed
  // again.
  if (!Note().isEmpty()) overlay_->ShowNote(Note(), NoteBand(Note()));
  const QRectF area = PlotArea();
  // Gives a design point's place in the scene, or nothing where it cannot be drawn. PositionOf
  // answers in viewport coordinates, so the result is mapped back for the overlay's items.
  auto placed = [&](const ExceedanceCurve& curve) -> std::optional<QPointF> {
    const std::optional<DesignPoint>& point = curve.designPoint;
    if (!point || type_ != ChartType::XY || !std::isfinite(point->poe) || !area.isValid()
        || FarBeyondTheCurve(curve))
      return std::nullopt;
    const auto x = PlotX(point->flow);
    if (!x) return std::nullopt;
    return viewportTransform().inverted().map(PositionOf(*x, point->poe));
  };
  const std::optional<QPointF> at = curves_.empty() ? std::nullopt : placed(curves_.front());
  if (at) {
    const DesignPoint& main = *curves_.front().designPoint;
    // The main record's line in scene coordinates, which the label keeps clear of.
    QPolygonF curve;
    if (!lines_.empty()) {
      const QTransform toScene = viewportTransform().inverted();
      for (const QPointF& p : lines_.front()->points())
        curve << toScene.map(PositionOf(p.x(), p.y()));
    }
    overlay_->ShowDesignPoint(*at, area,
                              QString::fromStdString(DesignPointText(main, readoutUnit_)), curve);
  } else {
    overlay_->HideDesignPoint();
  }
  std::vector<std::pair<QPointF, QColor>> others;
  if (ShowsSeveralRecords())
    for (std::size_t c = 1; c < curves_.size(); ++c)
      if (const auto point = placed(curves_[c])) others.emplace_back(*point, LineColour(c));
  // Called even when there are no others: the empty list hides the diamonds of an earlier draw.
  overlay_->ShowRecordPoints(others, area);
  if (type_ == ChartType::Combination) {
    intervals_->PlaceWhiskers(*this, barSeries_ ? barSeries_->barWidth() : 0.5);
  } else {
    intervals_->HideWhiskers();
  }
  // While a zoom or a pan is dragged the readout waits for the pointer to
  // stand still again.
  if (readout_.Pointer() && !zoomer_->Dragging()) ShowReadoutAt(*readout_.Pointer());
}

// ShowAt is true only when the text changed, so moving the pointer within one reading sends no
// repeated signals.
void ChartView::ShowReadoutAt(const QPoint& viewportPos) {
  if (readout_.ShowAt(*this, *overlay_, viewportPos)) emit ReadoutChanged(readout_.Text());
}

// Keeps the pointer's place, so a later RefreshMarks shows the readout again. Where the pointer
// has gone for good, Forget must be called as well.
void ChartView::HideReadout() {
  if (readout_.Hide(*overlay_)) emit ReadoutChanged(readout_.Text());
}

void ChartView::focusInEvent(QFocusEvent* e) {
  // The chart shows no focus, so the Tab key passes it by (its scene's items
  // ask the view for the Tab focus); a click still gives it the focus.
  if (e->reason() == Qt::TabFocusReason || e->reason() == Qt::BacktabFocusReason) {
    // Passes the focus on in the direction it came from: forwards for Tab, backwards for
    // Shift+Tab.
    focusNextPrevChild(e->reason() == Qt::TabFocusReason);
    return;
  }
  QChartView::focusInEvent(e);
}

void ChartView::mousePressEvent(QMouseEvent* e) {
  // QChartView takes the item under the pointer as there; a press beyond the
  // scene finds none.
  if (!itemAt(e->pos())) {
    e->ignore();
    return;
  }
  QChartView::mousePressEvent(e);
}

void ChartView::mouseMoveEvent(QMouseEvent* e) {
  // During a drag the plot moves under the pointer, and a reading taken at each step would
  // flicker.
  if (!zoomer_->Dragging()) ShowReadoutAt(e->pos());
  QChartView::mouseMoveEvent(e);
}

// The context menu takes the pointer: the readout goes before it opens, so
// that a chart copied from the menu shows no readout.
bool ChartView::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ContextMenu) {
    // Without this, a redraw while the menu is open would bring the readout back at the old place.
    readout_.Forget();
    HideReadout();
  }
  // The scene knows no tooltip of its own and would hide the legend's.
  if (e->type() == QEvent::ToolTip && legendHovered_) {
    ShowLegendToolTip(*legendHovered_);
    // Ends the event here, before the base class hands it to the scene.
    return true;
  }
  return QChartView::viewportEvent(e);
}

void ChartView::leaveEvent(QEvent* e) {
  readout_.Forget();
  HideReadout();
  QChartView::leaveEvent(e);
}

}  // namespace drainedf
