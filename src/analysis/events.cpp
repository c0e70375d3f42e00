#include "analysis/events.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <set>

#include "analysis/parallel.h"
#include "analysis/text_number.h"

namespace drainedf {
namespace {

double PlottingConstant(PlottingPosition position) {
  switch (position) {
    case PlottingPosition::Weibull: return 0.0;
    case PlottingPosition::Gringorten: return 0.44;
    case PlottingPosition::Cunnane: return 0.4;
    case PlottingPosition::Hazen: return 0.5;
  }
  return 0.0;
}

bool IsKnown(PlottingPosition position) {
  return std::find(std::begin(kPlottingPositions), std::end(kPlottingPositions), position)
         != std::end(kPlottingPositions);
}

// A run of records in the same year: up to (not including) record `end`,
// in year slot `year`.
struct YearRun {
  std::size_t end = 0;
  std::size_t year = 0;
};

// The runs of equal years among the first `records` entries of years, and
// the distinct years ascending; each run's slot indexes that list.
std::vector<YearRun> RunsOfYears(const std::vector<std::int32_t>& years, std::size_t records,
                                 std::vector<std::int32_t>& distinct) {
  std::vector<YearRun> runs;
  std::vector<std::int32_t> runYear;
  for (std::size_t i = 0; i < records; ++i) {
    if (!runs.empty() && years[i] == runYear.back()) {
      runs.back().end = i + 1;
      continue;
    }
    runs.push_back({i + 1, 0});
    runYear.push_back(years[i]);
  }
  const std::set<std::int32_t> unique(runYear.begin(), runYear.end());
  distinct.assign(unique.begin(), unique.end());
  for (std::size_t r = 0; r < runs.size(); ++r)
    runs[r].year = static_cast<std::size_t>(
        std::lower_bound(distinct.begin(), distinct.end(), runYear[r]) - distinct.begin());
  return runs;
}

// What the pass over the records finds per year and duration: the counted
// windows and the largest sum among them.
struct YearWindows {
  std::int64_t counted = 0;
  double largestSum = 0.0;
};

// Below this many records per thread, one thread does the work.
constexpr std::size_t kRecordsPerThread = 1 << 16;

// The windows ending at records begin to end (not included) of the records
// of runs, added into windows (a year's slot times D plus the duration's
// index). The sums run over the flows without a copy: the sum of the k
// flows ending at record i, added in record order from 0, is that of the
// k - 1 ending at record i - 1 plus the flow of record i. So the pass starts
// `longest` - 1 records before begin and gives every window's sum as if it
// had begun at the first record.
void ScanWindows(const PlotSnapshot& records, const std::vector<YearRun>& runs,
                 const std::vector<int>& durations, int longest, const Season& season,
                 const MonthEndTable& MonthEnd, std::size_t begin, std::size_t end,
                 std::vector<YearWindows>& windows) {
  const std::size_t D = durations.size();
  const bool dated = !records.days.empty();
  const bool wholeYear = season.IsWholeYear();
  // sums[k]: the sum of the k flows ending at the record.
  std::array<double, kLongestDuration + 1> sums{};
  std::int64_t available = 0;  // records up to here that a window may span
  const std::size_t from = begin >= static_cast<std::size_t>(longest - 1)
                               ? begin - static_cast<std::size_t>(longest - 1)
                               : 0;
  std::size_t run = static_cast<std::size_t>(
      std::upper_bound(runs.begin(), runs.end(), begin,
                       [](std::size_t i, const YearRun& r) { return i < r.end; })
      - runs.begin());
  // The run's counts and largest sums, kept here while its records pass.
  std::array<std::int64_t, kLongestDuration> counted{};
  std::array<double, kLongestDuration> largest{};
  const auto flush = [&] {
    YearWindows* year = &windows[runs[run].year * D];
    for (std::size_t d = 0; d < D; ++d) {
      if (counted[d] == 0) continue;
      YearWindows& w = year[d];
      if (w.counted == 0 || largest[d] > w.largestSum) w.largestSum = largest[d];
      w.counted += counted[d];
      counted[d] = 0;
    }
  };
  for (std::size_t i = from; i < end; ++i) {
    const bool follows =
        !dated
        || (i > from && std::int64_t{records.days[i]} == std::int64_t{records.days[i - 1]} + 1);
    available = follows ? available + 1 : 1;
    const double flow = records.flows[i];
    for (auto k = static_cast<std::size_t>(longest); k >= 1; --k) sums[k] = sums[k - 1] + flow;
    if (i < begin) continue;
    if (i == runs[run].end) {
      flush();
      ++run;
    }
    if (!wholeYear && !season.Contains(MonthOfRecord(records, i, MonthEnd))) continue;
    for (std::size_t d = 0; d < D; ++d) {
      const int n = durations[d];
      if (available < n) continue;
      const double sum = sums[static_cast<std::size_t>(n)];
      if (counted[d] == 0 || sum > largest[d]) largest[d] = sum;
      ++counted[d];
    }
  }
  if (begin < end) flush();
}

ReturnLevels LevelsOf(const DurationEvents& d, const EventOptions& options) {
  std::vector<double> descending = d.annualMaxima;
  std::sort(descending.begin(), descending.end(), std::greater<>());
  ReturnLevels levels;
  const auto finite = [](double v) {
    return std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
  };
  for (double T : options.returnPeriods) {
    levels.empirical.push_back(EmpiricalLevel(descending, T, options.plottingPosition));
    levels.gumbel.push_back(d.gumbel ? finite(d.gumbel->Level(T)) : std::nullopt);
    levels.gev.push_back(d.gev ? finite(d.gev->Level(T)) : std::nullopt);
  }
  return levels;
}

// "1", "1 and 2", "1, 2 and 3".
std::string ListText(const std::vector<std::string>& items) {
  std::string s;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i > 0) s += i + 1 == items.size() ? " and " : ", ";
    s += items[i];
  }
  return s;
}

