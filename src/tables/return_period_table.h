// The table of the return-period chart of one duration: the annual maxima at
// their plotting positions, the fitted distributions as lines, the return
// levels asked for, and the axis of the Gumbel variate labelled in years.
// The window's chart and the report's SVG draw it alike.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/bootstrap.h"
#include "analysis/events.h"
#include "analysis/lmoments.h"
#include "tables/value_extent.h"

namespace drainedf {

// The Gumbel variate of a return period T in years: y(1/T) = -ln(-ln(1 - 1/T)).
double GumbelVariateOfYears(double years);
// The return period whose variate is y: 1 / (1 - exp(-exp(-y))).
double YearsOfGumbelVariate(double variate);

// A point of the chart: the horizontal axis is the Gumbel variate of the
// point's exceedance probability, the vertical its flow.
struct ReturnPeriodPoint {
  double years = 0.0;    // the return period T
  double variate = 0.0;  // y(1/T)
  double flow = 0.0;     // per day, in the unit of the analysis
  bool operator==(const ReturnPeriodPoint&) const = default;
};

// An annual maximum at its plotting position.
struct RankedMaximum {
  std::int32_t year = 0;     // the year it is the maximum of
  std::size_t rank = 1;      // m: 1 for the largest
  double probability = 0.0;  // P(m)
  ReturnPeriodPoint point;   // at T = 1 / P(m), variate y(P(m))
  bool operator==(const RankedMaximum&) const = default;
};

// A fitted distribution: its fit, and its line from points evenly spread
// in the variate across the axis (rising, joined in order).
struct FittedLine {
  std::string name;  // "Gumbel", "GEV": the legend's and the level table's words
  LevelFit fit;
  std::vector<ReturnPeriodPoint> line;
  bool operator==(const FittedLine&) const = default;
};

// The levels at one return period asked for: none where there is none (too
// few years, outside the record for the empirical level); the fitted levels'
// intervals when there are intervals.
struct ReturnLevelRow {
  double years = 0.0;
  double variate = 0.0;
  std::optional<double> empirical;
  std::optional<double> gumbel;
  std::optional<double> gev;
  std::optional<Interval> gumbelInterval;
  std::optional<Interval> gevInterval;
  bool operator==(const ReturnLevelRow&) const = default;
};

// A labelled return period of the horizontal axis.
struct ReturnPeriodTick {
  double years = 0.0;
  double variate = 0.0;
  std::string label;  // "1.25", "10"
  bool operator==(const ReturnPeriodTick&) const = default;
};

struct ReturnPeriodTable {
  int days = 1;
  std::string title;                   // "2-day annual maxima"
  std::vector<RankedMaximum> maxima;   // largest first
  std::vector<FittedLine> fits;        // the Gumbel, then the GEV, those fitted
  std::vector<ReturnLevelRow> levels;  // the return periods asked, in their order
  // The horizontal axis in full view: from 1.25 years (or the smallest
  // plotting position) to 100 years (or the largest of the plotting
  // positions and the return periods asked), 3 % of that span wider on
  // either side; and its labels.
  double variateMin = 0.0;
  double variateMax = 1.0;
  std::vector<ReturnPeriodTick> ticks;
  bool operator==(const ReturnPeriodTable&) const = default;
};

// The return periods labelled on an axis from variate lo to hi: 1.25, 2, 5,
// 10, 25, 50, 100, 200, 500 and 1000 years where they lie on it; where fewer
// than two of them do (a zoomed axis), the round return periods between them
// as well. Rising.
std::vector<ReturnPeriodTick> ReturnPeriodTicks(double lo, double hi);

// The table of one duration's events, with the return periods and the
// plotting position of the options they were formed with; the intervals of
// the Gumbel and GEV levels, one per return period, where there are any.
ReturnPeriodTable BuildReturnPeriodTable(const DurationEvents& events, const EventOptions& options,
                                         const std::vector<std::optional<Interval>>& gumbel = {},
                                         const std::vector<std::optional<Interval>>& gev = {});

// Takes into flows what a chart of the table shows: the maxima, the fitted
// lines, the fitted levels and their intervals.
void TakeFlows(const ReturnPeriodTable& table, Extent& flows);

// The annual maximum whose variate lies nearest to `variate` (on a tie the
// larger maximum); nothing without maxima.
std::optional<std::size_t> NearestMaximum(const ReturnPeriodTable& table, double variate);

// "10.2 years: Gumbel 0.398, GEV 0.405 in/day; maximum of 1987 0.412 in/day
// at 9.6 years": the fitted levels at the return period of the variate and
// the nearest annual maximum, the flows shown as the results show them.
std::string ReturnPeriodReadoutText(const ReturnPeriodTable& table, double variate,
                                    const std::string& unit);

// A return period as the readout shows it: two decimals below 10 years, one
// below 100, none above.
std::string YearsShown(double years);

}  // namespace drainedf
