// The report's charts as inline SVG, drawn from the tables that the window's
// charts draw and in the window's look: the exceedance curve with the
// design point (and the band), the monthly design flows as bars with the
// annual line (and the whiskers), and the return-period chart.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "report/html_document.h"
#include "report/svg_canvas.h"

namespace drainedf {

// The size of the charts on the page, in CSS pixels: they fit the width
// that A4 and Letter leave inside margins of 15 mm, and print at this size.
inline constexpr double kChartWidth = 680.0;
inline constexpr double kExceedanceChartHeight = 400.0;
inline constexpr double kMonthlyChartHeight = 340.0;
inline constexpr double kReturnPeriodChartHeight = 360.0;
// The tick marks of a value axis in full view, about: as the window's.
inline constexpr int kAxisTicks = 5;
// The curve is thinned in columns of this width: with coordinates written
// to 0.01 pixel, the drawn curve stays within half a pixel of the table's.
inline constexpr double kThinningColumn = 0.45;

// One curve per record that has an exceedance table, the first the main
// record's. One record keeps the design's colours; several take the
// records' colours and a legend that names their files.
std::string ExceedanceChartSvg(const std::vector<const RecordReport*>& records, FlowUnit unit);

// One bar set and one annual line per record that has a monthly table.
std::string MonthlyChartSvg(const std::vector<const RecordReport*>& records, FlowUnit unit);

// The return-period chart of one duration of a record.
std::string ReturnPeriodChartSvg(const ReturnPeriodTable& table, FlowUnit unit);

// The plot area of the exceedance chart of these records and the values at
// its edges: the ranges take in every curve, design point and band.
PlotFrame ExceedancePlotFrame(const std::vector<const RecordReport*>& records);

// The rows of a table at their places in a plot frame, all of them.
std::vector<PagePoint> CurveOnPage(const ExceedanceTable& table, const PlotFrame& frame);

}  // namespace drainedf
