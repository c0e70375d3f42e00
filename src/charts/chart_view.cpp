#include "charts/chart_view.h"

#include <QAction>
#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QGraphicsLayout>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QRubberBand>
#include <QSettings>
#include <QSignalBlocker>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/chart_overlay.h"
#include "tables/axis_ticks.h"
#include "tables/chart_reading.h"
#include "tables/monthly_table.h"
#include "tables/value_extent.h"

namespace drainedf {
namespace {

constexpr int kFullViewTicks = 5;    // a new axis's tick count
constexpr int kZoomedIntervals = 6;  // at most, on a zoomed axis
constexpr int kLogAxisLabels = 8;    // at most, on a logarithmic axis
const char* const kLogAxisKey = "charts/logarithmicFlowAxis";

// The choice between runs, in the user's settings of the application.
bool StoredLogAxisChoice() {
  const QSettings settings(QSettings::UserScope, "drainedf", "drainedf");
  return settings.value(kLogAxisKey, false).toBool();
}

void StoreLogAxisChoice(bool on) {
  QSettings settings(QSettings::UserScope, "drainedf", "drainedf");
  settings.setValue(kLogAxisKey, on);
}

// A full view: round divisions over the values, as the axis chooses them
// from its first tick count, so that the same values always look the same.
void SetNiceRange(QValueAxis* axis, std::pair<double, double> range) {
  axis->setTickType(QValueAxis::TicksFixed);
  axis->setLabelFormat(QString());
  axis->setTickCount(kFullViewTicks);
  axis->setRange(range.first, range.second);
  axis->applyNiceNumbers();
}

// A zoomed view: the range as asked, with round steps anchored at 0.
void SetZoomedRange(QValueAxis* axis, double min, double max) {
  const double step = NiceTickStep(max - min, kZoomedIntervals);
  axis->setRange(min, max);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0.0);
  axis->setTickInterval(step);
  axis->setLabelFormat(QString("%.%1f").arg(DecimalsOf(step)));
}

// A logarithmic flow axis over [10^min, 10^max]: the flows are drawn at their
// logarithms, and the axis labels round flows at theirs.
void SetLogRange(QCategoryAxis* axis, double min, double max) {
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  axis->setStartValue(min);
  for (double flow : LogAxisTicks(std::pow(10.0, min), std::pow(10.0, max), kLogAxisLabels))
    axis->append(QString::number(flow, 'f', DecimalsOf(flow)), std::log10(flow));
  axis->setRange(min, max);
}

}  // namespace

ChartView::ChartView(const ChartAppearance& appearance, QWidget* parent)
    : QChartView(parent), appearance_(appearance) {
  setRenderHint(QPainter::Antialiasing);
  overlay_ = std::make_unique<ChartOverlay>(scene(), appearance_.labelFont, appearance_.lineColor);
  BuildChart();
  viewport()->setMouseTracking(true);
  rubberBand_ = new QRubberBand(QRubberBand::Rectangle, viewport());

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
  for (QLegendMarker* marker : chart()->legend()->markers())
    disconnect(marker, nullptr, this, nullptr);
  disconnect(chart(), nullptr, this, nullptr);
}

void ChartView::SetColumnCount(std::int16_t columns) { columnCount_ = columns; }

void ChartView::SetChartType(int code) {
  chartType_ = code;
  if (code != builtType_) BuildChart();
}

void ChartView::SetRowCount(std::int16_t rows) { rowCount_ = rows; }

void ChartView::SetColumn(std::int16_t column) { currentColumn_ = column; }

void ChartView::SetLineWidth(float width) {
  for (auto& [column, w] : lineWidths_) {
    if (column == currentColumn_) {
      w = width;
      return;
    }
  }
  lineWidths_.emplace_back(currentColumn_, width);
}

float ChartView::LineWidthOf(int column) const {
  for (const auto& [c, w] : lineWidths_)
    if (c == column) return w;
  return appearance_.defaultLineWidth;
}

void ChartView::SetData(const ChartData& data) {
  data_ = data;
  rowCount_ =
      static_cast<int>(data.columns.empty() ? data.rowLabels.size() : data.columns.front().size());
  columnCount_ = static_cast<int>(data.columns.size()) + (data.rowLabels.empty() ? 0 : 1);
  // New data shows in full.
  zoom_.reset();
  if (chartType_ == kChartTypeCombination) {
    LoadCombination();
  } else {
    LoadXY();
  }
}

