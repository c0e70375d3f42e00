// The comparison table: one row per record (the main record first) with the
// figures of its boxes and its notes, in a dock under the window's client
// area.
#pragma once

#include <QColor>
#include <QDockWidget>
#include <vector>

#include "commands/comparison.h"

class QTableWidget;

namespace drainedf {

class ComparisonDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit ComparisonDock(QWidget* parent);

  // The rows and, for each, the colour of its record on the charts. The
  // file column names the file, with the whole path as its tooltip.
  void SetRows(const std::vector<RecordResult>& rows, const std::vector<QColor>& colours);

  QTableWidget* Table() const { return table_; }

 private:
  // Just tall enough for every row.
  void FitHeight();

  QTableWidget* table_ = nullptr;
};

}  // namespace drainedf
