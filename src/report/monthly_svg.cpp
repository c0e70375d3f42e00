// The monthly design flow chart: a bar per month and record, and each
// record's annual design flow as a line across the months.
#include <cmath>

#include "report/report_charts.h"
#include "tables/chart_reading.h"
#include "tables/value_extent.h"

namespace drainedf {
namespace {

constexpr SvgFont kTitleFont{kBookmanFaces, 8.0, kChartTextRgb};
constexpr SvgFont kLabelFont{kSansSerifFaces, 8.0, kChartTextRgb};
constexpr double kLeft = 66.0, kRight = 20.0, kTop = 14.0, kBottom = 48.0;
// The bars of a month take this share of its width, as the window's do.
constexpr double kBarShare = 0.5;
constexpr Rgb kWhiskerRgb{51, 51, 51};
constexpr double kAnnualBandOpacity = 0.15;

}  // namespace

std::string MonthlyChartSvg(const std::vector<const RecordReport*>& records, FlowUnit unit) {
  // Records without a monthly table drop out here, so the later loops can dereference monthlyTable
  // unchecked. From here on index i counts the kept records and picks the same colour for legend,
  // bars and line.
  std::vector<const RecordReport*> sets;
  for (const RecordReport* r : records)
    if (r->monthlyTable) sets.push_back(r);
  const bool several = sets.size() > 1;

  // The bars stand on 0.
  Extent flows;
  flows.Take(0.0);
  for (const RecordReport* r : sets) {
    for (float v : r->monthlyTable->monthly) flows.Take(v);
    for (float v : r->monthlyTable->annual) flows.Take(v);
    if (r->whiskers) {
      for (const auto& w : r->whiskers->months) {
        if (!w) continue;
        flows.Take(w->lower);
        flows.Take(w->upper);
      }
      if (const auto& a = r->whiskers->annual) {
        flows.Take(a->lower);
        flows.Take(a->upper);
      }
    }
  }
  std::vector<LegendEntry> legend;
  // A lone record leaves the legend empty, because the condition is false from the start.
  for (std::size_t i = 0; several && i < sets.size(); ++i)
    legend.push_back({RecordName(sets[i]->path), RecordRgb(i)});
  const double legendHeight = LegendHeight(legend, kChartWidth - kLeft - kRight, kLabelFont);

  PlotFrame f;
  f.left = kLeft;
  // The chart's height is fixed, so a legend takes its room from the plot: one 20 pixels high
  // moves the top to 14 + 20 + 6 = 40 and leaves 340 - 40 - 48 = 252 for the plot, against 278
  // without a legend.
  f.top = kTop + (legendHeight > 0.0 ? legendHeight + 6.0 : 0.0);
  f.width = kChartWidth - kLeft - kRight;
  f.height = kMonthlyChartHeight - f.top - kBottom;
  // Category m (from 0) spans [m, m + 1]; its centre is m + 0.5.
  f.x = {0.0, 12.0, 1.0, 13};
  f.y = flows.Axis(kAxisTicks);

  SvgCanvas svg(kChartWidth, kMonthlyChartHeight,
                "Monthly design flows" + std::string(several ? " of each record" : "")
                    + " with the annual design flow");
  std::vector<AxisTick> months;
  months.reserve(12);
  const std::array<std::string, 12>& labels =
      sets.empty() ? MonthlyTable{}.labels : sets.front()->monthlyTable->labels;
  for (int m = 0; m < 12; ++m)
    months.push_back({m + 0.5, sets.empty() ? kMonthLabels[m] : labels[m]});
  DrawAxes(svg, f, months, ValueTicks(f.y), "Month", InUnit("Drain Flow (in/day)", unit),
           kTitleFont, kLabelFont, false);
  if (!legend.empty()) DrawLegend(svg, legend, f.left, kTop, f.width, kLabelFont);

  const double monthWidth = f.width / 12.0;
  // The plot is 680 - 66 - 20 = 594 wide, so a month gets 49.5 and its bars 24.75 together; three
  // records get 8.25 each. The lower limit of 1 avoids a division by zero when no record has a
  // table.
  const double barWidth =
      monthWidth * kBarShare / static_cast<double>(std::max<std::size_t>(sets.size(), 1));
  const double base = f.Y(0.0);
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const MonthlyTable& t = *sets[i]->monthlyTable;
    const Rgb bar = several ? RecordRgb(i) : kMonthlyBarRgb;
    for (int m = 0; m < 12; ++m) {
      const float v = t.monthly[m];
      if (!std::isfinite(v)) continue;  // no bar
      // The group starts a quarter of a month in (12.375 pixels), which centres it on the month's
      // tick at m + 0.5.
      const double x = f.X(m) + monthWidth * (1.0 - kBarShare) / 2.0 + barWidth * i;
      const double top = f.Y(v);
      // Taking the upper edge and the absolute height keeps the rectangle valid for a flow on
      // either side of 0.
      svg.Rect(x, std::min(top, base), barWidth, std::fabs(base - top), bar, Darker(bar, 130));
    }
  }
  // A pass of its own after all bars, with the whiskers in a third, so that no record's bars cover
  // another's line or whiskers.
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const RecordReport& r = *sets[i];
    const Rgb line = several ? RecordRgb(i) : kChartTextRgb;
    if (r.whiskers && r.whiskers->annual) {
      const FlowInterval& a = *r.whiskers->annual;
      // The band runs from the centre of the first month to that of the last, the same reach as
      // the line's end points.
      svg.Rect(f.X(0.5), f.Y(a.upper), f.X(11.5) - f.X(0.5), f.Y(a.lower) - f.Y(a.upper), line,
               std::nullopt, kAnnualBandOpacity);
    }
    // A month without a finite annual flow gives no point, so the line joins its neighbours
    // directly.
    std::vector<PagePoint> points;
    for (int m = 0; m < 12; ++m)
      if (std::isfinite(r.monthlyTable->annual[m]))
        points.push_back({f.X(m + 0.5), f.Y(r.monthlyTable->annual[m])});
    svg.Polyline(points, line, 2.0);
  }
  for (std::size_t i = 0; i < sets.size(); ++i) {
    const RecordReport& r = *sets[i];
    if (!r.whiskers) continue;
    for (int m = 0; m < 12; ++m) {
      const auto& w = r.whiskers->months[m];
      if (!w) continue;
      // The extra half bar width puts the whisker on the centre line of its own record's bar.
      const double x = f.X(m) + monthWidth * (1.0 - kBarShare) / 2.0 + barWidth * (i + 0.5);
      // Each half of a cap is 30% of the bar, at most 5 pixels: one record's 24.75 would give 7.4
      // and is cut to 5, three records' 8.25 give 2.475.
      const double cap = std::min(barWidth * 0.3, 5.0);
      const double lo = f.Y(w->lower), hi = f.Y(w->upper);
      svg.Line(x, lo, x, hi, kWhiskerRgb, 1.25);
      svg.Line(x - cap, lo, x + cap, lo, kWhiskerRgb, 1.25);
      svg.Line(x - cap, hi, x + cap, hi, kWhiskerRgb, 1.25);
    }
  }
  return svg.Finish();
}

}  // namespace drainedf