void ChartView::SetAxisTitle(int axis, const QString& title) {
  if (axis < 0 || axis > 1) return;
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
  lines_.clear();
  bars_ = nullptr;
  horizontal_ = nullptr;
  zoom_.reset();
  builtType_ = chartType_;

  QChart* old = this->chart();
  setChart(chart);
  delete old;  // setChart does not take the old chart with it
  defaultMargins_ = chart->margins();
  MakeHorizontalAxis();
  vertical_ = new QValueAxis();
  chart->addAxis(vertical_, Qt::AlignLeft);
  StyleAxis(vertical_, axisTitles_[1]);
  connect(chart, &QChart::plotAreaChanged, this, [this] { RefreshMarks(); });
}

void ChartView::MakeHorizontalAxis() {
  QAbstractAxis* old = horizontal_;
  if (chartType_ == kChartTypeCombination) {
    auto* categories = new QBarCategoryAxis();
    categories->setTruncateLabels(false);
    horizontal_ = categories;
  } else if (UsesLogAxis()) {
    auto* logarithms = new QCategoryAxis();
    logarithms->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    logarithms->setTruncateLabels(false);
    horizontal_ = logarithms;
  } else {
    horizontal_ = new QValueAxis();
  }
  if (old) {
    chart()->removeAxis(old);
    delete old;
  }
  chart()->addAxis(horizontal_, Qt::AlignBottom);
  StyleAxis(horizontal_, axisTitles_[0]);
  for (QLineSeries* line : lines_) line->attachAxis(horizontal_);
  if (bars_) bars_->attachAxis(horizontal_);
}

bool ChartView::UsesLogAxis() const { return logFlowAxis_ && chartType_ == kChartTypeXY; }

std::optional<double> ChartView::PlotX(double flow) const {
  if (!std::isfinite(flow)) return std::nullopt;
  if (!UsesLogAxis()) return flow;
  if (!(flow > 0.0)) return std::nullopt;
  return std::log10(flow);
}

std::size_t ChartView::RowsOnAxis(const ExceedanceTable& table) const {
  return UsesLogAxis() ? RowsWithFlow(table) : table.rows.size();
}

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

void ChartView::LoadXY() {
  const std::size_t wanted = data_.columns.size() / 2;
  KeepLines(wanted);
  for (std::size_t s = 0; s < wanted; ++s) {
    const auto& xs = data_.columns[2 * s];
    const auto& ys = data_.columns[2 * s + 1];
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(xs.size()));
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
      if (!UsesLogAxis()) {
        points.append(QPointF(xs[i], ys[i]));
      } else if (const auto x = PlotX(xs[i])) {
        points.append(QPointF(*x, ys[i]));  // a log axis leaves out the flows it cannot show
      }
    }
    lines_[s]->replace(points);
    QPen pen(RecordColour(s, appearance_.lineColor));
    pen.setWidthF(LineWidthOf(static_cast<int>(2 * s) + 1));
    lines_[s]->setPen(pen);
  }
  RefreshLegend();
  ApplyView();
}

void ChartView::LoadCombination() {
  auto* categories = static_cast<QBarCategoryAxis*>(horizontal_);
  QStringList labels;
  for (const auto& l : data_.rowLabels) labels << QString::fromStdString(l);
  if (categories->categories() != labels) categories->setCategories(labels);

  // Column pairs: each record's monthly values as a bar set, its annual
  // value as a line.
  const std::size_t barSets = (data_.columns.size() + 1) / 2;
  if (barSets > 0 && !bars_) {
    bars_ = new QBarSeries();
    chart()->addSeries(bars_);
    bars_->attachAxis(categories);
    bars_->attachAxis(vertical_);
  }
  if (bars_) {
    while (static_cast<std::size_t>(bars_->count()) > barSets)
      bars_->remove(bars_->barSets().back());
    while (static_cast<std::size_t>(bars_->count()) < barSets)
      bars_->append(new QBarSet(QString()));
    for (std::size_t r = 0; r < barSets; ++r) {
      QBarSet* set = bars_->barSets()[static_cast<qsizetype>(r)];
      const QColor colour = RecordColour(r, appearance_.barColor);
      set->setColor(colour);
      set->setBorderColor(colour.darker(130));
      if (set->count() > 0) set->remove(0, set->count());
      QList<qreal> values;
      for (float v : data_.columns[2 * r]) values << (std::isfinite(v) ? v : 0.0);
      set->append(values);
    }
  }
  const std::size_t annualLines = data_.columns.size() / 2;
  KeepLines(annualLines);
  for (std::size_t r = 0; r < annualLines; ++r) {
    QList<QPointF> points;
    const auto& a = data_.columns[2 * r + 1];
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::isfinite(a[i])) points.append(QPointF(static_cast<double>(i), a[i]));
    lines_[r]->replace(points);
    QPen pen(RecordColour(r, appearance_.lineColor));
    pen.setWidthF(LineWidthOf(static_cast<int>(2 * r) + 2));
    lines_[r]->setPen(pen);
  }
  RefreshLegend();
  ApplyView();
}

