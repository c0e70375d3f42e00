// A small writer of inline SVG for the report's charts: lines, shapes and
// text in CSS pixels, every text escaped, nothing fetched.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/polyline_thinning.h"
#include "tables/axis_ticks.h"
#include "tables/chart_colours.h"

namespace drainedf {

// A font of the charts: the design's face first, then the faces that stand
// in for it where it is missing; a generic family last.
struct SvgFont {
  const char* family;  // a CSS font-family list
  double points;       // size
  Rgb colour;
};

inline constexpr const char* kSansSerifFaces =
    "'MS Sans Serif','Microsoft Sans Serif','Liberation Sans',Arial,sans-serif";
inline constexpr const char* kGeorgiaFaces = "Georgia,Gelasio,'DejaVu Serif',serif";
inline constexpr const char* kBookmanFaces =
    "'Bookman Old Style','URW Bookman','TeX Gyre Bonum',serif";

enum class Anchor { Start, Middle, End };

class SvgCanvas {
 public:
  // An svg element of width x height pixels; title names it for readers
  // that cannot see it.
  SvgCanvas(double width, double height, std::string_view title);

  void Line(double x1, double y1, double x2, double y2, Rgb colour, double width,
            bool dashed = false);
  void Polyline(const std::vector<PagePoint>& points, Rgb colour, double width);
  // Filled, without an outline; opacity from 0 to 1.
  void Polygon(const std::vector<PagePoint>& points, Rgb fill, double opacity);
  void Rect(double x, double y, double width, double height, Rgb fill,
            std::optional<Rgb> outline = std::nullopt, double opacity = 1.0);
  // A diamond of radius r around (x, y), outlined in white.
  void Diamond(double x, double y, double r, Rgb fill);
  // A circle, filled or (fill none) outlined only.
  void Circle(double x, double y, double r, Rgb outline, std::optional<Rgb> fill);
  // One line of text (escaped here); vertical texts read from bottom to top.
  void Text(double x, double y, std::string_view text, const SvgFont& font,
            Anchor anchor = Anchor::Start, bool vertical = false);

  // The width that text takes in font, roughly: for placing labels.
  static double TextWidth(std::string_view text, const SvgFont& font);

  // The closed svg element.
  std::string Finish();

 private:
  std::string out_;
};

// A number for an SVG attribute: two decimals at most, no trailing zeros.
void AppendSvgNumber(std::string& out, double v);
std::string SvgNumber(double v);
// "rgb(0,0,202)".
std::string CssColour(Rgb c);
// The colour darker by factor percent, as a bar's outline: each channel
// times 100 / factor.
Rgb Darker(Rgb c, int factor);

// A tick of an axis: its value in plot units and its label.
struct AxisTick {
  double value = 0.0;
  std::string label;
};

// The ticks of a value axis: min, min + step, ... max, labelled with the
// decimals of the step.
std::vector<AxisTick> ValueTicks(const AxisRange& range);

// The plot area of a chart and the values at its edges.
struct PlotFrame {
  double left = 0.0;
  double top = 0.0;
  double width = 0.0;
  double height = 0.0;
  AxisRange x;  // the values at the left and right edges (and the ticks of a value axis)
  AxisRange y;  // at the bottom and top edges

  double X(double v) const { return left + (v - x.min) / (x.max - x.min) * width; }
  double Y(double v) const { return top + height - (v - y.min) / (y.max - y.min) * height; }
  double Right() const { return left + width; }
  double Bottom() const { return top + height; }
};

// The plot's background, grid and frame, the ticks' labels and the two
// axis titles. xTicks stand at X(value); an x tick without grid (the
// categories of a bar chart) is only labelled.
void DrawAxes(SvgCanvas& svg, const PlotFrame& frame, const std::vector<AxisTick>& xTicks,
              const std::vector<AxisTick>& yTicks, std::string_view xTitle, std::string_view yTitle,
              const SvgFont& titleFont, const SvgFont& labelFont, bool xGrid = true);

// A legend entry: a record's or a line's name and colour.
struct LegendEntry {
  std::string name;  // shown as data
  Rgb colour;
  bool marker = false;  // a dot rather than a short line
};

// The entries in rows above the plot, from left, wrapping at width; returns
// the height taken.
double LegendHeight(const std::vector<LegendEntry>& entries, double width, const SvgFont& font);
void DrawLegend(SvgCanvas& svg, const std::vector<LegendEntry>& entries, double left, double top,
                double width, const SvgFont& font);

}  // namespace drainedf