// "The annual maxima of 1, 2 and 3 days" for the durations.
std::string MaximaOf(const std::vector<int>& days) {
  std::vector<std::string> items;
  items.reserve(days.size());
  for (int d : days) items.push_back(std::to_string(d));
  return "The annual maxima of " + ListText(items)
         + (days.size() == 1 && days[0] == 1 ? " day" : " days");
}

}  // namespace

const char* PlottingPositionName(PlottingPosition position) {
  switch (position) {
    case PlottingPosition::Weibull: return "weibull";
    case PlottingPosition::Gringorten: return "gringorten";
    case PlottingPosition::Cunnane: return "cunnane";
    case PlottingPosition::Hazen: return "hazen";
  }
  return "";
}

std::optional<PlottingPosition> PlottingPositionNamed(std::string_view name) {
  for (PlottingPosition p : kPlottingPositions)
    if (name == PlottingPositionName(p)) return p;
  return std::nullopt;
}

double PlottingProbability(std::size_t m, std::size_t N, PlottingPosition position) {
  const double a = PlottingConstant(position);
  return (static_cast<double>(m) - a) / (static_cast<double>(N) + 1.0 - 2.0 * a);
}

std::optional<std::string> EventOptionsError(const EventOptions& options) {
  if (options.durations.empty()) return std::string("Give at least one duration, in days.");
  for (std::size_t i = 0; i < options.durations.size(); ++i) {
    const int d = options.durations[i];
    if (d < 1 || d > kLongestDuration)
      return "A duration is a whole number of days from 1 to 30; " + std::to_string(d) + " is not.";
    if (std::find(options.durations.begin(), options.durations.begin() + i, d)
        != options.durations.begin() + i)
      return "The duration " + std::to_string(d) + " is given twice.";
  }
  if (options.returnPeriods.empty())
    return std::string("Give at least one return period, in years.");
  for (std::size_t i = 0; i < options.returnPeriods.size(); ++i) {
    const double T = options.returnPeriods[i];
    std::string shown = DoubleToText(T);
    if (!shown.empty() && shown.front() == ' ') shown.erase(0, 1);
    if (!(T > 1.0) || !std::isfinite(T))
      return "A return period is a number of years above 1; " + shown + " is not.";
    if (std::find(options.returnPeriods.begin(), options.returnPeriods.begin() + i, T)
        != options.returnPeriods.begin() + i)
      return "The return period " + shown + " is given twice.";
  }
  if (!IsKnown(options.plottingPosition))
    return std::string("The plotting position is one of weibull, gringorten, cunnane and hazen.");
  return std::nullopt;
}

