/*
 * Builds an svg element as one growing string: the constructor opens it, each drawing call appends
 * to it, and Finish closes it and moves the text out, so Finish comes last and only once. SVG
 * paints in document order, so the order of calls decides what covers what. The axis and legend
 * helpers write through the canvas alone. LegendHeight and DrawLegend share their measures and
 * wrapping rule, so a caller can reserve the legend's space before placing the plot.
 */
#include "report/svg_canvas.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "report/html_text.h"

namespace drainedf {
namespace {

constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kGrid{221, 221, 221};
constexpr Rgb kFrame{128, 128, 128};

// Pixels per point: CSS has 96 pixels and 72 points to the inch.
constexpr double kPixelsPerPoint = 96.0 / 72.0;

void Attribute(std::string& out, const char* name, double v) {
  out += ' ';
  out += name;
  out += "=\"";
  AppendSvgNumber(out, v);
  out += '"';
}

void Points(std::string& out, const std::vector<PagePoint>& points) {
  out += " points=\"";
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (i) out += ' ';
    AppendSvgNumber(out, points[i].x);
    out += ',';
    AppendSvgNumber(out, points[i].y);
  }
  out += '"';
}

// Prints v with a fixed number of decimals and drops the sign of a rounded zero: at two decimals
// -0.004 prints as "-0.00" and becomes "0.00", while -0.25 has a digit other than 0 and keeps its
// sign.
std::string FixedDecimals(double v, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
  std::string s = buf;
  if (s == "-0" || s.rfind("-0.", 0) == 0) {
    // -0 and -0.00 show as 0: a tick at the origin has no sign.
    bool zero = true;
    for (char c : s.substr(1))
      if (c != '0' && c != '.') zero = false;
    if (zero) s.erase(0, 1);
  }
  return s;
}

}  // namespace

void AppendSvgNumber(std::string& out, double v) {
  // Every place drawn lies on the chart; the bounds keep the text short
  // whatever a caller passes.
  constexpr double kFarthest = 1e9;
  // Comes before the clamp, which would let NaN through and turn an infinity into the bound. After
  // both, the longest text is "-1000000000.00", 14 characters, so the buffer always suffices.
  if (!std::isfinite(v)) v = 0.0;
  v = std::clamp(v, -kFarthest, kFarthest);
  double r = std::round(v * 100.0) / 100.0;
  if (r == 0.0) r = 0.0;  // no "-0"
  char buf[32];
  const auto end = std::to_chars(buf, buf + sizeof buf, r, std::chars_format::fixed, 2).ptr;
  // Zeros go first, then a bare point: 12.50 gives "12.5" and 100.00 gives "100". The point stops
  // the first loop, so the zeros of a whole number stay.
  const char* last = end;
  while (last > buf && last[-1] == '0') --last;
  if (last > buf && last[-1] == '.') --last;
  out.append(buf, static_cast<std::size_t>(last - buf));
}

std::string SvgNumber(double v) {
  std::string s;
  AppendSvgNumber(s, v);
  return s;
}

std::string CssColour(Rgb c) {
  return "rgb(" + std::to_string(c.red) + ',' + std::to_string(c.green) + ','
         + std::to_string(c.blue) + ')';
}

// With factor 120 a channel of 200 becomes 167. The factor must be at least 100, as a smaller one
// can take a channel past 255, which the cast does not clamp.
Rgb Darker(Rgb c, int factor) {
  auto channel = [factor](std::uint8_t v) {
    return static_cast<std::uint8_t>(std::lround(v * 100.0 / factor));
  };
  return {channel(c.red), channel(c.green), channel(c.blue)};
}

// The viewBox repeats the width and height, so one drawing unit is one CSS pixel.
SvgCanvas::SvgCanvas(double width, double height, std::string_view title) {
  out_ = "<svg class=\"chart\" role=\"img\"";
  Attribute(out_, "width", width);
  Attribute(out_, "height", height);
  out_ += " viewBox=\"0 0 ";
  AppendSvgNumber(out_, width);
  out_ += ' ';
  AppendSvgNumber(out_, height);
  out_ += "\"><title>";
  out_ += HtmlEscaped(title);
  out_ += "</title>\n";
}

void SvgCanvas::Line(double x1, double y1, double x2, double y2, Rgb colour, double width,
                     bool dashed) {
  out_ += "<line";
  Attribute(out_, "x1", x1);
  Attribute(out_, "y1", y1);
  Attribute(out_, "x2", x2);
  Attribute(out_, "y2", y2);
  out_ += " stroke=\"" + CssColour(colour) + '"';
  Attribute(out_, "stroke-width", width);
  if (dashed) out_ += " stroke-dasharray=\"4,3\"";
  out_ += "/>\n";
}

