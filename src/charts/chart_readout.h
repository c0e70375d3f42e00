// The readout under the pointer: on the exceedance chart the row of each
// curve whose P.O.E. lies nearest to the pointer's, on the monthly chart the
// month under it, on the return-period chart the fitted levels at the
// pointer's return period and the nearest annual maximum, for every record;
// marked on the chart and told in words.
#pragma once

#include <QColor>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <cstddef>
#include <optional>
#include <vector>

namespace drainedf {

class ChartOverlay;
class ChartView;

class ChartReadout {
 public:
  // Reads view at a place of its viewport and shows what it read on
  // overlay; outside the plot area there is nothing to read. True when the
  // text changed.
  bool ShowAt(const ChartView& view, ChartOverlay& overlay, const QPoint& viewportPos);
  // Hides it, keeping the pointer's place; true when the text changed.
  bool Hide(ChartOverlay& overlay);
  // The pointer left the plot: nothing to read again after a redraw.
  void Forget() { pointer_.reset(); }

  // The pointer's last place over the plot.
  const std::optional<QPoint>& Pointer() const { return pointer_; }
  // The rows read, one per curve, while a readout is shown on an XY chart.
  const std::vector<std::size_t>& RowsRead() const { return rowsRead_; }
  // The text of the readout shown, empty when none: the records' readings
  // separated by "; ".
  const QString& Text() const { return text_; }

 private:
  bool SetText(const QString& text);
  // The return-period chart's readings at a place of the viewport: a line
  // per record, and the points read with their colours.
  static void ReadReturnPeriods(const ChartView& view, const QPoint& viewportPos,
                                QStringList& lines, std::vector<QPointF>& marks,
                                std::vector<QColor>& colours);

  std::optional<QPoint> pointer_;
  std::vector<std::size_t> rowsRead_;
  QString text_;
};

}  // namespace drainedf
