// The window's return-period dock: built hidden beside the window, shown by
// "Return Periods", fed with the main record's events while it is shown.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "charts/chart_view.h"
#include "window/frm_exceedance_probability.h"
#include "window/record_charts.h"
#include "window/return_period_dock.h"

namespace drainedf {

void frmExceedanceProbability::BuildReturnPeriods() {
  returnPeriods_ = new ReturnPeriodDock(this);
  addDockWidget(Qt::RightDockWidgetArea, returnPeriods_);
  // Floating beside the window, so that the window keeps its size; the
  // user may dock it.
  returnPeriods_->setFloating(true);
  returnPeriods_->hide();
  charts_->AttachReturnPeriods(*returnPeriods_);
  connect(returnPeriods_, &QDockWidget::visibilityChanged, this, [this](bool shown) {
    if (!shown) return;
    FormEvents();
    AskLevelIntervals();
  });
}

void frmExceedanceProbability::ShowReturnPeriods() {
  const bool placed = returnPeriods_->isVisible();
  returnPeriods_->show();
  FormEvents();
  if (!placed) {
    // At its size for the records, beside the window and within the screen.
    returnPeriods_->resize(returnPeriods_->sizeHint().expandedTo(QSize(1100, 620)));
    QPoint at = frameGeometry().topRight() + QPoint(8, 0);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
      const QRect area = screen->availableGeometry();
      at.setX(std::max(area.left(), std::min(at.x(), area.right() - returnPeriods_->width())));
      at.setY(std::max(area.top(), std::min(at.y(), area.bottom() - returnPeriods_->height())));
    }
    returnPeriods_->move(at);
  }
  returnPeriods_->raise();
}

void frmExceedanceProbability::FormEvents() {
  if (!returnPeriods_->isVisible() || charts_->HasMainEvents()) return;
  std::optional<EventsResult> events = bench_.Events();
  if (events) charts_->SetMainEvents(std::move(events));
}

}  // namespace drainedf
