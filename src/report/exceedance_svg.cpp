// The exceedance chart: flows on the X axis, their POE on the Y axis, as the
// window draws them.
#include <cmath>

#include "report/report_charts.h"
#include "tables/chart_reading.h"
#include "tables/value_extent.h"

namespace drainedf {
namespace {

constexpr SvgFont kTitleFont{kSansSerifFaces, 10.0, kChartTextRgb};
constexpr SvgFont kLabelFont{kGeorgiaFaces, 9.0, kChartTextRgb};
constexpr double kLeft = 72.0, kRight = 20.0, kTop = 14.0, kBottom = 58.0;
constexpr double kDiamond = 6.0;
constexpr double kRecordDiamond = 4.5;
constexpr double kBandOpacity = 0.2;

// Keeps the order given and leaves out records without an exceedance table. Everything below
// numbers the records within this shorter list, so when the second of three has no curve, the
// third gets index 1 and its colour. The pointers still belong to the caller.
std::vector<const RecordReport*> WithCurves(const std::vector<const RecordReport*>& records) {
  std::vector<const RecordReport*> with;
  for (const RecordReport* r : records)
    if (r->exceedance) with.push_back(r);
  return with;
}

// Empty for fewer than two curves, which also makes the frame reserve no room. RecordRgb(i) must
// use the same index as the drawing loop, or names and colours would part.
std::vector<LegendEntry> Legend(const std::vector<const RecordReport*>& curves) {
  std::vector<LegendEntry> entries;
  if (curves.size() < 2) return entries;
  for (std::size_t i = 0; i < curves.size(); ++i)
    entries.push_back({RecordName(curves[i]->path), RecordRgb(i)});
  return entries;
}

bool Finite(const DesignPoint& p) { return std::isfinite(p.flow) && std::isfinite(p.poe); }

}  // namespace

// Fits both axes to the curves, the bands and those design points that get drawn, so that none
// falls outside the plot.
PlotFrame ExceedancePlotFrame(const std::vector<const RecordReport*>& records) {
  const auto curves = WithCurves(records);
  Extent flows, poes;
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const RecordReport& r = *curves[i];
    for (const ExceedancePoint& p : r.exceedance->rows) {
      flows.Take(p.flow);
      poes.Take(p.poe);
    }
    for (const BandPoint& b : r.band) {
      flows.Take(b.lower);
      flows.Take(b.upper);
      poes.Take(b.poe);
    }
    // The main record's design point, and every record's among several.
    if (r.designPoint && Finite(*r.designPoint) && (i == 0 || curves.size() > 1)) {
      flows.Take(r.designPoint->flow);
      poes.Take(r.designPoint->poe);
    }
  }
  // Measured with the width and font that DrawLegend is given later. A legend 12 high moves the
  // top from 14 to 14 + 12 + 6 = 32 and takes the same 18 from the height, so the X axis stays
  // where it is.
  const double legend = LegendHeight(Legend(curves), kChartWidth - kLeft - kRight, kLabelFont);
  const double top = kTop + (legend > 0.0 ? legend + 6.0 : 0.0);
  PlotFrame f;
  f.left = kLeft;
  f.top = top;
  f.width = kChartWidth - kLeft - kRight;
  f.height = kExceedanceChartHeight - top - kBottom;
  f.x = flows.Axis(kAxisTicks);
  f.y = poes.Axis(kAxisTicks);
  return f;
}

// Rows with a flow or POE that is not finite are dropped, so the result can be shorter than the
// table and its neighbours are joined directly.
std::vector<PagePoint> CurveOnPage(const ExceedanceTable& table, const PlotFrame& frame) {
  std::vector<PagePoint> points;
  points.reserve(table.rows.size());
  for (const ExceedancePoint& p : table.rows)
    if (std::isfinite(p.flow) && std::isfinite(p.poe))
      points.push_back({frame.X(p.flow), frame.Y(p.poe)});
  return points;
}

