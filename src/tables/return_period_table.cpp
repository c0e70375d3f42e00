/*
 * Builds the data behind a return-period chart and the texts read off it. Positions along the axis
 * are Gumbel variates, and two inverse functions convert them from and to years.
 * BuildReturnPeriodTable ranks the maxima first, because their plotting positions help to set the
 * axis range; only then can it place the ticks and sample the fitted lines across that range.
 * TakeFlows, NearestMaximum and ReturnPeriodReadoutText work from the finished table.
 */
#include "tables/return_period_table.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "analysis/exact.h"
#include "tables/chart_reading.h"

namespace drainedf {
namespace {

// The return periods labelled in full view, and those a zoomed axis adds.
constexpr double kLabelledYears[] = {1.25, 2, 5, 10, 25, 50, 100, 200, 500, 1000};
// No year here is also in kLabelledYears, so an axis that takes from both lists gets no tick
// twice.
constexpr double kZoomedYears[] = {1.01, 1.02, 1.05, 1.1,  1.5,  3,    4,    7,
                                   15,   20,   30,   40,   75,   150,  250,  300,
                                   400,  750,  1500, 2000, 2500, 5000, 10000};
// The full view reaches from 1.25 to 100 years at least, with a margin of
// this share of its span on either side.
constexpr double kLeastYears = 1.25;
constexpr double kMostYears = 100.0;
constexpr double kMargin = 0.03;
// The intervals of each fitted line across the axis.
constexpr int kLineIntervals = 64;

// An index past the end gives nothing, which lets a list be empty or shorter than the return
// periods asked for.
std::optional<double> At(const std::vector<std::optional<double>>& levels, std::size_t i) {
  return i < levels.size() ? levels[i] : std::nullopt;
}
std::optional<Interval> At(const std::vector<std::optional<Interval>>& intervals, std::size_t i) {
  return i < intervals.size() ? intervals[i] : std::nullopt;
}

// The flow of a figure as the results show it: three decimals, halves up.
std::string FlowShown(double v) { return NumberShown(RoundForDisplay3(v)); }

}  // namespace

double GumbelVariateOfYears(double years) { return GumbelVariate(1.0 / years); }

// For long return periods exp(-variate) is tiny, and 1 - exp(-x) would lose most of its digits by
// subtraction; expm1 keeps them.
double YearsOfGumbelVariate(double variate) { return 1.0 / -std::expm1(-std::exp(-variate)); }

std::vector<ReturnPeriodTick> ReturnPeriodTicks(double lo, double hi) {
  std::vector<double> years;
  auto take = [&](double T) {
    const double v = GumbelVariateOfYears(T);
    if (v >= lo && v <= hi) years.push_back(T);
  };
  for (const double T : kLabelledYears) take(T);
  // The zoomed years are appended behind the labelled ones, so the list has to be sorted again to
  // rise.
  if (years.size() < 2) {
    for (const double T : kZoomedYears) take(T);
    std::sort(years.begin(), years.end());
  }
  std::vector<ReturnPeriodTick> ticks;
  ticks.reserve(years.size());
  for (const double T : years) ticks.push_back({T, GumbelVariateOfYears(T), NumberShown(T)});
  return ticks;
}

ReturnPeriodTable BuildReturnPeriodTable(const DurationEvents& events, const EventOptions& options,
                                         const std::vector<std::optional<Interval>>& gumbel,
                                         const std::vector<std::optional<Interval>>& gev) {
  ReturnPeriodTable t;
  t.days = events.days;
  t.title = std::to_string(events.days) + "-day annual maxima";

  // The maxima ranked largest first; equal maxima in the order of their years.
  std::vector<std::size_t> order(events.annualMaxima.size());
  // Indices are sorted instead of the flows, so that each maximum can still be matched with its
  // entry in events.years.
  std::iota(order.begin(), order.end(), std::size_t{0});
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
    return events.annualMaxima[a] > events.annualMaxima[b];
  });
  double lo = GumbelVariateOfYears(kLeastYears), hi = GumbelVariateOfYears(kMostYears);
  // Ranks count from 1 and order from 0. The axis range grows with each variate, so a long record
  // reaches past the limits of 1.25 and 100 years.
  for (std::size_t m = 1; m <= order.size(); ++m) {
    const std::size_t i = order[m - 1];
    const double P = PlottingProbability(m, order.size(), options.plottingPosition);
    const double variate = GumbelVariate(P);
    t.maxima.push_back({events.years[i], m, P, {1.0 / P, variate, events.annualMaxima[i]}});
    lo = std::min(lo, variate);
    hi = std::max(hi, variate);
  }
  // The return periods asked for can move only the upper end of the axis.
  for (const double T : options.returnPeriods) hi = std::max(hi, GumbelVariateOfYears(T));
  // With the least range the variates run from about -0.476 (1.25 years) to 4.600 (100 years); the
  // margin is 0.152, and the axis reaches from about -0.628 to 4.752.
  const double margin = (hi - lo) * kMargin;
  t.variateMin = lo - margin;
  t.variateMax = hi + margin;
  t.ticks = ReturnPeriodTicks(t.variateMin, t.variateMax);

  const struct {
    const char* name;
    const std::optional<LevelFit>& fit;
  } fits[] = {{"Gumbel", events.gumbel}, {"GEV", events.gev}};
  for (const auto& f : fits) {
    if (!f.fit) continue;
    FittedLine line{f.name, *f.fit, {}};
    // Both ends are included, so 64 intervals give 65 points. They are spaced evenly in the
    // variate, the scale of the axis, and not in years.
    for (int k = 0; k <= kLineIntervals; ++k) {
      const double variate = t.variateMin + (t.variateMax - t.variateMin) * k / kLineIntervals;
      const double years = YearsOfGumbelVariate(variate);
      line.line.push_back({years, variate, f.fit->Level(years)});
    }
    t.fits.push_back(std::move(line));
  }

  const ReturnLevels& l = events.returnLevels;
  for (std::size_t i = 0; i < options.returnPeriods.size(); ++i) {
    const double T = options.returnPeriods[i];
    // Levels and intervals are matched to the return periods by index alone, so each list has to
    // follow the order of options.returnPeriods.
    t.levels.push_back({T, GumbelVariateOfYears(T), At(l.empirical, i), At(l.gumbel, i),
                        At(l.gev, i), At(gumbel, i), At(gev, i)});
  }
  return t;
}

