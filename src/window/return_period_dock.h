// The "Return Periods" dock: the return-period chart of one duration for the
// main record and the compared records that share its analysis, a choice of
// the duration above it and the table of the return levels beside it.
#pragma once

#include <QDockWidget>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/events.h"
#include "charts/chart_records.h"
#include "commands/interval_result.h"

class QComboBox;
class QTableWidget;

namespace drainedf {

class ChartView;

// A record's events as the dock shows them: its name and colour, its events
// and the intervals of its fitted levels (none without intervals).
struct RecordEvents {
  ChartRecord record;
  EventsResult events;
  std::vector<LevelIntervals> levels;
};

class ReturnPeriodDock : public QDockWidget {
  Q_OBJECT

 public:
  explicit ReturnPeriodDock(QWidget* parent);

  // The records, the main record first, in the unit of their analysis. The
  // durations offered are the main record's; the one chosen stays while it
  // is offered.
  void SetRecords(std::vector<RecordEvents> records, FlowUnit unit);

  ChartView* Chart() const { return chart_; }
  QComboBox* DurationBox() const { return durations_; }
  // One row per return period: the period, then each record's empirical,
  // Gumbel and GEV levels as the results show them ("-" for none); with
  // intervals, each record's lower and upper bounds of the Gumbel and the
  // GEV level after them.
  QTableWidget* LevelTable() const { return levels_; }
  // The duration shown, in days; 0 before any record.
  int Days() const;
  // The level table as tab-separated lines, its headers first: what "Copy
  // Table" (its context menu, or Ctrl+C in it) puts on the clipboard.
  QString TableText() const;

 private:
  // The chart and the table of the duration chosen.
  void Draw();

  ChartView* chart_ = nullptr;
  QComboBox* durations_ = nullptr;
  QTableWidget* levels_ = nullptr;
  std::vector<RecordEvents> records_;
  FlowUnit unit_ = FlowUnit::Inches;
};

}  // namespace drainedf