void SvgCanvas::Polyline(const std::vector<PagePoint>& points, Rgb colour, double width) {
  if (points.empty()) return;
  out_ += "<polyline fill=\"none\" stroke=\"" + CssColour(colour) + '"';
  Attribute(out_, "stroke-width", width);
  out_ += " stroke-linejoin=\"round\" stroke-linecap=\"round\"";
  Points(out_, points);
  out_ += "/>\n";
}

void SvgCanvas::Polygon(const std::vector<PagePoint>& points, Rgb fill, double opacity) {
  if (points.empty()) return;
  out_ += "<polygon stroke=\"none\" fill=\"" + CssColour(fill) + '"';
  Attribute(out_, "fill-opacity", opacity);
  Points(out_, points);
  out_ += "/>\n";
}

void SvgCanvas::Rect(double x, double y, double width, double height, Rgb fill,
                     std::optional<Rgb> outline, double opacity) {
  out_ += "<rect";
  Attribute(out_, "x", x);
  Attribute(out_, "y", y);
  Attribute(out_, "width", width);
  Attribute(out_, "height", height);
  out_ += " fill=\"" + CssColour(fill) + '"';
  // Left out at 1, the SVG default. It applies to the fill alone, so at 0 the outline still shows.
  if (opacity < 1.0) Attribute(out_, "fill-opacity", opacity);
  if (outline) out_ += " stroke=\"" + CssColour(*outline) + "\" stroke-width=\"1\"";
  out_ += "/>\n";
}

void SvgCanvas::Diamond(double x, double y, double r, Rgb fill) {
  out_ += "<polygon fill=\"" + CssColour(fill) + "\" stroke=\"" + CssColour(kWhite)
          + "\" stroke-width=\"1\"";
  // Top, right, bottom and left corner; r is half a diagonal, not half a side.
  Points(out_, {{x, y - r}, {x + r, y}, {x, y + r}, {x - r, y}});
  out_ += "/>\n";
}

void SvgCanvas::Circle(double x, double y, double r, Rgb outline, std::optional<Rgb> fill) {
  out_ += "<circle";
  Attribute(out_, "cx", x);
  Attribute(out_, "cy", y);
  Attribute(out_, "r", r);
  // "none" has to be written, because SVG fills a shape black when no fill is given.
  out_ += " stroke=\"" + CssColour(outline) + "\" stroke-width=\"1.25\" fill=\""
          + (fill ? CssColour(*fill) : std::string("none")) + "\"/>\n";
}

void SvgCanvas::Text(double x, double y, std::string_view text, const SvgFont& font, Anchor anchor,
                     bool vertical) {
  out_ += "<text";
  Attribute(out_, "x", x);
  Attribute(out_, "y", y);
  out_ += " font-family=\"";
  // Goes in unescaped between double quotes, so the names in a family list need single quotes.
  out_ += font.family;
  out_ += "\" font-size=\"";
  AppendSvgNumber(out_, font.points);
  out_ += "pt\" fill=\"" + CssColour(font.colour) + '"';
  if (anchor == Anchor::Middle) out_ += " text-anchor=\"middle\"";
  if (anchor == Anchor::End) out_ += " text-anchor=\"end\"";
  // The turn is around the text's own anchor, so (x, y) keeps its place and the anchor then works
  // along the vertical.
  if (vertical) {
    out_ += " transform=\"rotate(-90 ";
    AppendSvgNumber(out_, x);
    out_ += ' ';
    AppendSvgNumber(out_, y);
    out_ += ")\"";
  }
  out_ += '>';
  out_ += HtmlEscaped(text);
  out_ += "</text>\n";
}

double SvgCanvas::TextWidth(std::string_view text, const SvgFont& font) {
  // About half an em a character in these faces; code units past ASCII
  // count once per character.
  std::size_t characters = 0;
  // Skips UTF-8 continuation bytes (binary 10xxxxxx), so a two-byte letter counts once. Four
  // characters at 9 pt (12 px) give 4 * 0.55 * 12 = 26.4 px.
  for (const char c : text)
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++characters;
  return static_cast<double>(characters) * 0.55 * font.points * kPixelsPerPoint;
}

std::string SvgCanvas::Finish() {
  out_ += "</svg>";
  return std::move(out_);
}

std::vector<AxisTick> ValueTicks(const AxisRange& range) {
  std::vector<AxisTick> ticks;
  const int decimals = DecimalsOf(range.step);
  for (int i = 0; i < range.ticks; ++i) {
    // Multiplied out from min rather than added up, so rounding errors do not build up along the
    // axis.
    const double v = range.min + i * range.step;
    ticks.push_back({v, FixedDecimals(v, decimals)});
  }
  return ticks;
}

