// The report's charts: the curve thinned without changing its shape beyond
// half a pixel, and the window's look.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <sstream>

#include "commands/workbench.h"
#include "report/html_record.h"
#include "report/polyline_thinning.h"
#include "report/report_charts.h"
#include "synthetic_record.h"
#include "test_files.h"

namespace drainedf {
namespace {

const std::string kSample = std::string(DRAINEDF_FIXTURES) + "/../../examples/sample.plt";

double SegmentDistance(PagePoint p, PagePoint a, PagePoint b) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0.0 ? ((p.x - a.x) * dx + (p.y - a.y) * dy) / length2 : 0.0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p.x - (a.x + t * dx), p.y - (a.y + t * dy));
}

// The distance of p to the segments of line from first to last (indices).
double LineDistance(PagePoint p, const std::vector<PagePoint>& line, std::size_t first,
                    std::size_t last) {
  double best = std::hypot(p.x - line[first].x, p.y - line[first].y);
  for (std::size_t i = first; i < last; ++i)
    best = std::min(best, SegmentDistance(p, line[i], line[i + 1]));
  return best;
}

// The greatest distance between a line and its thinned form (thinned[j] is
// the original's point kept[j], as drawn) either way: each original point to
// the thinned segments near it, and ten points along each thinned segment to
// the original segments that it stands for. Looking only near can miss a
// nearer part, never find one nearer than it is: the bound it shows holds.
double Deviation(const std::vector<PagePoint>& points, const std::vector<PagePoint>& thinned,
                 const std::vector<std::size_t>& kept) {
  double worst = 0.0;
  std::size_t j = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    while (j + 1 < kept.size() && kept[j + 1] <= i) ++j;
    const std::size_t first = j >= 3 ? j - 3 : 0;
    const std::size_t last = std::min(j + 4, thinned.size() - 1);
    worst = std::max(worst, LineDistance(points[i], thinned, first, last));
  }
  for (std::size_t k = 0; k + 1 < thinned.size(); ++k) {
    for (int step = 0; step <= 10; ++step) {
      const double t = step / 10.0;
      const PagePoint p{thinned[k].x + t * (thinned[k + 1].x - thinned[k].x),
                        thinned[k].y + t * (thinned[k + 1].y - thinned[k].y)};
      worst = std::max(worst, LineDistance(p, points, kept[k], kept[k + 1]));
    }
  }
  return worst;
}

std::vector<PagePoint> Kept(const std::vector<PagePoint>& points,
                            const std::vector<std::size_t>& kept) {
  std::vector<PagePoint> thinned;
  for (std::size_t i : kept) thinned.push_back(points[i]);
  return thinned;
}

struct Line {
  const char* name;
  std::vector<PagePoint> points;
  bool xMonotone;
};

std::vector<Line> Lines() {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> step(0.0, 0.3), jitter(-3.0, 3.0);
  std::vector<Line> lines;
  Line curve{"ExceedanceLike", {}, true};  // x falls, y rises: steep, then flat
  for (int i = 0; i < 20000; ++i)
    curve.points.push_back({600.0 * std::exp(-i / 2000.0), 300.0 * i / 20000.0});
  lines.push_back(curve);
  Line walk{"RandomWalk", {}, true};
  double x = 0.0, y = 100.0;
  for (int i = 0; i < 20000; ++i) walk.points.push_back({x += step(random), y += jitter(random)});
  lines.push_back(walk);
  Line zigzag{"BackAndForth", {}, false};
  for (int i = 0; i < 5000; ++i)
    zigzag.points.push_back({100.0 + 50.0 * std::sin(i * 0.37), i * 0.05 + jitter(random)});
  lines.push_back(zigzag);
  lines.push_back({"OneColumn", {{1.1, 5}, {1.2, 1}, {1.3, 9}, {1.15, 2}, {1.35, 4}}, false});
  lines.push_back({"OnePoint", {{3, 4}}, true});
  lines.push_back({"None", {}, true});
  return lines;
}

class ThinPolylineCase : public testing::TestWithParam<Line> {};

TEST_P(ThinPolylineCase, StaysWithinTheColumnWidthBothWays) {
  const std::vector<PagePoint>& points = GetParam().points;
  const double width = 0.45;
  const std::vector<std::size_t> kept = ThinPolyline(points, width);
  const std::vector<PagePoint> thinned = Kept(points, kept);
  ASSERT_EQ(kept.empty(), points.empty());
  if (points.empty()) return;
  EXPECT_EQ(kept.front(), 0u);
  EXPECT_EQ(kept.back(), points.size() - 1);
  EXPECT_TRUE(std::is_sorted(kept.begin(), kept.end()));
  EXPECT_LE(Deviation(points, thinned, kept), width);
  if (GetParam().xMonotone) {
    // At most four points a column crossed.
    const double span = std::fabs(points.back().x - points.front().x);
    EXPECT_LE(kept.size(), 4 * (static_cast<std::size_t>(span / width) + 2));
  }
}

