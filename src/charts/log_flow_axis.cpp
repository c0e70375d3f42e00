/*
 * Keeps the choice of a logarithmic flow axis in step with its menu action, and supplies a flow's
 * place on that axis, the axis itself and the note on days left out.
 */
#include "charts/log_flow_axis.h"

#include <QAction>
#include <QCategoryAxis>
#include <QSignalBlocker>
#include <QWidget>
#include <cmath>

#include "tables/chart_reading.h"

namespace drainedf {

void LogFlowAxis::Offer(QWidget& view, QAction* before, std::function<void(bool)> chosen) {
  if (action_) return;
  action_ = new QAction("Logarithmic Flow Axis", &view);
  action_->setObjectName("logarithmicFlowAxis");
  action_->setCheckable(true);
  // Set before the connection is made, so that offering the action does not call chosen.
  action_->setChecked(on_);
  view.insertAction(before, action_);
  QObject::connect(action_, &QAction::toggled, &view, std::move(chosen));
}

bool LogFlowAxis::Set(bool on) {
  if (action_) {
    // Without the blocker, a choice set from code would come back through chosen as if it were
    // made in the menu.
    const QSignalBlocker quiet(action_);
    action_->setChecked(on);
  }
  if (on == on_) return false;
  on_ = on;
  return true;
}

std::optional<double> LogFlowAxis::Place(double flow) {
  // A flow of 100 stands at 2 and one of 0.01 at -2.
  if (!std::isfinite(flow) || !(flow > 0.0)) return std::nullopt;
  return std::log10(flow);
}

QCategoryAxis* LogFlowAxis::NewAxis() {
  auto* logarithms = new QCategoryAxis();
  logarithms->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  logarithms->setTruncateLabels(false);
  return logarithms;
}

QString LogFlowAxis::Note(const std::vector<ExceedanceCurve>& curves) {
  QString text;
  for (const ExceedanceCurve& curve : curves) {
    const std::int32_t days = DaysWithoutFlowOnCurve(curve.table);
    if (days == 0) continue;
    const std::string line =
        (curves.size() > 1 ? curve.record.name + ": " : std::string()) + LogAxisNote(days);
    text += (text.isEmpty() ? "" : "\n") + QString::fromStdString(line);
  }
  return text;
}

}  // namespace drainedf
