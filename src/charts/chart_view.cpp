#include "charts/chart_view.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLineSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>
#include <limits>

#include "charts/exceedance_table.h"
#include "charts/monthly_table.h"

namespace drainedf {

ChartView::ChartView(const ChartAppearance& appearance, QWidget* parent)
    : QChartView(parent), appearance_(appearance) {
  setRenderHint(QPainter::Antialiasing);
  BuildChart();
}

ChartView::~ChartView() = default;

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
  rowCount_ = static_cast<int>(data.columns.empty() ? data.rowLabels.size()
                                                    : data.columns.front().size());
  columnCount_ = static_cast<int>(data.columns.size()) + (data.rowLabels.empty() ? 0 : 1);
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

namespace {
// The range of the finite values, with 0 in it for bars.
std::pair<double, double> FiniteRange(const std::vector<const std::vector<float>*>& columns,
                                      bool withZero) {
  double lo = std::numeric_limits<double>::infinity();
  double hi = -lo;
  for (const auto* c : columns)
    for (float v : *c)
      if (std::isfinite(v)) {
        lo = std::min(lo, static_cast<double>(v));
        hi = std::max(hi, static_cast<double>(v));
      }
  if (withZero) {
    lo = std::min(lo, 0.0);
    hi = std::max(hi, 0.0);
  }
  if (!(lo <= hi)) return {0.0, 1.0};
  if (lo == hi) return {lo - 1.0, hi + 1.0};
  return {lo, hi};
}

void SetNiceRange(QValueAxis* axis, std::pair<double, double> range) {
  axis->setRange(range.first, range.second);
  axis->applyNiceNumbers();
}
}  // namespace

void ChartView::BuildChart() {
  auto* chart = new QChart();
  chart->legend()->hide();
  chart->setPlotAreaBackgroundVisible(plotAreaBackground_);
  lines_.clear();
  bars_ = nullptr;
  if (chartType_ == kChartTypeCombination) {
    horizontal_ = new QBarCategoryAxis();
    static_cast<QBarCategoryAxis*>(horizontal_)->setTruncateLabels(false);
  } else {
    horizontal_ = new QValueAxis();
  }
  vertical_ = new QValueAxis();
  chart->addAxis(horizontal_, Qt::AlignBottom);
  chart->addAxis(vertical_, Qt::AlignLeft);
  StyleAxis(horizontal_, axisTitles_[0]);
  StyleAxis(vertical_, axisTitles_[1]);
  builtType_ = chartType_;

  QChart* old = this->chart();
  setChart(chart);
  delete old;  // setChart does not take the old chart with it
}

void ChartView::LoadXY() {
  const std::size_t wanted = data_.columns.size() / 2;
  while (lines_.size() > wanted) {
    chart()->removeSeries(lines_.back());
    delete lines_.back();
    lines_.pop_back();
  }
  while (lines_.size() < wanted) {
    auto* line = new QLineSeries();
    chart()->addSeries(line);
    line->attachAxis(horizontal_);
    line->attachAxis(vertical_);
    lines_.push_back(line);
  }
  for (std::size_t s = 0; s < wanted; ++s) {
    const auto& xs = data_.columns[2 * s];
    const auto& ys = data_.columns[2 * s + 1];
    QList<QPointF> points;
    points.reserve(static_cast<qsizetype>(xs.size()));
    for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i) points.append(QPointF(xs[i], ys[i]));
    lines_[s]->replace(points);
    QPen pen(appearance_.lineColor);
    pen.setWidthF(LineWidthOf(static_cast<int>(2 * s) + 1));
    lines_[s]->setPen(pen);
  }
  if (wanted > 0) {
    SetNiceRange(static_cast<QValueAxis*>(horizontal_), FiniteRange({&data_.columns[0]}, false));
    SetNiceRange(vertical_, FiniteRange({&data_.columns[1]}, false));
  }
}

void ChartView::LoadCombination() {
  auto* categories = static_cast<QBarCategoryAxis*>(horizontal_);
  QStringList labels;
  for (const auto& l : data_.rowLabels) labels << QString::fromStdString(l);
  if (categories->categories() != labels) categories->setCategories(labels);

  std::vector<const std::vector<float>*> numbers;
  if (!data_.columns.empty()) {
    if (!bars_) {
      bars_ = new QBarSeries();
      auto* set = new QBarSet(QString());
      set->setColor(appearance_.barColor);
      set->setBorderColor(appearance_.barColor.darker(130));
      bars_->append(set);
      chart()->addSeries(bars_);
      bars_->attachAxis(categories);
      bars_->attachAxis(vertical_);
    }
    QBarSet* set = bars_->barSets().front();
    if (set->count() > 0) set->remove(0, set->count());
    QList<qreal> values;
    for (float v : data_.columns[0]) values << (std::isfinite(v) ? v : 0.0);
    set->append(values);
    numbers.push_back(&data_.columns[0]);
  }
  if (data_.columns.size() > 1) {
    if (lines_.empty()) {
      auto* line = new QLineSeries();
      chart()->addSeries(line);
      line->attachAxis(categories);
      line->attachAxis(vertical_);
      lines_.push_back(line);
    }
    QList<QPointF> points;
    const auto& a = data_.columns[1];
    for (std::size_t i = 0; i < a.size(); ++i)
      if (std::isfinite(a[i])) points.append(QPointF(static_cast<double>(i), a[i]));
    lines_.front()->replace(points);
    QPen pen(appearance_.lineColor);
    pen.setWidthF(LineWidthOf(2));
    lines_.front()->setPen(pen);
    numbers.push_back(&data_.columns[1]);
  }
  SetNiceRange(vertical_, FiniteRange(numbers, true));
}

namespace {
QString FlowAxisTitle(FlowUnit unit) {
  return QString::fromStdString(InUnit("Drain Flow (in/day)", unit));
}
}  // namespace

void DrawExceedanceChart(ChartView& view, const ExceedanceTable& table, FlowUnit unit) {
  view.SetColumnCount(2);
  view.SetChartType(kChartTypeXY);
  view.SetRowCount(table.rowCount);
  view.SetColumn(1);
  view.SetLineWidth(2.0f);
  ChartData data;
  data.columns.resize(2);
  data.columns[0].reserve(table.rows.size());
  data.columns[1].reserve(table.rows.size());
  for (const auto& row : table.rows) {
    data.columns[0].push_back(row.flow);
    data.columns[1].push_back(row.poe);
  }
  view.SetData(data);
  view.SetAxisTitle(0, FlowAxisTitle(unit));
  view.SetAxisTitle(1, "P.O.E. (%)");
  view.SetPlotAreaBackground(false);
}

void DrawExceedanceDesignState(ChartView& view) {
  view.SetChartType(kChartTypeXY);
  view.SetAxisTitle(0, "X Axis");
  view.SetAxisTitle(1, "Y Axis");
}

void DrawMonthlyChart(ChartView& view, const MonthlyTable& table, FlowUnit unit) {
  view.SetColumnCount(3);
  view.SetChartType(kChartTypeCombination);
  view.SetRowCount(12);
  ChartData data;
  data.rowLabels.assign(table.labels.begin(), table.labels.end());
  data.columns.emplace_back(table.monthly.begin(), table.monthly.end());
  data.columns.emplace_back(table.annual.begin(), table.annual.end());
  view.SetData(data);
  view.SetAxisTitle(1, FlowAxisTitle(unit));
  view.SetAxisTitle(0, "Month");
  view.SetPlotAreaBackground(false);
}

}  // namespace drainedf