INSTANTIATE_TEST_SUITE_P(Lines, ThinPolylineCase, testing::ValuesIn(Lines()),
                         [](const testing::TestParamInfo<Line>& i) { return i.param.name; });

// A record through the read command, as the report fills it.
RecordReport Analysed(const std::string& path, const std::string& poe = "10") {
  Workbench bench;
  bench.Text().txtPOE = poe;
  const CommandOutcome outcome = bench.Read(path);
  EXPECT_TRUE(outcome.Ran()) << outcome.message;
  return HtmlRecordOf(path, outcome, bench.RecordsRead().get(), {});
}

// The points of the first polyline drawn in colour.
std::vector<PagePoint> DrawnLine(const std::string& svg, const std::string& colour) {
  const std::size_t at = svg.find("<polyline fill=\"none\" stroke=\"" + colour + "\"");
  if (at == std::string::npos) return {};
  const std::size_t from = svg.find("points=\"", at) + 8;
  std::istringstream in(svg.substr(from, svg.find('"', from) - from));
  std::vector<PagePoint> points;
  PagePoint p;
  char comma;
  while (in >> p.x >> comma >> p.y) points.push_back(p);
  return points;
}

// The drawn curve, as written to the page (to 0.01 pixel), against every
// row of the table at its place: half a pixel at most either way.
TEST(ExceedanceChart, DrawsTheCurveWithinHalfAPixelOfTheTable) {
  const TempDir dir;
  std::ostringstream text;
  synthetic::RecordOptions options;
  options.years = 300;  // 109,575 entries: a step of 4, 13,697 rows
  synthetic::WriteRecord(text, options);
  for (const std::string& path : {kSample, dir.Write("long.plt", text.str())}) {
    SCOPED_TRACE(path);
    const RecordReport r = Analysed(path);
    const std::string svg = ExceedanceChartSvg({&r}, FlowUnit::Inches);
    const std::vector<PagePoint> drawn = DrawnLine(svg, "rgb(0,0,202)");
    const std::vector<PagePoint> table = CurveOnPage(*r.exceedance, ExceedancePlotFrame({&r}));
    ASSERT_GT(table.size(), 5000u);
    const std::vector<std::size_t> kept = ThinPolyline(table, kThinningColumn);
    ASSERT_EQ(drawn.size(), kept.size());
    EXPECT_LT(drawn.size(), 3000u);
    EXPECT_LE(Deviation(table, drawn, kept), 0.5);
  }
}

std::size_t Count(const std::string& s, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = s.find(what); at != std::string::npos; at = s.find(what, at + 1)) ++n;
  return n;
}

TEST(ReportCharts, TakeTheWindowsLook) {
  const RecordReport r = Analysed(kSample);
  const std::string curve = ExceedanceChartSvg({&r}, FlowUnit::Inches);
  EXPECT_EQ(Count(curve, "stroke=\"rgb(0,0,202)\" stroke-width=\"2\""), 1u);
  EXPECT_EQ(Count(curve, "stroke-dasharray"), 2u);  // the design point's guides
  EXPECT_EQ(Count(curve, "<polygon fill=\"rgb(192,0,0)\""), 1u);
  EXPECT_NE(curve.find(">Design point: flow 0.119 in/day, P.O.E. 10 %</text>"), std::string::npos);
  EXPECT_NE(curve.find(">Drain Flow (in/day)</text>"), std::string::npos);
  EXPECT_NE(curve.find(">P.O.E. (%)</text>"), std::string::npos);
  for (const char* tick : {">0.0<", ">0.1<", ">0.5<", ">0<", ">10<", ">60<"})
    EXPECT_NE(curve.find(tick), std::string::npos) << tick;
  // The design's fonts and colour: titles in MS Sans Serif 10 pt, labels in Georgia 9 pt.
  EXPECT_NE(curve.find("Arial,sans-serif\" font-size=\"10pt\" fill=\"rgb(0,0,202)\" "
                       "text-anchor=\"middle\">Drain Flow (in/day)<"),
            std::string::npos);
  EXPECT_NE(curve.find("font-family=\"Georgia,Gelasio,'DejaVu Serif',serif\" font-size=\"9pt\" "
                       "fill=\"rgb(0,0,202)\" text-anchor=\"middle\">0.1<"),
            std::string::npos);

  const std::string bars = MonthlyChartSvg({&r}, FlowUnit::Millimetres);
  // January to April and December have a design flow above 0.
  EXPECT_EQ(Count(bars, "fill=\"rgb(255,128,128)\" stroke=\"rgb(196,98,98)\""), 12u);
  EXPECT_EQ(Count(bars, "stroke=\"rgb(0,0,202)\" stroke-width=\"2\""), 1u);
  for (const char* label : {">Jan<", ">Dec<", ">Month<", ">Drain Flow (mm/day)<"})
    EXPECT_NE(bars.find(label), std::string::npos) << label;
}

