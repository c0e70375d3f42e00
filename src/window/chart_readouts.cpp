#include "window/chart_readouts.h"

#include <QStatusBar>

#include "charts/chart_view.h"
#include "commands/workbench.h"
#include "window/frm_exceedance_probability.h"

namespace drainedf {

void ConnectChartReadouts(frmExceedanceProbability& window) {
  QStatusBar* bar = window.statusBar();
  for (ChartView* view : {window.chtPOE(), window.chtMonthlyFlow()}) {
    QObject::connect(view, &ChartView::ReadoutChanged, bar, [bar](const QString& text) {
      if (text.isEmpty()) {
        bar->clearMessage();
      } else {
        bar->showMessage(text);
      }
    });
  }
}

void ShowOutcomeOnCharts(frmExceedanceProbability& window, const CommandOutcome& outcome) {
  if (!outcome.Ran()) return;
  window.chtPOE()->SetDesignPoint(outcome.designPoint);
}

}  // namespace drainedf