std::vector<std::int32_t> YearsOfRecords(const PlotSnapshot& file, int yearStartMonth,
                                         const MonthEndTable& MonthEnd) {
  const std::size_t records = std::min(file.dates.size(), file.flows.size());
  std::vector<std::int32_t> years(records);
  if (file.days.empty() && yearStartMonth <= 1) {
    // Calendar years of plot records: Int of the date, without a month.
    for (std::size_t i = 0; i < records; ++i) years[i] = YearOfDate(file.dates[i]);
    return years;
  }
  for (std::size_t i = 0; i < records; ++i)
    years[i] = WaterYearOfRecord(file, i, yearStartMonth, MonthEnd);
  return years;
}

std::vector<std::int32_t> YearsOfDraws(const std::vector<std::size_t>& blockSizes) {
  std::vector<std::int32_t> years;
  for (std::size_t k = 0; k < blockSizes.size(); ++k)
    years.insert(years.end(), blockSizes[k], static_cast<std::int32_t>(k));
  return years;
}

EventsResult EventsOfRecords(const PlotSnapshot& records, const std::vector<std::int32_t>& years,
                             const AnalysisOptions& options, const EventOptions& events,
                             const MonthEndTable& MonthEnd, unsigned threads) {
  EventsResult result;
  result.options = events;
  result.yearStartMonth = options.yearStartMonth;
  result.season = options.season;

  const std::size_t count = std::min({records.dates.size(), records.flows.size(), years.size()});
  std::vector<std::int32_t> distinct;
  const std::vector<YearRun> runs = RunsOfYears(years, count, distinct);
  const std::vector<int>& durations = events.durations;
  const std::size_t D = durations.size();
  if (EventOptionsError(events)) return result;
  const int longest = *std::max_element(durations.begin(), durations.end());

  // One pass over the records for every duration, in blocks of records on
  // threads for a long record; the blocks' counts add up and their largest
  // sums give the largest, whatever the blocks.
  const std::size_t most = count / kRecordsPerThread;
  const std::size_t blocks = most < 2 ? 1 : std::min<std::size_t>(most, ThreadsOf(threads));
  const std::size_t block = (count + blocks - 1) / std::max<std::size_t>(blocks, 1);
  std::vector<std::vector<YearWindows>> found(blocks,
                                              std::vector<YearWindows>(distinct.size() * D));
  ParallelFor(blocks, static_cast<unsigned>(blocks), [&](std::size_t b) {
    ScanWindows(records, runs, durations, longest, options.season, MonthEnd, b * block,
                std::min(count, (b + 1) * block), found[b]);
  });
  std::vector<YearWindows>& windows = found.front();
  for (std::size_t b = 1; b < blocks; ++b)
    for (std::size_t i = 0; i < windows.size(); ++i) {
      const YearWindows& w = found[b][i];
      if (w.counted == 0) continue;
      if (windows[i].counted == 0 || w.largestSum > windows[i].largestSum)
        windows[i].largestSum = w.largestSum;
      windows[i].counted += w.counted;
    }

  for (std::size_t d = 0; d < D; ++d) {
    DurationEvents e;
    e.days = durations[d];
    std::int64_t fullest = 0;
    for (std::size_t y = 0; y < distinct.size(); ++y)
      fullest = std::max(fullest, windows[y * D + d].counted);
    for (std::size_t y = 0; y < distinct.size(); ++y) {
      const YearWindows& w = windows[y * D + d];
      if (w.counted > 0 && 10 * w.counted >= 9 * fullest) {
        // Over n > 0 the largest sum gives the largest mean: a correctly
        // rounded quotient never falls as its dividend grows.
        e.years.push_back(distinct[y]);
        e.annualMaxima.push_back(w.largestSum / static_cast<double>(e.days));
      } else {
        e.yearsLeftOut.push_back(distinct[y]);
      }
    }
    std::vector<double> ascending = e.annualMaxima;
    std::sort(ascending.begin(), ascending.end());
    e.gumbel = FitGumbel(ascending);
    e.gev = FitGev(ascending);
    e.returnLevels = LevelsOf(e, events);
    result.durations.push_back(std::move(e));
  }
  return result;
}