void ChartView::ApplyView() {
  if (chartType_ == kChartTypeCombination) {
    if (zoom_) {
      SetZoomedRange(vertical_, zoom_->y.min, zoom_->y.max);
    } else {
      // The bars stand on 0.
      Extent values;
      values.Take(0.0);
      for (const auto& column : data_.columns)
        for (float v : column) values.Take(v);
      SetNiceRange(vertical_, values.Range());
    }
  } else {
    auto* x = static_cast<QValueAxis*>(horizontal_);
    if (zoom_) {
      if (UsesLogAxis()) {
        SetLogRange(static_cast<QCategoryAxis*>(x), zoom_->x.min, zoom_->x.max);
      } else {
        SetZoomedRange(x, zoom_->x.min, zoom_->x.max);
      }
      SetZoomedRange(vertical_, zoom_->y.min, zoom_->y.max);
    } else {
      // The curves and the design point, in plot units.
      Extent flows, poes;
      for (std::size_t c = 0; c + 1 < data_.columns.size(); c += 2) {
        const auto& xs = data_.columns[c];
        const auto& ys = data_.columns[c + 1];
        for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) {
          const auto px = PlotX(xs[i]);
          if (px) flows.Take(*px);
          // The POE of a point that a log axis leaves out does not count.
          if (px || !UsesLogAxis()) poes.Take(ys[i]);
        }
      }
      auto takeIn = [&](const std::optional<DesignPoint>& point) {
        if (!point) return;
        if (const auto px = PlotX(point->flow)) {
          flows.Take(*px);
          poes.Take(point->poe);
        }
      };
      takeIn(designPoint_);
      if (ShowsSeveralRecords())
        for (const auto& point : recordDesignPoints_) takeIn(point);
      if (UsesLogAxis()) {
        // Whole decades around the flows; 0.01 to 1 without any.
        double lo = flows.Empty() ? -2.0 : std::floor(flows.lo);
        double hi = flows.Empty() ? 0.0 : std::ceil(flows.hi);
        if (lo == hi) {
          lo -= 1.0;
          hi += 1.0;
        }
        SetLogRange(static_cast<QCategoryAxis*>(x), lo, hi);
      } else if (data_.columns.size() >= 2) {
        SetNiceRange(x, flows.Range());
      }
      if (data_.columns.size() >= 2) SetNiceRange(vertical_, poes.Range());
    }
    full_.x = zoom_ ? full_.x : Span{x->min(), x->max()};
  }
  if (!zoom_) full_.y = Span{vertical_->min(), vertical_->max()};
  resetZoom_->setEnabled(zoom_.has_value());
  RefreshNote();
  RefreshMarks();
}

ChartView::Zoom ChartView::ShownView() const { return zoom_ ? *zoom_ : full_; }

void ChartView::SetView(const Zoom& view) {
  const bool xMatters = chartType_ != kChartTypeCombination;
  // Nothing narrower than a millionth of the full view.
  const double minX = (full_.x.max - full_.x.min) * 1e-6;
  const double minY = (full_.y.max - full_.y.min) * 1e-6;
  if (!(view.y.max - view.y.min > minY) || (xMatters && !(view.x.max - view.x.min > minX))) return;
  const bool coversY = view.y.min <= full_.y.min && view.y.max >= full_.y.max;
  const bool coversX = !xMatters || (view.x.min <= full_.x.min && view.x.max >= full_.x.max);
  if (coversX && coversY) {
    ResetZoom();
    return;
  }
  zoom_ = view;
  if (!xMatters) zoom_->x = full_.x;
  ApplyView();
}

void ChartView::ResetZoom() {
  if (!zoom_) return;
  zoom_.reset();
  ApplyView();
}

void ChartView::OfferLogarithmicFlowAxis() {
  if (logAxis_) return;
  logAxis_ = new QAction("Logarithmic Flow Axis", this);
  logAxis_->setObjectName("logarithmicFlowAxis");
  logAxis_->setCheckable(true);
  insertAction(separator_, logAxis_);
  connect(logAxis_, &QAction::toggled, this, [this](bool on) {
    SetLogarithmicFlowAxis(on);
    StoreLogAxisChoice(on);
  });
  SetLogarithmicFlowAxis(StoredLogAxisChoice());
}

