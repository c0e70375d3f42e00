#include "charts/chart_readout.h"

#include <QLineF>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "charts/chart_overlay.h"
#include "charts/chart_view.h"
#include "tables/chart_reading.h"
#include "tables/interval_marks.h"

namespace drainedf {

bool ChartReadout::ShowAt(const ChartView& view, ChartOverlay& overlay, const QPoint& viewportPos) {
  const QPointF at = view.mapToScene(viewportPos);
  const QRectF area = view.PlotArea();
  if (!area.contains(at)) {
    pointer_.reset();
    return Hide(overlay);
  }
  pointer_ = viewportPos;
  // Each reading on a line of the callout (its interval on a line of its
  // own) and in the words of the status bar.
  QStringList lines;
  QStringList said;
  auto add = [&](const std::string& text, const std::string& interval) {
    const QString t = QString::fromStdString(text);
    const QString i = QString::fromStdString(interval);
    lines << (i.isEmpty() ? t : t + '\n' + i);
    said << (i.isEmpty() ? t : t + " (" + i + ")");
  };
  std::vector<QPointF> marks;
  std::vector<QColor> colours;
  // The status bar names the record nearest to the pointer alone: one line
  // of several records' readings would not fit it. The callout names all.
  std::optional<qsizetype> nearest;
  double nearestDistance = 0.0;
  auto near = [&](double distance) {
    if (nearest && !(distance < nearestDistance)) return;
    nearest = said.size() - 1;
    nearestDistance = distance;
  };
  rowsRead_.clear();
  const std::string& unit = view.ReadoutUnit();
  if (view.Type() == ChartType::XY) {
    const std::vector<ExceedanceCurve>& curves = view.Curves();
    const double poe = view.ValueAt(viewportPos).y();
    for (std::size_t c = 0; c < curves.size(); ++c) {
      const ExceedanceTable& table = curves[c].table;
      const auto row = NearestRowByPoe(table.rows, view.RowsOnAxis(table), poe);
      if (!row) continue;
      const ExceedancePoint& point = table.rows[*row];
      // Only a point in view is named: a zoom may leave it beyond the plot.
      const auto x = view.PlotX(point.flow);
      const QPointF mark =
          x ? view.viewportTransform().inverted().map(view.PositionOf(*x, point.poe)) : QPointF();
      if (x && !area.adjusted(-1, -1, 1, 1).contains(mark)) continue;
      rowsRead_.push_back(*row);
      std::string text = CurveReadoutText(point, unit);
      if (curves.size() > 1) text.insert(0, curves[c].record.name + ": ");
      std::string interval;
      if (const std::optional<CurveBand>& band = curves[c].band)
        if (const auto b = BandPointAt(band->points, point.poe))
          interval = BandReadoutText(band->confidence, band->points[*b], unit);
      add(text, interval);
      if (x) {
        marks.push_back(mark);
        colours.push_back(view.LineColour(c));
        near(QLineF(mark, at).length());
      }
    }
  } else if (view.Type() == ChartType::ReturnPeriod) {
    ReadReturnPeriods(view, viewportPos, lines, marks, colours);
    said = lines;
  } else if (!view.Bars().empty()) {
    // The month whose slot of the category axis holds the pointer, for each
    // record's bars.
    const MonthlyTable& first = view.Bars().front().table;
    const auto count = static_cast<std::ptrdiff_t>(first.labels.size());
    const auto month = std::clamp<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(std::floor((at.x() - area.left()) / area.width() * count)), 0,
        count - 1);
    const auto m = static_cast<std::size_t>(month);
    for (const MonthlyBars& record : view.Bars()) {
      const float value = record.table.monthly[m];
      if (!std::isfinite(value)) continue;
      std::string interval;
      if (record.whiskers)
        if (const auto& i = record.whiskers->whiskers.months[m])
          interval = IntervalReadoutText(record.whiskers->confidence, *i, unit);
      add(BarReadoutText(first.labels[m], record.record.name, value, unit), interval);
      near(std::abs(static_cast<double>(value) - view.ValueAt(viewportPos).y()));
    }
  }
  if (lines.isEmpty()) {
    overlay.HideReadout();
  } else {
    overlay.ShowReadout(marks, colours, area, at, lines.join('\n'));
  }
  if (nearest && said.size() > 1) said = QStringList{said[*nearest]};
  return SetText(said.join("; "));
}

bool ChartReadout::Hide(ChartOverlay& overlay) {
  overlay.HideReadout();
  rowsRead_.clear();
  return SetText(QString());
}

bool ChartReadout::SetText(const QString& text) {
  if (text == text_) return false;
  text_ = text;
  return true;
}

}  // namespace drainedf
