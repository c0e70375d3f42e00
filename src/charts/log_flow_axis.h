// The logarithmic flow axis of the exceedance chart: the choice in the
// chart's context menu, where a flow stands on such an axis, and the note
// that counts the days it cannot show.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <vector>

#include "charts/chart_records.h"

class QAction;
class QCategoryAxis;
class QWidget;

namespace drainedf {

class LogFlowAxis {
 public:
  // "Logarithmic Flow Axis" in view's context menu, before `before`;
  // choosing it calls chosen with the new choice. Offered once.
  void Offer(QWidget& view, QAction* before, std::function<void(bool)> chosen);

  bool On() const { return on_; }
  // The choice, and the menu's check to match; true when it changed.
  bool Set(bool on);

  // Where a flow stands on a logarithmic axis: at its logarithm; nowhere
  // for a flow of 0 or less.
  static std::optional<double> Place(double flow);
  // A new axis that labels round flows at their logarithms.
  static QCategoryAxis* NewAxis();
  // "N days without flow are not shown on a logarithmic axis" for each curve
  // that leaves days out, named by its record among several; a line each.
  static QString Note(const std::vector<ExceedanceCurve>& curves);

 private:
  QAction* action_ = nullptr;
  bool on_ = false;
};

}  // namespace drainedf
