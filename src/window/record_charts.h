// What the two charts show, in one place: the main record and the compared
// records that share its analysis, each with its name, colour, tables and
// design point. Each change redraws a chart once, with every record; the
// exceedance chart's series are built while its panel is in front, and a
// change meanwhile waits until the panel comes forward.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "charts/chart_records.h"
#include "commands/intervals.h"
#include "commands/workbench.h"

namespace drainedf {

class ChartView;
class ReturnPeriodDock;

class RecordCharts {
 public:
  RecordCharts(ChartView& exceedance, ChartView& monthly);

  // After a command of the main record that ran on the file at path with
  // options: the tables and the design point that it gave; the intervals
  // of the command before go.
  void MainRan(const std::string& path, const AnalysisOptions& options,
               const CommandOutcome& outcome);
  // The main record's exceedance chart read afresh for its panel.
  void SetMainCurve(const ExceedanceTable& table);
  // The main record's monthly chart from the boxes as they stand, in the
  // unit of options.
  void SetMainMonthly(const MonthlyTable& table, const AnalysisOptions& options);
  // The intervals of the main record's last command, or none (while they
  // are computed, or without intervals).
  void SetMainIntervals(const std::optional<IntervalResult>& intervals);
  // Whether the main record's monthly chart has been drawn.
  bool HasMonthly() const { return main_.monthly.has_value(); }
  // The compared records, in the order of the comparison, whose colours
  // follow it. A record analysed with other options than the main record's
  // (a period or a unit just chosen) waits for its new analysis. intervals:
  // those of each record that has them so far.
  void SetCompared(const std::vector<CommandOutcome>& compared,
                   const std::vector<std::optional<IntervalResult>>& intervals = {});

  // The main record as the charts show it: result with the charts' tables
  // and design point.
  CommandOutcome MainShown(const RecordResult& result) const;
  // The return-period dock, drawn with the events of every record shown
  // once the main record's are set.
  void AttachReturnPeriods(ReturnPeriodDock& dock) { returnPeriods_ = &dock; }
  // The events of the main record's last command; nothing while they are
  // not wanted (a command of the main record drops them).
  void SetMainEvents(std::optional<EventsResult> events);
  bool HasMainEvents() const { return main_.events.has_value(); }
  const std::optional<EventsResult>& MainEvents() const { return main_.events; }

  // The exceedance panel in front or not. ShowExceedance draws the chart
  // as it stands now when it changed while its panel was behind.
  void SetExceedanceInFront(bool inFront) { exceedanceInFront_ = inFront; }
  void ShowExceedance();

 private:
  struct Record {
    ChartRecord look;
    std::optional<ExceedanceTable> exceedance;
    std::optional<MonthlyTable> monthly;
    std::optional<DesignPoint> designPoint;
    AnalysisOptions options;
    std::optional<EventsResult> events;
    std::optional<IntervalResult> intervals;
    std::optional<MonthlyTable> commandMonthly;  // as the command drew it
  };
  // The records on the charts: the main record and the compared ones that
  // share its options.
  std::vector<const Record*> Shown() const;
  void DrawExceedance();
  void DrawMonthly();
  void DrawReturnPeriods();

  ChartView& exceedance_;
  ChartView& monthly_;
  Record main_;
  std::vector<Record> compared_;
  bool exceedanceInFront_ = false;
  bool exceedanceStale_ = false;  // changed since it was drawn
  ReturnPeriodDock* returnPeriods_ = nullptr;
};

}  // namespace drainedf
