// The return-period chart: annual maxima and fitted lines against the
// Gumbel variate, labelled in years.
#include <cmath>

#include "analysis/lmoments.h"
#include "report/report_charts.h"
#include "tables/value_extent.h"

namespace drainedf {
namespace {

constexpr SvgFont kTitleFont{kSansSerifFaces, 10.0, kChartTextRgb};
constexpr SvgFont kLabelFont{kGeorgiaFaces, 9.0, kChartTextRgb};
constexpr double kLeft = 72.0, kRight = 20.0, kTop = 14.0, kBottom = 58.0;
// The return periods labelled, in years; the axis reaches at least 100.
constexpr double kLabelledYears[] = {1.25, 2, 5, 10, 25, 50, 100, 200, 500, 1000};

}  // namespace

double GumbelVariateOfYears(double years) { return GumbelVariate(1.0 / years); }

std::string ReturnPeriodChartSvg(const ReturnPeriodChart& chart, FlowUnit unit) {
  Extent variates, flows;
  variates.Take(GumbelVariateOfYears(1.25));
  variates.Take(GumbelVariateOfYears(100.0));
  auto take = [&](double years, double flow) {
    if (!(years > 1.0)) return;
    variates.Take(GumbelVariateOfYears(years));
    flows.Take(flow);
  };
  for (const ReturnPeriodPoint& p : chart.maxima) take(p.years, p.flow);
  for (const ReturnPeriodFit& fit : chart.fits) {
    for (const ReturnPeriodPoint& p : fit.line) take(p.years, p.flow);
    for (const ReturnLevelMark& l : fit.levels) {
      take(l.years, l.flow);
      if (l.interval) {
        flows.Take(l.interval->lower);
        flows.Take(l.interval->upper);
      }
    }
  }
  std::vector<LegendEntry> legend = {{"Annual maxima", kMainRecordRgb, true}};
  for (std::size_t i = 0; i < chart.fits.size(); ++i)
    legend.push_back({chart.fits[i].name, ComparedRecordRgb(i)});
  const double legendHeight = LegendHeight(legend, kChartWidth - kLeft - kRight, kLabelFont);

  PlotFrame f;
  f.left = kLeft;
  f.top = kTop + legendHeight + 6.0;
  f.width = kChartWidth - kLeft - kRight;
  f.height = kReturnPeriodChartHeight - f.top - kBottom;
  const double margin = (variates.hi - variates.lo) * 0.03;
  f.x = {variates.lo - margin, variates.hi + margin, 1.0, 2};
  f.y = flows.Axis(kAxisTicks);

  std::vector<AxisTick> years;
  for (double t : kLabelledYears) {
    const double v = GumbelVariateOfYears(t);
    if (v >= f.x.min && v <= f.x.max) years.push_back({v, SvgNumber(t)});
  }
  SvgCanvas svg(kChartWidth, kReturnPeriodChartHeight, "Return periods: " + chart.title);
  DrawAxes(svg, f, years, ValueTicks(f.y), "Return Period (years)",
           InUnit("Drain Flow (in/day)", unit), kTitleFont, kLabelFont);
  DrawLegend(svg, legend, f.left, kTop, f.width, kLabelFont);

  for (std::size_t i = 0; i < chart.fits.size(); ++i) {
    const ReturnPeriodFit& fit = chart.fits[i];
    const Rgb colour = ComparedRecordRgb(i);
    std::vector<PagePoint> line;
    for (const ReturnPeriodPoint& p : fit.line)
      if (p.years > 1.0 && std::isfinite(p.flow))
        line.push_back({f.X(GumbelVariateOfYears(p.years)), f.Y(p.flow)});
    svg.Polyline(line, colour, 2.0);
    for (const ReturnLevelMark& l : fit.levels) {
      if (!(l.years > 1.0) || !std::isfinite(l.flow)) continue;
      const double x = f.X(GumbelVariateOfYears(l.years));
      if (l.interval) {
        const double lo = f.Y(l.interval->lower), hi = f.Y(l.interval->upper);
        svg.Line(x, lo, x, hi, colour, 1.25);
        svg.Line(x - 4.0, lo, x + 4.0, lo, colour, 1.25);
        svg.Line(x - 4.0, hi, x + 4.0, hi, colour, 1.25);
      }
      svg.Circle(x, f.Y(l.flow), 3.0, colour, colour);
    }
  }
  for (const ReturnPeriodPoint& p : chart.maxima)
    if (p.years > 1.0 && std::isfinite(p.flow))
      svg.Circle(f.X(GumbelVariateOfYears(p.years)), f.Y(p.flow), 3.5, kMainRecordRgb,
                 std::nullopt);
  return svg.Finish();
}

}  // namespace drainedf