void ChartView::SetLogarithmicFlowAxis(bool on) {
  if (logAxis_) {
    const QSignalBlocker quiet(logAxis_);
    logAxis_->setChecked(on);
  }
  if (on == logFlowAxis_) return;
  logFlowAxis_ = on;
  if (chartType_ != kChartTypeXY) return;
  HideReadout();
  zoom_.reset();
  MakeHorizontalAxis();
  LoadXY();
}

void ChartView::SetCurves(std::vector<ExceedanceTable> tables) {
  curves_ = std::move(tables);
  HideReadout();
  RefreshNote();
  RefreshMarks();
}

void ChartView::SetRecordNames(std::vector<std::string> names) { recordNames_ = std::move(names); }

void ChartView::SetDesignPoint(const std::optional<DesignPoint>& point) {
  if (point == designPoint_) return;
  designPoint_ = point;
  // The full view takes the point in.
  if (zoom_ || chartType_ != kChartTypeXY || data_.columns.empty()) {
    RefreshMarks();
  } else {
    ApplyView();
  }
}

bool ChartView::DesignPointShown() const { return overlay_->DesignPointShown(); }

QString ChartView::DesignPointLabel() const { return overlay_->DesignPointLabel(); }

QPointF ChartView::DesignPointPosition() const {
  return viewportTransform().map(overlay_->DesignPointAt());
}

QString ChartView::Note() const { return overlay_->NoteText(); }

QRectF ChartView::PlotArea() const { return chart()->mapRectToScene(chart()->plotArea()); }

QPointF ChartView::PositionOf(double x, double y) const {
  const QRectF area = PlotArea();
  const Zoom v = ShownView();
  double px = 0.0;
  if (chartType_ == kChartTypeCombination) {
    const auto count = static_cast<double>(std::max<std::size_t>(data_.rowLabels.size(), 1));
    px = area.left() + (x + 0.5) / count * area.width();
  } else {
    px = area.left() + (x - v.x.min) / (v.x.max - v.x.min) * area.width();
  }
  const double py = area.bottom() - (y - v.y.min) / (v.y.max - v.y.min) * area.height();
  return viewportTransform().map(QPointF(px, py));
}

QPointF ChartView::ValueAt(const QPointF& viewportPos) const {
  const QPointF p = viewportTransform().inverted().map(viewportPos);
  const QRectF area = PlotArea();
  const Zoom v = ShownView();
  const double fx = (p.x() - area.left()) / area.width();
  const double fy = (area.bottom() - p.y()) / area.height();
  return {v.x.min + fx * (v.x.max - v.x.min), v.y.min + fy * (v.y.max - v.y.min)};
}

void ChartView::RefreshNote() {
  std::vector<std::string> lines;
  if (UsesLogAxis()) {
    for (std::size_t c = 0; c < curves_.size(); ++c) {
      const std::int32_t days = DaysWithoutFlowOnCurve(curves_[c]);
      if (days == 0) continue;
      const bool named = curves_.size() > 1 && c < recordNames_.size();
      lines.push_back((named ? recordNames_[c] + ": " : std::string()) + LogAxisNote(days));
    }
  }
  QString text;
  for (const auto& l : lines) text += (text.isEmpty() ? "" : "; ") + QString::fromStdString(l);
  QMargins margins = defaultMargins_;
  if (!text.isEmpty())
    margins.setBottom(margins.bottom() + static_cast<int>(std::ceil(overlay_->NoteHeight())));
  if (chart()->margins() != margins) chart()->setMargins(margins);
  if (text.isEmpty()) {
    overlay_->HideNote();
  } else {
    overlay_->ShowNote(text, NoteBand());
  }
}

QRectF ChartView::ChartFace() const {
  qreal left = 0, top = 0, right = 0, bottom = 0;
  if (chart()->layout()) chart()->layout()->getContentsMargins(&left, &top, &right, &bottom);
  return chart()->mapRectToScene(chart()->rect()).adjusted(left, top, -right, -bottom);
}

QRectF ChartView::NoteBand() const {
  // The band that the wider bottom margin frees, under the axis title and
  // above the chart's usual margin.
  const QRectF face = ChartFace();
  const qreal base = face.bottom() - defaultMargins_.bottom();
  return QRectF(face.left(), base - overlay_->NoteHeight(), face.width(), overlay_->NoteHeight());
}

