/*
 * Ties each view's readout to one status bar; the bar is also the connection's context, so its
 * destruction ends the connection.
 */
#include "window/chart_readouts.h"

#include <QStatusBar>

#include "charts/chart_view.h"

namespace drainedf {

void ConnectChartReadouts(QStatusBar& bar, std::initializer_list<ChartView*> views) {
  for (ChartView* view : views) {
    QObject::connect(view, &ChartView::ReadoutChanged, &bar, [&bar](const QString& text) {
      if (text.isEmpty()) {
        bar.clearMessage();
      } else {
        bar.showMessage(text);
      }
    });
  }
}

}  // namespace drainedf