// Paints the white ground first, then grid and labels, then the frame, so that grid lines do not
// cut into the frame.
void DrawAxes(SvgCanvas& svg, const PlotFrame& f, const std::vector<AxisTick>& xTicks,
              const std::vector<AxisTick>& yTicks, std::string_view xTitle, std::string_view yTitle,
              const SvgFont& titleFont, const SvgFont& labelFont, bool xGrid) {
  svg.Rect(f.left, f.top, f.width, f.height, kWhite);
  const double labelPx = labelFont.points * kPixelsPerPoint;
  for (const AxisTick& t : xTicks) {
    const double x = f.X(t.value);
    if (xGrid) svg.Line(x, f.top, x, f.Bottom(), kGrid, 1.0);
    svg.Line(x, f.Bottom(), x, f.Bottom() + 4.0, kFrame, 1.0);
    svg.Text(x, f.Bottom() + 6.0 + labelPx, t.label, labelFont, Anchor::Middle);
  }
  for (const AxisTick& t : yTicks) {
    const double y = f.Y(t.value);
    svg.Line(f.left, y, f.Right(), y, kGrid, 1.0);
    svg.Line(f.left - 4.0, y, f.left, y, kFrame, 1.0);
    // The y of a text is its baseline; about a third of the font size lower, the figures stand
    // centred on the tick.
    svg.Text(f.left - 7.0, y + labelPx * 0.35, t.label, labelFont, Anchor::End);
  }
  // Opacity 0 leaves only the outline; a filled rectangle here would hide the grid.
  svg.Rect(f.left, f.top, f.width, f.height, kWhite, kFrame, 0.0);
  const double titlePx = titleFont.points * kPixelsPerPoint;
  svg.Text(f.left + f.width / 2.0, f.Bottom() + 10.0 + labelPx + titlePx * 1.2, xTitle, titleFont,
           Anchor::Middle);
  // The title moves left with the widest label so that the two do not collide: with a 26.4 px
  // label and a 10 pt title it stands about 44 px left of the plot.
  double widest = 0.0;
  for (const AxisTick& t : yTicks)
    widest = std::max(widest, SvgCanvas::TextWidth(t.label, labelFont));
  svg.Text(f.left - 12.0 - widest - titlePx * 0.4, f.top + f.height / 2.0, yTitle, titleFont,
           Anchor::Middle, true);
}

namespace {

constexpr double kSwatch = 18.0;
constexpr double kSwatchGap = 5.0;
constexpr double kEntryGap = 16.0;

// Includes the gap after the entry, so the last one of a row needs that room too. A name of ten
// characters at 9 pt takes 18 + 5 + 66 + 16 = 105 px; in a width of 220 two fit and the third
// wraps.
double EntryWidth(const LegendEntry& e, const SvgFont& font) {
  return kSwatch + kSwatchGap + SvgCanvas::TextWidth(e.name, font) + kEntryGap;
}

double RowHeight(const SvgFont& font) { return font.points * kPixelsPerPoint * 1.5; }

}  // namespace

double LegendHeight(const std::vector<LegendEntry>& entries, double width, const SvgFont& font) {
  if (entries.empty()) return 0.0;
  int rows = 1;
  double x = 0.0;
  for (const LegendEntry& e : entries) {
    const double w = EntryWidth(e, font);
    // The test of x keeps an entry wider than the whole legend on its row, instead of leaving an
    // empty row before it.
    if (x > 0.0 && x + w > width) {
      ++rows;
      x = 0.0;
    }
    x += w;
  }
  return rows * RowHeight(font);
}

void DrawLegend(SvgCanvas& svg, const std::vector<LegendEntry>& entries, double left, double top,
                double width, const SvgFont& font) {
  const double row = RowHeight(font);
  // y is the middle of the row, on which dots and short lines are centred.
  double x = 0.0, y = top + row * 0.5;
  for (const LegendEntry& e : entries) {
    const double w = EntryWidth(e, font);
    // Must stay the same test as in LegendHeight; otherwise the rows drawn could run into the
    // plot.
    if (x > 0.0 && x + w > width) {
      x = 0.0;
      y += row;
    }
    // The dot sits in the middle of the space a line would fill, so the names start at the same
    // distance for both kinds.
    if (e.marker) {
      svg.Circle(left + x + kSwatch / 2.0, y, 3.5, e.colour, e.colour);
    } else {
      svg.Line(left + x, y, left + x + kSwatch, y, e.colour, 2.5);
    }
    svg.Text(left + x + kSwatch + kSwatchGap, y + font.points * kPixelsPerPoint * 0.35, e.name,
             font);
    x += w;
  }
}

}  // namespace drainedf
