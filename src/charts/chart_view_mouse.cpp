// ChartView under the mouse: the readout, zoom by rectangle and wheel, pan
// with the middle button, and a double click for the full view.
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QRubberBand>
#include <QStringList>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "charts/chart_overlay.h"
#include "charts/chart_view.h"
#include "tables/chart_reading.h"

namespace drainedf {
namespace {

constexpr int kLeastDrag = 4;       // pixels: less is a click
constexpr double kWheelStep = 0.8;  // the span after one notch towards the data

}  // namespace

// Three outcomes: a point outside the plot area drops pointer_ and the readout; a point inside
// with nothing to read clears the callout and the text; otherwise the callout, rowsRead_ and the
// status text are all rebuilt for this point.
void ChartView::ShowReadoutAt(const QPoint& viewportPos) {
  const QPointF at = mapToScene(viewportPos);
  const QRectF area = PlotArea();
  if (!area.contains(at)) {
    pointer_.reset();
    HideReadout();
    return;
  }
  pointer_ = viewportPos;
  QStringList lines;
  std::vector<QPointF> marks;
  std::vector<QColor> colours;
  rowsRead_.clear();
  if (chartType_ == kChartTypeXY) {
    const double poe = ValueAt(viewportPos).y();
    for (std::size_t c = 0; c < curves_.size(); ++c) {
      // A curve with no row to read is skipped, so rowsRead_ may be shorter than curves_ and its
      // indexes need not be curve numbers.
      const auto row = NearestRowByPoe(curves_[c].rows, RowsOnAxis(curves_[c]), poe);
      if (!row) continue;
      rowsRead_.push_back(*row);
      const ExceedancePoint& point = curves_[c].rows[*row];
      std::string text = CurveReadoutText(point, flowUnit_);
      if (curves_.size() > 1 && c < recordNames_.size()) text = recordNames_[c] + ": " + text;
      lines << QString::fromStdString(text);
      // A flow that the axis cannot show still has its text line but no mark. Marks and colours
      // are pushed together, so equal indexes belong to the same point.
      if (const auto x = PlotX(point.flow)) {
        // PositionOf answers in viewport pixels while the overlay is given scene coordinates, as
        // with area and at, hence the inverted transform.
        marks.push_back(viewportTransform().inverted().map(PositionOf(*x, point.poe)));
        colours.push_back(RecordColour(c, appearance_.lineColor));
      }
    }
  } else if (!data_.columns.empty() && !data_.rowLabels.empty()) {
    // The month whose slot of the category axis holds the pointer, for each
    // record's bars (column pairs).
    const auto count = static_cast<std::ptrdiff_t>(data_.rowLabels.size());
    // With 12 labels on a plot 600 wide, a pointer 299 from the left edge gives floor(5.98) = 5,
    // the sixth month. The right edge counts as inside the area and would give 12, so the clamp
    // keeps the index at 11.
    const auto month = std::clamp<std::ptrdiff_t>(
        static_cast<std::ptrdiff_t>(std::floor((at.x() - area.left()) / area.width() * count)), 0,
        count - 1);
    const auto m = static_cast<std::size_t>(month);
    // Even columns hold the bars: columns 0, 2 and 4 belong to records 0, 1 and 2.
    for (std::size_t c = 0; c < data_.columns.size(); c += 2) {
      const auto& bars = data_.columns[c];
      const std::size_t record = c / 2;
      if (m < bars.size() && std::isfinite(bars[m]))
        lines << QString::fromStdString(BarReadoutText(
            data_.rowLabels[m], record < recordNames_.size() ? recordNames_[record] : std::string(),
            bars[m], flowUnit_));
    }
  }
  if (lines.isEmpty()) {
    overlay_->HideReadout();
  } else {
    overlay_->ShowReadout(marks, colours, area, at, lines.join('\n'), ChartFace());
  }
  const QString text = lines.join("; ");
  // The callout is redrawn on every call, but the signal goes out only when the text differs, so
  // moving within one month does not repeat it.
  if (text != readout_) {
    readout_ = text;
    emit ReadoutChanged(readout_);
  }
}

// Leaves pointer_ alone, so callers reset it first. A second call in a row emits nothing, as the
// text is already empty.
void ChartView::HideReadout() {
  overlay_->HideReadout();
  rowsRead_.clear();
  if (!readout_.isEmpty()) {
    readout_.clear();
    emit ReadoutChanged(readout_);
  }
}

QString ChartView::Readout() const { return readout_; }

// Viewport y grows downwards and the values may grow upwards, so the corners are sorted into min
// and max on each axis.
void ChartView::ZoomTo(const QRectF& viewportRect) {
  const QPointF a = ValueAt(viewportRect.topLeft());
  const QPointF b = ValueAt(viewportRect.bottomRight());
  Zoom view;
  view.x = {std::min(a.x(), b.x()), std::max(a.x(), b.x())};
  view.y = {std::min(a.y(), b.y()), std::max(a.y(), b.y())};
  SetView(view);
}

// The value under the pointer keeps its place. With a span of 0 to 10, the pointer at 4 and factor
// 0.8, the span becomes 0.8 to 8.8, and 4 still lies 40% along. A factor above 1 widens the view.
void ChartView::ZoomAt(const QPointF& viewportPos, double factor) {
  const QPointF c = ValueAt(viewportPos);
  Zoom view = ShownView();
  view.x = {c.x() + (view.x.min - c.x()) * factor, c.x() + (view.x.max - c.x()) * factor};
  view.y = {c.y() + (view.y.min - c.y()) * factor, c.y() + (view.y.max - c.y()) * factor};
  SetView(view);
}

void ChartView::PanBy(const QPointF& viewportDelta) {
  const QRectF area = PlotArea();
  // Guards the divisions below against a plot area without width or height.
  if (!area.isValid()) return;
  Zoom view = ShownView();
  // The view moves against the drag, so that the data follow the hand: 50 pixels to the right on a
  // plot 500 wide showing 0 to 10 gives -1 to 9. The y shift has the opposite sign because
  // viewport y grows downwards.
  const double dx = -viewportDelta.x() / area.width() * (view.x.max - view.x.min);
  const double dy = viewportDelta.y() / area.height() * (view.y.max - view.y.min);
  view.x = {view.x.min + dx, view.x.max + dx};
  view.y = {view.y.min + dy, view.y.max + dy};
  SetView(view);
}

void ChartView::mousePressEvent(QMouseEvent* e) {
  const bool onPlot = !lines_.empty() || bars_;
  if (onPlot && PlotArea().contains(mapToScene(e->pos()))) {
    if (e->button() == Qt::LeftButton) {
      drag_ = Drag::Zoom;
      dragFrom_ = e->pos();
      // Drops the rectangle of the previous drag; otherwise a click without movement would zoom to
      // it on release.
      rubberBand_->setGeometry(QRect(dragFrom_, QSize()));
      rubberBand_->show();
      e->accept();
      return;
    }
    if (e->button() == Qt::MiddleButton) {
      drag_ = Drag::Pan;
      dragFrom_ = e->pos();
      viewport()->setCursor(Qt::ClosedHandCursor);
      e->accept();
      return;
    }
  }
  // QChartView takes the item under the pointer as there; a press beyond the
  // scene finds none.
  if (!itemAt(e->pos())) {
    e->ignore();
    return;
  }
  QChartView::mousePressEvent(e);
}

void ChartView::mouseMoveEvent(QMouseEvent* e) {
  switch (drag_) {
    case Drag::Zoom: {
      // Normalized, because the pointer may go left of or above the point where the drag began.
      QRect band = QRect(dragFrom_, e->pos()).normalized();
      if (chartType_ == kChartTypeCombination) {
        // The value axis alone zooms: the band spans the plot's width.
        const QRect area = viewportTransform().mapRect(PlotArea()).toRect();
        band.setLeft(area.left());
        band.setRight(area.right());
      }
      rubberBand_->setGeometry(band);
      break;
    }
    case Drag::Pan:
      PanBy(e->pos() - dragFrom_);
      // PanBy shifts the view already moved, so each step must start from the last position, not
      // from the press.
      dragFrom_ = e->pos();
      break;
    case Drag::None: ShowReadoutAt(e->pos()); break;
  }
  QChartView::mouseMoveEvent(e);
}

// Only the button that began a drag ends it; any other release goes to the base class and the drag
// goes on.
void ChartView::mouseReleaseEvent(QMouseEvent* e) {
  if (drag_ == Drag::Zoom && e->button() == Qt::LeftButton) {
    drag_ = Drag::None;
    rubberBand_->hide();
    const QRect band = rubberBand_->geometry();
    // The monthly band spans the plot whatever the drag, so its width says nothing and the height
    // alone decides. On the XY chart both count: a band of 30 by 3 pixels is taken as a click.
    const bool wide = chartType_ == kChartTypeCombination || band.width() >= kLeastDrag;
    if (wide && band.height() >= kLeastDrag)
      ZoomTo(QRectF(QPointF(band.topLeft()), QPointF(band.bottomRight())));
    e->accept();
    return;
  }
  if (drag_ == Drag::Pan && e->button() == Qt::MiddleButton) {
    drag_ = Drag::None;
    viewport()->unsetCursor();
    e->accept();
    return;
  }
  QChartView::mouseReleaseEvent(e);
}

void ChartView::mouseDoubleClickEvent(QMouseEvent* e) {
  if (e->button() == Qt::LeftButton) {
    ResetZoom();
    e->accept();
    return;
  }
  QChartView::mouseDoubleClickEvent(e);
}

void ChartView::wheelEvent(QWheelEvent* e) {
  const bool onPlot = !lines_.empty() || bars_;
  const QPointF pos = e->position();
  // A purely horizontal scroll has no y delta and is left to the base class.
  if (!onPlot || !PlotArea().contains(mapToScene(pos.toPoint())) || e->angleDelta().y() == 0) {
    QChartView::wheelEvent(e);
    return;
  }
  // One notch is 120 units: forwards gives 0.8, two notches 0.64, one backwards 1.25, so a notch
  // each way multiplies to 1. Finer wheels give fractions of a notch.
  ZoomAt(pos, std::pow(kWheelStep, e->angleDelta().y() / 120.0));
  e->accept();
}

// The context menu takes the pointer: the readout goes before it opens, so
// that a chart copied from the menu shows no readout.
bool ChartView::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ContextMenu) {
    pointer_.reset();
    HideReadout();
  }
  // The scene knows no tooltip of its own and would hide the legend's.
  if (e->type() == QEvent::ToolTip && legendHovered_) {
    ShowLegendToolTip(*legendHovered_);
    return true;
  }
  return QChartView::viewportEvent(e);
}

void ChartView::leaveEvent(QEvent* e) {
  pointer_.reset();
  HideReadout();
  QChartView::leaveEvent(e);
}

}  // namespace drainedf