TEST(ReportCharts, GiveEachRecordItsColourAndName) {
  const TempDir dir;
  const RecordReport a = Analysed(kSample);
  RecordReport b = Analysed(kSample, "20");
  b.path = "/data/second <one>.plt";
  const std::string curves = ExceedanceChartSvg({&a, &b}, FlowUnit::Inches);
  EXPECT_EQ(DrawnLine(curves, CssColour(RecordRgb(0))).size() > 0, true);
  EXPECT_EQ(DrawnLine(curves, CssColour(RecordRgb(1))).size() > 0, true);
  EXPECT_EQ(RecordRgb(1), (Rgb{213, 94, 0}));
  EXPECT_NE(curves.find(">sample.plt</text>"), std::string::npos);
  EXPECT_NE(curves.find(">second &lt;one&gt;.plt</text>"), std::string::npos);
  // The second record's smaller diamond in its colour, the first's in red.
  EXPECT_EQ(Count(curves, "<polygon fill=\"rgb(213,94,0)\""), 1u);
  EXPECT_EQ(Count(curves, "<polygon fill=\"rgb(192,0,0)\""), 1u);
  const std::string bars = MonthlyChartSvg({&a, &b}, FlowUnit::Inches);
  EXPECT_EQ(Count(bars, "fill=\"rgb(0,0,202)\" stroke"), 12u);
  EXPECT_EQ(Count(bars, "fill=\"rgb(213,94,0)\" stroke"), 12u);
}

TEST(ReportCharts, DrawTheBandTheWhiskersAndTheReturnPeriods) {
  RecordReport r = Analysed(kSample);
  for (int i = 1; i <= 100; ++i) r.band.push_back({i * 0.5, 0.05 + 0.3 / i, 0.08 + 0.35 / i});
  MonthlyWhiskers w;
  w.months[0] = FlowInterval{0.2, 0.25};
  w.months[11] = FlowInterval{0.12, 0.15};
  w.annual = FlowInterval{0.11, 0.13};
  r.whiskers = w;
  const std::string curve = ExceedanceChartSvg({&r}, FlowUnit::Inches);
  EXPECT_NE(curve.find("fill=\"rgb(0,0,202)\" fill-opacity=\"0.2\""), std::string::npos);
  const std::string bars = MonthlyChartSvg({&r}, FlowUnit::Inches);
  EXPECT_EQ(Count(bars, "stroke=\"rgb(51,51,51)\""), 6u);  // two whiskers and their caps
  EXPECT_EQ(Count(bars, "fill-opacity=\"0.15\""), 1u);     // the annual interval

  DurationEvents d;
  for (int m = 1; m <= 30; ++m) {
    d.years.push_back(1960 + m);
    d.annualMaxima.push_back(0.5 - m * 0.01);
  }
  d.gumbel = LevelFit{LevelFit::Shape::Gumbel, 0.3, 0.05, 0.0};
  d.returnLevels.gumbel = {0.3151};
  EventOptions options;
  options.returnPeriods = {10};
  const ReturnPeriodTable c = BuildReturnPeriodTable(d, options, {Interval{0.29, 0.34}}, {});
  const std::string periods = ReturnPeriodChartSvg(c, FlowUnit::Inches);
  for (const char* label : {">1.25<", ">2<", ">5<", ">10<", ">25<", ">50<", ">100<",
                            ">Return Period (years)<", ">Gumbel<", ">Annual maxima<"})
    EXPECT_NE(periods.find(label), std::string::npos) << label;
  EXPECT_EQ(periods.find(">200<"), std::string::npos);
  EXPECT_EQ(Count(periods, "fill=\"none\"/>"), 30u);  // the maxima, open circles
}

}  // namespace
}  // namespace drainedf