void TakeFlows(const ReturnPeriodTable& table, Extent& flows) {
  for (const RankedMaximum& m : table.maxima) flows.Take(m.point.flow);
  for (const FittedLine& fit : table.fits)
    for (const ReturnPeriodPoint& p : fit.line) flows.Take(p.flow);
  // The empirical levels do not count towards the extent, and a level or interval that is absent
  // is passed over.
  for (const ReturnLevelRow& row : table.levels) {
    for (const auto& level : {row.gumbel, row.gev})
      if (level) flows.Take(*level);
    for (const auto& bounds : {row.gumbelInterval, row.gevInterval}) {
      if (!bounds) continue;
      flows.Take(bounds->lower);
      flows.Take(bounds->upper);
    }
  }
}

std::optional<std::size_t> NearestMaximum(const ReturnPeriodTable& table, double variate) {
  std::optional<std::size_t> nearest;
  double distance = 0.0;
  for (std::size_t i = 0; i < table.maxima.size(); ++i) {
    const double d = std::fabs(table.maxima[i].point.variate - variate);
    // The maxima stand largest first, so the strict comparison leaves a tie with the larger one.
    if (!nearest || d < distance) {
      nearest = i;
      distance = d;
    }
  }
  return nearest;
}

std::string YearsShown(double years) {
  // The scale is chosen before rounding: 12.34 is multiplied by 10, becomes 123.9 with the half
  // added, is cut to 123 and shows as 12.3.
  const double scale = years < 10.0 ? 100.0 : years < 100.0 ? 10.0 : 1.0;
  return NumberShown(Int(years * scale + 0.5) / scale);
}

std::string ReturnPeriodReadoutText(const ReturnPeriodTable& table, double variate,
                                    const std::string& unit) {
  const double years = YearsOfGumbelVariate(variate);
  std::string text = YearsShown(years) + " years";
  for (std::size_t f = 0; f < table.fits.size(); ++f)
    text += (f == 0 ? ": " : ", ") + table.fits[f].name + " "
            + FlowShown(table.fits[f].fit.Level(years));
  // The unit follows the last fitted level once for all of them; without a fit there is no flow
  // here for it to belong to.
  if (!table.fits.empty()) text += " " + unit;
  if (const auto m = NearestMaximum(table, variate)) {
    const RankedMaximum& max = table.maxima[*m];
    text += "; maximum of " + std::to_string(max.year) + " " + FlowShown(max.point.flow) + " "
            + unit + " at " + YearsShown(max.point.years) + " years";
  }
  return text;
}

}  // namespace drainedf
