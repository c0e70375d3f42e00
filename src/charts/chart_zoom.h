// The zoom of a chart: the full view as last drawn and the part of it shown
// while zoomed, and the mouse that zooms and pans it.
#pragma once

#include <QObject>
#include <QPoint>
#include <optional>

class QEvent;
class QMouseEvent;
class QRubberBand;
class QWheelEvent;
class QWidget;

namespace drainedf {

class ChartView;

// A span in plot units: flows (their logarithms on a log axis), POEs, or the
// values of the monthly chart.
struct Span {
  double min = 0.0;
  double max = 1.0;
};

struct PlotView {
  Span x;
  Span y;
};

class ChartZoom {
 public:
  bool IsZoomed() const { return zoomed_.has_value(); }
  const std::optional<PlotView>& Zoomed() const { return zoomed_; }
  PlotView Shown() const { return zoomed_ ? *zoomed_ : full_; }

  // The full view as the axes drew it.
  void SetFullX(const Span& x) { full_.x = x; }
  void SetFullY(const Span& y) { full_.y = y; }

  // Zooms to view (on the monthly chart, whose categories do not zoom, only
  // its y span counts). Nothing narrower than a millionth of the full view is
  // taken; a view that covers the full one is the full view. True when the
  // view shown changed.
  bool ZoomTo(PlotView view, bool xZooms);
  // The full view again; true when it was zoomed.
  bool Reset();

 private:
  std::optional<PlotView> zoomed_;
  PlotView full_;
};

// The mouse on a chart's plot: a rectangle dragged with the left button
// zooms into it (the monthly chart: its value axis only), the wheel zooms
// around the pointer, the middle button pans, a double click shows the full
// view. Watches the view's viewport until the view goes (Unwatch).
class ChartZoomer : public QObject {
  Q_OBJECT

 public:
  explicit ChartZoomer(ChartView& view);

  // Whether a zoom or pan is being dragged.
  bool Dragging() const { return drag_ != Drag::None; }
  // No more events of the viewport: the view is going.
  void Unwatch();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  bool Press(QMouseEvent* e);
  bool Move(QMouseEvent* e);
  bool Release(QMouseEvent* e);
  bool DoubleClick(QMouseEvent* e);
  bool Wheel(QWheelEvent* e);
  bool OnPlot(const QPoint& viewportPos) const;

  ChartView& view_;
  QWidget* viewport_;  // the view's, which it watches
  QRubberBand* band_ = nullptr;
  QPoint from_;
  enum class Drag { None, Zoom, Pan } drag_ = Drag::None;
};

}  // namespace drainedf
