/*
 * Turns the mouse events of a chart's viewport into zooms and pans, and decides which zoomed view
 * is taken. A press on the plot starts a drag, the moves draw the band or pan, and the release
 * ends it; each step asks the view for the change and leaves ChartZoom alone. ChartZoom holds the
 * full spans and, while zoomed, the part shown. The full spans must be set before ZoomTo, which
 * measures every request against them.
 */
#include "charts/chart_zoom.h"

#include <QMouseEvent>
#include <QRubberBand>
#include <QWheelEvent>
#include <cmath>

#include "charts/chart_view.h"

namespace drainedf {
namespace {

constexpr int kLeastDrag = 4;       // pixels: less is a click
constexpr double kWheelStep = 0.8;  // the span after one notch towards the data

}  // namespace

// The span tests are written as "not greater than", so a reversed span or one that is not a number
// is refused too. With a full y span of 0 to 2, a height of 0.000002 or less is refused.
bool ChartZoom::ZoomTo(PlotView view, bool xZooms) {
  const double minX = (full_.x.max - full_.x.min) * 1e-6;
  const double minY = (full_.y.max - full_.y.min) * 1e-6;
  if (!(view.y.max - view.y.min > minY) || (xZooms && !(view.x.max - view.x.min > minX)))
    return false;
  const bool coversY = view.y.min <= full_.y.min && view.y.max >= full_.y.max;
  const bool coversX = !xZooms || (view.x.min <= full_.x.min && view.x.max >= full_.x.max);
  // Both axes must be covered for a reset: a view that covers the full span on one axis alone is
  // kept as given.
  if (coversX && coversY) return Reset();
  // The caller's x was not checked above, so it is replaced.
  if (!xZooms) view.x = full_.x;
  zoomed_ = view;
  return true;
}

bool ChartZoom::Reset() {
  if (!zoomed_) return false;
  zoomed_.reset();
  return true;
}

ChartZoomer::ChartZoomer(ChartView& view)
    : QObject(&view), view_(view), viewport_(view.viewport()) {
  // As a child of the viewport the band shares the coordinates of the mouse positions and is
  // deleted with the viewport.
  band_ = new QRubberBand(QRubberBand::Rectangle, viewport_);
  viewport_->installEventFilter(this);
}

void ChartZoomer::Unwatch() { viewport_->removeEventFilter(this); }

bool ChartZoomer::eventFilter(QObject* watched, QEvent* e) {
  if (watched == viewport_) {
    switch (e->type()) {
      case QEvent::MouseButtonPress: return Press(static_cast<QMouseEvent*>(e));
      case QEvent::MouseMove: return Move(static_cast<QMouseEvent*>(e));
      case QEvent::MouseButtonRelease: return Release(static_cast<QMouseEvent*>(e));
      case QEvent::MouseButtonDblClick: return DoubleClick(static_cast<QMouseEvent*>(e));
      case QEvent::Wheel: return Wheel(static_cast<QWheelEvent*>(e));
      default: break;
    }
  }
  return QObject::eventFilter(watched, e);
}

bool ChartZoomer::OnPlot(const QPoint& viewportPos) const {
  return view_.HasSeries() && view_.PlotArea().contains(view_.mapToScene(viewportPos));
}

bool ChartZoomer::Press(QMouseEvent* e) {
  if (!OnPlot(e->pos())) return false;
  // The readout would name what the drag is about to move away.
  if (e->button() == Qt::LeftButton || e->button() == Qt::MiddleButton) view_.HideReadout();
  if (e->button() == Qt::LeftButton) {
    drag_ = Drag::Zoom;
    from_ = e->pos();
    // The empty band replaces the last drag's rectangle, so a click without a move is too small to
    // zoom on release.
    band_->setGeometry(QRect(from_, QSize()));
    band_->show();
    e->accept();
    return true;
  }
  if (e->button() == Qt::MiddleButton) {
    drag_ = Drag::Pan;
    from_ = e->pos();
    viewport_->setCursor(Qt::ClosedHandCursor);
    e->accept();
    return true;
  }
  return false;
}

// The view goes on to handle the move: it shows the readout while nothing
// is dragged.
bool ChartZoomer::Move(QMouseEvent* e) {
  switch (drag_) {
    case Drag::Zoom: {
      QRect band = QRect(from_, e->pos()).normalized();
      if (view_.Type() == ChartType::Combination) {
        // The value axis alone zooms: the band spans the plot's width.
        const QRect area = view_.viewportTransform().mapRect(view_.PlotArea()).toRect();
        band.setLeft(area.left());
        band.setRight(area.right());
      }
      band_->setGeometry(band);
      break;
    }
    case Drag::Pan:
      view_.PanBy(e->pos() - from_);
      // PanBy gets the distance since the last move, so from_ has to follow: a pointer at 10 and
      // then 25 pixels pans by 10 and 15.
      from_ = e->pos();
      break;
    case Drag::None: break;
  }
  return false;
}

bool ChartZoomer::Release(QMouseEvent* e) {
  if (drag_ == Drag::Zoom && e->button() == Qt::LeftButton) {
    drag_ = Drag::None;
    band_->hide();
    const QRect band = band_->geometry();
    // On the combination chart the band spans the plot's width, so its height alone tells a drag
    // from a click.
    const bool wide = view_.Type() == ChartType::Combination || band.width() >= kLeastDrag;
    if (wide && band.height() >= kLeastDrag)
      view_.ZoomTo(QRectF(QPointF(band.topLeft()), QPointF(band.bottomRight())));
    e->accept();
    return true;
  }
  if (drag_ == Drag::Pan && e->button() == Qt::MiddleButton) {
    drag_ = Drag::None;
    viewport_->unsetCursor();
    e->accept();
    return true;
  }
  return false;
}

bool ChartZoomer::DoubleClick(QMouseEvent* e) {
  if (e->button() != Qt::LeftButton) return false;
  view_.ResetZoom();
  e->accept();
  return true;
}

bool ChartZoomer::Wheel(QWheelEvent* e) {
  const QPointF pos = e->position();
  if (!OnPlot(pos.toPoint()) || e->angleDelta().y() == 0) return false;
  // A notch is 120 units: 120 gives 0.8, 240 gives 0.64 and -120 gives 1.25, so a notch in and a
  // notch out cancel.
  view_.ZoomAt(pos, std::pow(kWheelStep, e->angleDelta().y() / 120.0));
  e->accept();
  return true;
}

}  // namespace drainedf
