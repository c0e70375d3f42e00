// What the chart view tests share: the design's fonts and colours, the
// records that a chart is handed, and a view on the screen under the mouse.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QMouseEvent>
#include <QTest>
#include <QWheelEvent>
#include <optional>

#include "charts/chart_view.h"
#include "tables/exceedance_table.h"
#include "tables/monthly_table.h"

namespace drainedf {

inline ChartAppearance Appearance() {
  ChartAppearance a;
  a.titleFont = QFont("MS Sans Serif", 10);
  a.labelFont = QFont("Georgia", 9);
  return a;
}

// A record's curve, by default the main record's without a design point.
inline ExceedanceCurve Curve(ExceedanceTable table, std::optional<DesignPoint> point = {},
                             ChartRecord record = {}) {
  return {std::move(record), std::move(table), point, {}};
}

inline MonthlyBars Bars(MonthlyTable table, ChartRecord record = {}) {
  return {std::move(record), std::move(table), {}};
}

// A chart view of 600 x 400 pixels on the screen, and the mouse on it.
class ShownView : public ::testing::Test {
 protected:
  void SetUp() override {
    view_.resize(600, 400);
    view_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view_));
  }
  void Settle() { QApplication::processEvents(); }
  QPoint At(double x, double y) { return view_.PositionOf(x, y).toPoint(); }

  void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons held) {
    QMouseEvent e(type, QPointF(p), view_.viewport()->mapToGlobal(QPointF(p)), button, held,
                  Qt::NoModifier);
    QApplication::sendEvent(view_.viewport(), &e);
    Settle();
  }
  void Move(QPoint p) { Mouse(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton); }
  void Drag(QPoint from, QPoint to, Qt::MouseButton button = Qt::LeftButton) {
    Mouse(QEvent::MouseButtonPress, from, button, button);
    Mouse(QEvent::MouseMove, (from + to) / 2, Qt::NoButton, button);
    Mouse(QEvent::MouseMove, to, Qt::NoButton, button);
    Mouse(QEvent::MouseButtonRelease, to, button, Qt::NoButton);
  }
  void DoubleClick(QPoint p) {
    Mouse(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
    Mouse(QEvent::MouseButtonDblClick, p, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton);
  }
  void Wheel(QPoint p, int notches) {
    QWheelEvent e(QPointF(p), view_.viewport()->mapToGlobal(QPointF(p)), QPoint(),
                  QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(view_.viewport(), &e);
    Settle();
  }

  ChartView view_{Appearance()};
};

}  // namespace drainedf