EventsResult EventsOfFile(const PlotSnapshot& periodCut, const AnalysisOptions& options,
                          const EventOptions& events, const MonthEndTable& MonthEnd,
                          unsigned threads) {
  return EventsOfRecords(periodCut, YearsOfRecords(periodCut, options.yearStartMonth, MonthEnd),
                         options, events, MonthEnd, threads);
}

std::optional<double> EmpiricalLevel(const std::vector<double>& descending, double T,
                                     PlottingPosition position) {
  const std::vector<double>& x = descending;  // x[m - 1]: the m-th largest maximum
  const std::size_t N = x.size();
  if (N < 2) return std::nullopt;
  const double P = 1.0 / T;
  if (P < PlottingProbability(1, N, position) || P > PlottingProbability(N, N, position))
    return std::nullopt;
  // The last rank m whose position is not above P: P(m) <= P < P(m + 1).
  std::size_t m = 1;
  while (m < N && PlottingProbability(m + 1, N, position) <= P) ++m;
  const double Pm = PlottingProbability(m, N, position);
  if (P == Pm) return x[m - 1];
  const double ym = GumbelVariate(Pm);
  const double yn = GumbelVariate(PlottingProbability(m + 1, N, position));
  return x[m - 1] + (x[m] - x[m - 1]) * (GumbelVariate(P) - ym) / (yn - ym);
}

std::vector<std::string> EventNotes(const EventsResult& events) {
  std::vector<std::string> notes;
  // Durations that leave out the same years share a note.
  std::map<std::vector<std::int32_t>, std::vector<int>> leftOut;
  std::vector<std::vector<std::int32_t>> order;
  std::vector<int> noLevels, noGev;
  for (const DurationEvents& d : events.durations) {
    if (!d.yearsLeftOut.empty()) {
      auto [at, added] = leftOut.try_emplace(d.yearsLeftOut);
      if (added) order.push_back(d.yearsLeftOut);
      at->second.push_back(d.days);
    }
    if (d.years.size() < 2)
      noLevels.push_back(d.days);
    else if (d.years.size() < 3)
      noGev.push_back(d.days);
  }
  for (const auto& years : order) {
    std::vector<std::string> items;
    items.reserve(years.size());
    for (std::int32_t y : years) items.push_back(std::to_string(y));
    notes.push_back(MaximaOf(leftOut[years]) + " leave out " + ListText(items)
                    + (years.size() == 1 ? ": that year holds" : ": those years hold")
                    + " fewer than 90 % of the windows of the fullest year.");
  }
  if (!noLevels.empty())
    notes.push_back(MaximaOf(noLevels)
                    + " span fewer than 2 years: return levels need at least 2.");
  if (!noGev.empty())
    notes.push_back(MaximaOf(noGev) + " span 2 years: the GEV fit needs at least 3.");
  return notes;
}

}  // namespace drainedf
