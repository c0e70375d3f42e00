/*
 * Sets up value axes for a full or a zoomed view and turns a logarithmic axis into labelled
 * categories. WholeDecades works in base-10 logarithms, the same units that SetLogRange takes for
 * its bounds, while LogAxisTicks is given the flows themselves.
 */
#include "charts/chart_axes.h"

#include <QCategoryAxis>
#include <QValueAxis>

#include "tables/axis_ticks.h"

namespace drainedf {
namespace {

constexpr int kFullViewTicks = 5;    // a new axis's tick count
constexpr int kZoomedIntervals = 6;  // at most, on a zoomed axis
constexpr int kLogAxisLabels = 8;    // at most, on a logarithmic axis

}  // namespace

void SetNiceRange(QValueAxis* axis, std::pair<double, double> range) {
  // Undoes the dynamic ticks and the label format that SetZoomedRange may have left on the same
  // axis.
  axis->setTickType(QValueAxis::TicksFixed);
  axis->setLabelFormat(QString());
  axis->setTickCount(kFullViewTicks);
  axis->setRange(range.first, range.second);
  axis->applyNiceNumbers();
}

void SetZoomedRange(QValueAxis* axis, double min, double max) {
  const double step = NiceTickStep(max - min, kZoomedIntervals);
  axis->setRange(min, max);
  axis->setTickType(QValueAxis::TicksDynamic);
  axis->setTickAnchor(0.0);
  axis->setTickInterval(step);
  // Only %1 is replaced: with 2 decimals the format becomes "%.2f".
  axis->setLabelFormat(QString("%.%1f").arg(DecimalsOf(step)));
}

std::pair<double, double> WholeDecades(const Extent& logFlows) {
  double lo = logFlows.Empty() ? -2.0 : std::floor(logFlows.lo);
  double hi = logFlows.Empty() ? 0.0 : std::ceil(logFlows.hi);
  // Flows that all equal one power of ten would give an empty range: a logarithm of 0 widens to -1
  // and 1, or 0.1 to 10.
  if (lo == hi) {
    lo -= 1.0;
    hi += 1.0;
  }
  return {lo, hi};
}

void SetLogRange(QCategoryAxis* axis, double min, double max) {
  // The old labels go first, because a category axis refuses a label it already has.
  for (const QString& label : axis->categoriesLabels()) axis->remove(label);
  axis->setStartValue(min);
  for (double flow : LogAxisTicks(std::pow(10.0, min), std::pow(10.0, max), kLogAxisLabels))
    axis->append(QString::number(flow, 'f', DecimalsOf(flow)), std::log10(flow));
  axis->setRange(min, max);
}

}  // namespace drainedf