void ChartView::RefreshMarks() {
  if (!Note().isEmpty()) overlay_->ShowNote(Note(), NoteBand());
  const QRectF area = PlotArea();
  std::optional<double> px;
  if (designPoint_ && chartType_ == kChartTypeXY && !data_.columns.empty()
      && std::isfinite(designPoint_->poe))
    px = PlotX(designPoint_->flow);
  if (px && area.isValid()) {
    const QPointF at = viewportTransform().inverted().map(PositionOf(*px, designPoint_->poe));
    overlay_->ShowDesignPoint(at, area,
                              QString::fromStdString(DesignPointText(*designPoint_, flowUnit_)));
  } else {
    overlay_->HideDesignPoint();
  }
  std::vector<std::pair<QPointF, QColor>> others;
  if (ShowsSeveralRecords() && chartType_ == kChartTypeXY && !data_.columns.empty()
      && area.isValid()) {
    for (std::size_t i = 0; i < recordDesignPoints_.size(); ++i) {
      const auto& point = recordDesignPoints_[i];
      if (!point || !std::isfinite(point->poe)) continue;
      if (const auto x = PlotX(point->flow))
        others.emplace_back(viewportTransform().inverted().map(PositionOf(*x, point->poe)),
                            RecordColour(i + 1, appearance_.lineColor));
    }
  }
  overlay_->ShowRecordPoints(others, area);
  if (pointer_) ShowReadoutAt(*pointer_);
}

namespace {
QString FlowAxisTitle(FlowUnit unit) {
  return QString::fromStdString(InUnit("Drain Flow (in/day)", unit));
}
// The unit that the readouts name: "in/day" or "mm/day".
std::string ReadoutUnit(FlowUnit unit) { return std::string(UnitName(unit)) + "/day"; }
}  // namespace

void DrawExceedanceChart(ChartView& view, const ExceedanceTable& table, FlowUnit unit) {
  DrawExceedanceCharts(view, {table}, unit);
}

void DrawExceedanceCharts(ChartView& view, const std::vector<ExceedanceTable>& tables,
                          FlowUnit unit) {
  view.SetColumnCount(static_cast<std::int16_t>(2 * tables.size()));
  view.SetChartType(kChartTypeXY);
  view.SetRowCount(tables.empty() ? 0 : tables.front().rowCount);
  ChartData data;
  for (std::size_t t = 0; t < tables.size(); ++t) {
    view.SetColumn(static_cast<std::int16_t>(2 * t + 1));
    view.SetLineWidth(2.0f);
    std::vector<float> flows, poes;
    flows.reserve(tables[t].rows.size());
    poes.reserve(tables[t].rows.size());
    for (const auto& row : tables[t].rows) {
      flows.push_back(row.flow);
      poes.push_back(row.poe);
    }
    data.columns.push_back(std::move(flows));
    data.columns.push_back(std::move(poes));
  }
  view.SetData(data);
  view.SetAxisTitle(0, FlowAxisTitle(unit));
  view.SetAxisTitle(1, "P.O.E. (%)");
  view.SetPlotAreaBackground(false);
  // For reading values off the curves, and their log axis.
  view.SetFlowUnit(ReadoutUnit(unit));
  view.SetCurves(tables);
  view.OfferLogarithmicFlowAxis();
}

void DrawExceedanceDesignState(ChartView& view) {
  view.SetChartType(kChartTypeXY);
  view.SetAxisTitle(0, "X Axis");
  view.SetAxisTitle(1, "Y Axis");
  view.OfferLogarithmicFlowAxis();
}

void DrawMonthlyChart(ChartView& view, const MonthlyTable& table, FlowUnit unit) {
  DrawMonthlyCharts(view, {table}, unit);
}

void DrawMonthlyCharts(ChartView& view, const std::vector<MonthlyTable>& tables, FlowUnit unit) {
  view.SetColumnCount(static_cast<std::int16_t>(1 + 2 * tables.size()));
  view.SetChartType(kChartTypeCombination);
  view.SetRowCount(12);
  ChartData data;
  if (!tables.empty())
    data.rowLabels.assign(tables.front().labels.begin(), tables.front().labels.end());
  for (const MonthlyTable& table : tables) {
    data.columns.emplace_back(table.monthly.begin(), table.monthly.end());
    data.columns.emplace_back(table.annual.begin(), table.annual.end());
  }
  view.SetData(data);
  view.SetAxisTitle(1, FlowAxisTitle(unit));
  view.SetAxisTitle(0, "Month");
  view.SetPlotAreaBackground(false);
  view.SetFlowUnit(ReadoutUnit(unit));
}

}  // namespace drainedf
