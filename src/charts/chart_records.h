// What the charts draw of each record: its name, colour and tables, and the
// design point of its last lookup.
#pragma once

#include <QColor>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "tables/design_point.h"
#include "tables/exceedance_table.h"
#include "tables/interval_marks.h"
#include "tables/monthly_table.h"
#include "tables/return_period_table.h"

namespace drainedf {

// A record among several on one chart.
struct ChartRecord {
  std::string name;  // in the legend and the readouts: the file's name
  QString toolTip;   // of its legend marker: the full path, as a tooltip shows it
  QColor colour;     // of its series while several records are shown
};

// The intervals drawn with a record's curve or bars, at their confidence
// in percent.
struct CurveBand {
  double confidence = 0.0;
  std::vector<BandPoint> points;
};
struct BarWhiskers {
  double confidence = 0.0;
  MonthlyWhiskers whiskers;
};

// A record's curve on the exceedance chart.
struct ExceedanceCurve {
  ChartRecord record;
  ExceedanceTable table;
  std::optional<DesignPoint> designPoint;  // none before its first lookup
  std::optional<CurveBand> band;           // none without intervals
};

// A record's bars (its monthly design flows) and line (its annual design
// flow) on the monthly chart.
struct MonthlyBars {
  ChartRecord record;
  MonthlyTable table;
  std::optional<BarWhiskers> whiskers;  // none without intervals
};

}  // namespace drainedf

namespace drainedf {

// A record's annual maxima and fitted lines on the return-period chart, of
// one duration.
struct ReturnPeriodSeries {
  ChartRecord record;
  ReturnPeriodTable table;
};

}  // namespace drainedf
