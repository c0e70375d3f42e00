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
  Rebuild();
}

ChartView::~ChartView() = default;

void ChartView::SetColumnCount(std::int16_t columns) { columnCount_ = columns; }

void ChartView::SetChartType(int code) {
  chartType_ = code;
  Rebuild();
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
  Rebuild();
}

void ChartView::SetAxisTitle(int axis, const QString& title) {
  if (axis < 0 || axis > 1) return;
  axisTitles_[axis] = title;
  const auto axes = chart()->axes(axis == 0 ? Qt::Horizontal : Qt::Vertical);
  for (QAbstractAxis* a : axes) a->setTitleText(title);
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
}  // namespace

void ChartView::Rebuild() {
  auto* chart = new QChart();
  chart->legend()->hide();
  chart->setPlotAreaBackgroundVisible(plotAreaBackground_);

  if (chartType_ == kChartTypeCombination) {
    auto* categories = new QBarCategoryAxis();
    QStringList labels;
    for (const auto& l : data_.rowLabels) labels << QString::fromStdString(l);
    categories->append(labels);
    categories->setTruncateLabels(false);
    auto* values = new QValueAxis();
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(values, Qt::AlignLeft);

    std::vector<const std::vector<float>*> numbers;
    if (!data_.columns.empty()) {
      auto* bars = new QBarSeries();
      auto* set = new QBarSet(QString());
      for (float v : data_.columns[0]) *set << (std::isfinite(v) ? v : 0.0);
      set->setColor(appearance_.barColor);
      set->setBorderColor(appearance_.barColor.darker(130));
      bars->append(set);
      chart->addSeries(bars);
      bars->attachAxis(categories);
      bars->attachAxis(values);
      numbers.push_back(&data_.columns[0]);
    }
    if (data_.columns.size() > 1) {
      auto* line = new QLineSeries();
      QList<QPointF> points;
      const auto& a = data_.columns[1];
      for (std::size_t i = 0; i < a.size(); ++i)
        if (std::isfinite(a[i])) points.append(QPointF(static_cast<double>(i), a[i]));
      line->replace(points);
      chart->addSeries(line);
      QPen pen(appearance_.lineColor);
      pen.setWidthF(LineWidthOf(2));
      line->setPen(pen);
      line->attachAxis(categories);
      line->attachAxis(values);
      numbers.push_back(&data_.columns[1]);
    }
    const auto [lo, hi] = FiniteRange(numbers, true);
    values->setRange(lo, hi);
    values->applyNiceNumbers();
    StyleAxis(categories, axisTitles_[0]);
    StyleAxis(values, axisTitles_[1]);
  } else {
    auto* x = new QValueAxis();
    auto* y = new QValueAxis();
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (std::size_t c = 0; c + 1 < data_.columns.size(); c += 2) {
      auto* line = new QLineSeries();
      const auto& xs = data_.columns[c];
      const auto& ys = data_.columns[c + 1];
      QList<QPointF> points;
      points.reserve(static_cast<qsizetype>(xs.size()));
      for (std::size_t i = 0; i < xs.size() && i < ys.size(); ++i)
        points.append(QPointF(xs[i], ys[i]));
      line->replace(points);
      chart->addSeries(line);
      QPen pen(appearance_.lineColor);
      pen.setWidthF(LineWidthOf(static_cast<int>(c) + 1));
      line->setPen(pen);
      line->attachAxis(x);
      line->attachAxis(y);
    }
    if (data_.columns.size() >= 2) {
      const auto [xlo, xhi] = FiniteRange({&data_.columns[0]}, false);
      const auto [ylo, yhi] = FiniteRange({&data_.columns[1]}, false);
      x->setRange(xlo, xhi);
      y->setRange(ylo, yhi);
      x->applyNiceNumbers();
      y->applyNiceNumbers();
    }
    StyleAxis(x, axisTitles_[0]);
    StyleAxis(y, axisTitles_[1]);
  }

  QChart* old = this->chart();
  setChart(chart);
  delete old;  // setChart does not take the old chart with it
}

void DrawExceedanceChart(ChartView& view, const ExceedanceTable& table) {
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
  view.SetAxisTitle(0, "Drain Flow (in/day)");
  view.SetAxisTitle(1, "P.O.E. (%)");
  view.SetPlotAreaBackground(false);
}

void DrawExceedanceDesignState(ChartView& view) {
  view.SetChartType(kChartTypeXY);
  view.SetAxisTitle(0, "X Axis");
  view.SetAxisTitle(1, "Y Axis");
}

void DrawMonthlyChart(ChartView& view, const MonthlyTable& table) {
  view.SetColumnCount(3);
  view.SetChartType(kChartTypeCombination);
  view.SetRowCount(12);
  ChartData data;
  data.rowLabels.assign(table.labels.begin(), table.labels.end());
  data.columns.emplace_back(table.monthly.begin(), table.monthly.end());
  data.columns.emplace_back(table.annual.begin(), table.annual.end());
  view.SetData(data);
  view.SetAxisTitle(1, "Drain Flow (in/day)");
  view.SetAxisTitle(0, "Month");
  view.SetPlotAreaBackground(false);
}

}  // namespace drainedf
