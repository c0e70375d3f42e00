// The return-period chart: annual maxima and fitted lines against the
// Gumbel variate, labelled in years, drawn from the return-period table.
#include <cmath>

#include "report/report_charts.h"
#include "tables/value_extent.h"

namespace drainedf {
namespace {

constexpr SvgFont kTitleFont{kSansSerifFaces, 10.0, kChartTextRgb};
constexpr SvgFont kLabelFont{kGeorgiaFaces, 9.0, kChartTextRgb};
// The bottom margin holds two lines of text: with 9 pt labels (12 px) and a 10 pt title, DrawAxes
// puts the title's baseline about 38 px below the plot, which leaves 20 px of the 58.
constexpr double kLeft = 72.0, kRight = 20.0, kTop = 14.0, kBottom = 58.0;

}  // namespace

std::string ReturnPeriodChartSvg(const ReturnPeriodTable& table, FlowUnit unit) {
  Extent flows;
  TakeFlows(table, flows);
  std::vector<LegendEntry> legend = {{"Annual maxima", kMainRecordRgb, true}};
  for (std::size_t i = 0; i < table.fits.size(); ++i)
    legend.push_back({table.fits[i].name, ComparedRecordRgb(i)});
  // The legend is measured before the frame, since its rows push the plot down. Width and font
  // must equal those given to DrawLegend, or the rows would wrap differently from the space kept.
  const double legendHeight = LegendHeight(legend, kChartWidth - kLeft - kRight, kLabelFont);

  PlotFrame f;
  f.left = kLeft;
  f.top = kTop + legendHeight + 6.0;
  f.width = kChartWidth - kLeft - kRight;
  f.height = kReturnPeriodChartHeight - f.top - kBottom;
  // Only the two ends count here: the ticks come from the table, not from ValueTicks.
  f.x = {table.variateMin, table.variateMax, 1.0, 2};
  f.y = flows.Axis(kAxisTicks);

  std::vector<AxisTick> years;
  for (const ReturnPeriodTick& t : table.ticks) years.push_back({t.variate, t.label});
  SvgCanvas svg(kChartWidth, kReturnPeriodChartHeight, "Return periods: " + table.title);
  DrawAxes(svg, f, years, ValueTicks(f.y), "Return Period (years)",
           InUnit("Drain Flow (in/day)", unit), kTitleFont, kLabelFont);
  DrawLegend(svg, legend, f.left, kTop, f.width, kLabelFont);

  // The index picks the same colour as in the legend loop, so both must run over the fits in the
  // same order. A fit not named "GEV" takes the Gumbel levels and intervals.
  for (std::size_t i = 0; i < table.fits.size(); ++i) {
    const FittedLine& fit = table.fits[i];
    const bool gev = fit.name == "GEV";
    const Rgb colour = ComparedRecordRgb(i);
    std::vector<PagePoint> line;
    // A point without a finite flow is left out, and the line then joins its neighbours directly.
    for (const ReturnPeriodPoint& p : fit.line)
      if (std::isfinite(p.flow)) line.push_back({f.X(p.variate), f.Y(p.flow)});
    svg.Polyline(line, colour, 2.0);
    for (const ReturnLevelRow& row : table.levels) {
      const std::optional<double>& level = gev ? row.gev : row.gumbel;
      if (!level || !std::isfinite(*level)) continue;
      const double x = f.X(row.variate);
      if (const std::optional<Interval>& bounds = gev ? row.gevInterval : row.gumbelInterval) {
        const double lo = f.Y(bounds->lower), hi = f.Y(bounds->upper);
        svg.Line(x, lo, x, hi, colour, 1.25);
        svg.Line(x - 4.0, lo, x + 4.0, lo, colour, 1.25);
        svg.Line(x - 4.0, hi, x + 4.0, hi, colour, 1.25);
      }
      svg.Circle(x, f.Y(*level), 3.0, colour, colour);
    }
  }
  // Drawn last, so the maxima lie above the lines; unfilled, so a line beneath still shows
  // through.
  for (const RankedMaximum& m : table.maxima)
    if (std::isfinite(m.point.flow))
      svg.Circle(f.X(m.point.variate), f.Y(m.point.flow), 3.5, kMainRecordRgb, std::nullopt);
  return svg.Finish();
}

}  // namespace drainedf