// SVG paints in document order: each band goes under its own curve, and the design points come
// after all the curves so that none is hidden.
std::string ExceedanceChartSvg(const std::vector<const RecordReport*>& records, FlowUnit unit) {
  const auto curves = WithCurves(records);
  const PlotFrame f = ExceedancePlotFrame(records);
  const bool several = curves.size() > 1;
  SvgCanvas svg(
      kChartWidth, kExceedanceChartHeight,
      "Exceedance curve" + std::string(several ? "s" : "") + ": drain flow against P.O.E.");
  DrawAxes(svg, f, ValueTicks(f.x), ValueTicks(f.y), InUnit("Drain Flow (in/day)", unit),
           "P.O.E. (%)", kTitleFont, kLabelFont);
  const std::vector<LegendEntry> legend = Legend(curves);
  if (!legend.empty()) DrawLegend(svg, legend, f.left, kTop, f.width, kLabelFont);

  const std::string flowUnit = std::string(UnitName(unit)) + "/day";
  for (std::size_t i = 0; i < curves.size(); ++i) {
    const RecordReport& r = *curves[i];
    const Rgb colour = several ? RecordRgb(i) : kChartTextRgb;
    if (!r.band.empty()) {
      std::vector<PagePoint> area;
      // Out along the upper limits and back along the lower ones, which closes the outline without
      // crossing itself. With three points the second loop visits 2, 1, 0; testing before the
      // decrement keeps the unsigned index from wrapping.
      for (const BandPoint& b : r.band) area.push_back({f.X(b.upper), f.Y(b.poe)});
      for (std::size_t k = r.band.size(); k-- > 0;)
        area.push_back({f.X(r.band[k].lower), f.Y(r.band[k].poe)});
      svg.Polygon(area, colour, kBandOpacity);
    }
    const std::vector<PagePoint> all = CurveOnPage(*r.exceedance, f);
    std::vector<PagePoint> drawn;
    // ThinPolyline yields indices into the points, not points.
    for (std::size_t k : ThinPolyline(all, kThinningColumn)) drawn.push_back(all[k]);
    svg.Polyline(drawn, colour, 2.0);
  }
  // The design points above the curves: the compared records' smaller
  // diamonds, then the main record's with its guides and label.
  for (std::size_t i = 1; several && i < curves.size(); ++i) {
    const auto& p = curves[i]->designPoint;
    if (p && Finite(*p)) svg.Diamond(f.X(p->flow), f.Y(p->poe), kRecordDiamond, RecordRgb(i));
  }
  // The main record here is the first one with a curve, which need not be the first one given.
  if (!curves.empty() && curves.front()->designPoint && Finite(*curves.front()->designPoint)) {
    const DesignPoint& p = *curves.front()->designPoint;
    const double px = f.X(p.flow), py = f.Y(p.poe);
    // The guides run from the Y axis to the point and down to the X axis; the diamond follows so
    // that it covers their corner.
    svg.Line(f.left, py, px, py, kDesignPointRgb, 1.0, true);
    svg.Line(px, py, px, f.Bottom(), kDesignPointRgb, 1.0, true);
    svg.Diamond(px, py, kDiamond, kDesignPointRgb);
    const std::string label = DesignPointText(p, flowUnit);
    constexpr SvgFont labelFont{kGeorgiaFaces, 9.0, kDesignPointRgb};
    const double width = SvgCanvas::TextWidth(label, labelFont);
    // Points to pixels at 96 per inch: 9 points make 12.
    const double height = labelFont.points * 96.0 / 72.0;
    // Above and to the right of the diamond; to its left where the right
    // edge leaves no room, below it where the top leaves none.
    double ly = py - kDiamond - 3.0;
    // With a height of 12, a diamond less than 21 below the frame's top gets its label 19 beneath
    // its centre.
    if (ly - height < f.top) ly = py + kDiamond + height + 1.0;
    if (px + kDiamond + 2.0 + width <= f.Right()) {
      svg.Text(px + kDiamond + 2.0, ly, label, labelFont);
    } else {
      // The text ends at this x, so the lower bound of left edge plus width keeps a long label
      // from starting left of the plot.
      svg.Text(std::max(px - kDiamond - 2.0, f.left + width), ly, label, labelFont, Anchor::End);
    }
  }
  return svg.Finish();
}

}  // namespace drainedf
