// The charts in the window: the design point of each command and the
// readouts in the status bar.
#include <gtest/gtest.h>

#include <QAction>
#include <QCategoryAxis>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusBar>
#include <QTest>

#include "charts/chart_view.h"
#include "window/chart_export.h"
#include "window/window_fixture.h"

namespace drainedf {
namespace {

class ChartsInWindow : public WindowTest {
 protected:
  // The main record's design point on the exceedance chart.
  std::optional<DesignPoint> Design() {
    const std::vector<ExceedanceCurve>& curves = W().chtPOE()->Curves();
    return curves.empty() ? std::nullopt : curves.front().designPoint;
  }
};

TEST_F(ChartsInWindow, TheDesignPointFollowsEveryLookup) {
  Click("optGraph");
  EXPECT_EQ(Design(), std::nullopt);  // before any read
  EXPECT_FALSE(W().chtPOE()->DesignPointShown());

  ReadWithDialog(kSixDays);  // flow from POE at 10 %: 3 in/day
  EXPECT_EQ(Design(), (DesignPoint{3.0, 10.0}));
  Click("optGraph");
  EXPECT_TRUE(W().chtPOE()->DesignPointShown());
  EXPECT_EQ(W().chtPOE()->DesignPointLabel(), "Design point: flow 3 in/day, P.O.E. 10 %");

  // POE from flow, through "Update": the typed flow at its POE.
  Click("optPOE");
  Type("txtProb", "2");
  Click("cmdCalculate");
  EXPECT_EQ(TextOf("txtPOE"), " 33.3");
  EXPECT_EQ(Design(), (DesignPoint{2.0, 33.3}));

  // Flow from POE again, through "<<--".
  Click("OptValue");
  Type("txtPOE", "50");
  Click("cmdReCalc");
  EXPECT_EQ(Design(), (DesignPoint{0.5, 50.0}));

  // A refused probability leaves it; the panel's redraw keeps it.
  Type("txtPOE", "150");
  MsgBoxTestSeam::SetNextAnswer(1);
  Click("cmdReCalc");
  EXPECT_EQ(Design(), (DesignPoint{0.5, 50.0}));
  Click("optMonthly");
  Click("optGraph");
  EXPECT_EQ(Design(), (DesignPoint{0.5, 50.0}));
  EXPECT_TRUE(W().chtPOE()->DesignPointShown());
}

TEST_F(ChartsInWindow, ReadoutsShowInTheStatusBarOverTheNotes) {
  ReadWithDialog(kSixDays);
  Click("optGraph");
  auto* notes = Find<QLabel>("statusNotes");
  notes->setText("a note");
  ChartView* chart = W().chtPOE();
  const QPoint at = chart->PositionOf(2.0, 28.0).toPoint();
  QMouseEvent move(QEvent::MouseMove, QPointF(at), chart->viewport()->mapToGlobal(QPointF(at)),
                   Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(chart->viewport(), &move);
  // The chart's second row: position 2 of the six records, 3 in/day.
  EXPECT_EQ(W().statusBar()->currentMessage().toStdString(), "Flow 3 in/day, P.O.E. 30.76923 %");
  EXPECT_FALSE(notes->isVisible());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(chart, &leave);
  EXPECT_EQ(W().statusBar()->currentMessage().toStdString(), "");
  EXPECT_EQ(notes->text().toStdString(), "a note");
  EXPECT_TRUE(notes->isVisible());

  // The monthly chart names the record read.
  Click("optMonthlyPlot");
  ChartView* months = W().chtMonthlyFlow();
  months->ShowReadoutAt(months->PositionOf(6, 0.1).toPoint());
  EXPECT_EQ(W().statusBar()->currentMessage().toStdString(), "Jul, six_days.plt: 3 in/day");
}

// A copied or saved chart is the chart as it is shown: zoomed, on a log
// axis, with its design point and note (on white, where the window's
// background shows around the chart's face).
TEST_F(ChartsInWindow, ACopiedChartIsWhatIsShown) {
  ReadWithDialog(kSixDays);
  Click("optGraph");
  ChartView* chart = W().chtPOE();
  const QImage before = ChartImage(*chart, 1.0).convertToFormat(QImage::Format_RGB32);
  chart->ZoomTo(QRectF(chart->PositionOf(2.0, 40.0), chart->PositionOf(8.0, 10.0)));
  chart->SetLogarithmicFlowAxis(true);
  chart->ZoomTo(QRectF(chart->PositionOf(0.2, 60.0), chart->PositionOf(0.9, 20.0)));
  QApplication::processEvents();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  const QImage copied = ChartImage(*chart, 1.0).convertToFormat(QImage::Format_RGB32);
  const QImage shown = chart->grab().toImage().convertToFormat(QImage::Format_RGB32);
  EXPECT_NE(copied, before);
  ASSERT_EQ(copied.size(), shown.size());
  // Inside the chart's rounded face, every pixel.
  const QRect face = chart->rect().adjusted(20, 20, -20, -20);
  EXPECT_EQ(copied.copy(face), shown.copy(face));
}

TEST_F(ChartsInWindow, TheLogarithmicFlowAxisIsRememberedBetweenRuns) {
  auto choice = [this] { return W().chtPOE()->findChild<QAction*>("logarithmicFlowAxis"); };
  ASSERT_TRUE(choice());
  EXPECT_FALSE(choice()->isChecked());
  choice()->trigger();
  EXPECT_TRUE(W().chtPOE()->LogarithmicFlowAxis());

  Restart();
  EXPECT_TRUE(choice()->isChecked());
  EXPECT_TRUE(W().chtPOE()->LogarithmicFlowAxis());
  ReadWithDialog(kSixDays);
  Click("optGraph");
  EXPECT_TRUE(qobject_cast<QCategoryAxis*>(W().chtPOE()->chart()->axes(Qt::Horizontal)[0]));
  choice()->trigger();
  Restart();
  EXPECT_FALSE(W().chtPOE()->LogarithmicFlowAxis());
}

}  // namespace
}  // namespace drainedf
