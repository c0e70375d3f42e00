// Events: the annual maxima of n-day mean drain flows and their return
// levels.
//
// The n-day mean ending at a record is the sum of the flows of that record
// and the n - 1 before it, added in double precision in record order, over
// n in double precision. It belongs to the year of its last record and
// counts only when that record's month lies in the season; for dated
// records (a measured file) only where its n days are consecutive calendar
// days. The annual maximum of a year is its largest counted mean. A year
// takes part when it holds at least 90 % of the counted windows of the year
// that holds the most; the others are left out.
//
// Usage, for the records a command read (the period applied, not the
// season):
//   const EventsResult events = EventsOfFile(periodCut, analysisOptions, EventOptions{});
//   for (const DurationEvents& d : events.durations) ... d.returnLevels.gumbel[i] ...
//   for (const std::string& note : EventNotes(events)) ...
// For a bootstrap replicate, whose k-th drawn block of records is its k-th
// year whatever dates the records hold:
//   EventsOfRecords(replicate, YearsOfDraws(blockSizes), analysisOptions, eventOptions);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/analysis_state.h"
#include "analysis/lmoments.h"
#include "analysis/snapshot.h"

namespace drainedf {

// How the annual maxima, ranked largest first (m = 1 .. N), are given an
// exceedance probability P(m) = (m - a) / (N + 1 - 2a).
enum class PlottingPosition {
  Weibull,     // a = 0
  Gringorten,  // a = 0.44
  Cunnane,     // a = 0.4
  Hazen,       // a = 0.5
};
inline constexpr PlottingPosition kPlottingPositions[] = {
    PlottingPosition::Weibull, PlottingPosition::Gringorten, PlottingPosition::Cunnane,
    PlottingPosition::Hazen};

// "weibull", "gringorten", "cunnane", "hazen": the words of the command line.
const char* PlottingPositionName(PlottingPosition position);
std::optional<PlottingPosition> PlottingPositionNamed(std::string_view name);
// P(m) of the m-th largest of N maxima (m from 1), in double precision.
double PlottingProbability(std::size_t m, std::size_t N, PlottingPosition position);

inline constexpr int kLongestDuration = 30;

struct EventOptions {
  std::vector<int> durations = {1, 2, 3, 5, 7};                 // days, 1 to 30
  std::vector<double> returnPeriods = {2, 5, 10, 25, 50, 100};  // years, each above 1
  PlottingPosition plottingPosition = PlottingPosition::Weibull;
  bool operator==(const EventOptions&) const = default;
};

// Why the options cannot be used, in the words shown to the user: no
// duration or one outside 1 to 30 days, no return period or one not above 1
// year, a duration or a return period given twice, an unknown plotting
// position. Nothing when they can.
std::optional<std::string> EventOptionsError(const EventOptions& options);

// The levels of one duration at the return periods of the options, in their
// order; none where there is none (too few years, outside the record for
// the empirical level).
struct ReturnLevels {
  std::vector<std::optional<double>> empirical;
  std::vector<std::optional<double>> gumbel;
  std::vector<std::optional<double>> gev;
  bool operator==(const ReturnLevels&) const = default;
};

struct DurationEvents {
  int days = 1;
  std::vector<std::int32_t> years;         // the years taking part, ascending
  std::vector<double> annualMaxima;        // one per year, in the same order
  std::vector<std::int32_t> yearsLeftOut;  // by the 90 % rule, ascending
  std::optional<LevelFit> gumbel;          // from 2 years
  std::optional<LevelFit> gev;             // from 3 years
  ReturnLevels returnLevels;
  bool operator==(const DurationEvents&) const = default;
};

struct EventsResult {
  EventOptions options;
  int yearStartMonth = 1;
  Season season;
  std::vector<DurationEvents> durations;  // in the order of options.durations
  bool operator==(const EventsResult&) const = default;
};

// The year of every record of the file by the year rule (WaterYearOfRecord).
std::vector<std::int32_t> YearsOfRecords(const PlotSnapshot& file, int yearStartMonth,
                                         const MonthEndTable& MonthEnd = kMonthEnd);

// The years of records laid out block after block, block k (from 0) of
// blockSizes[k] records being year k: a replicate's draws, each a year of
// its own (a year drawn twice is two years).
std::vector<std::int32_t> YearsOfDraws(const std::vector<std::size_t>& blockSizes);

// The events of the records in their order, record i being in the year
// years[i] (records beyond years.size() are not used). The windows run over
// every record, whatever its month; options.season decides which count.
// options.yearStartMonth is only recorded in the result: the years are
// the caller's. Options that EventOptionsError refuses give no duration.
// A long record shares the work among up to `threads` threads (0: the
// usable cores), with the same results.
EventsResult EventsOfRecords(const PlotSnapshot& records, const std::vector<std::int32_t>& years,
                             const AnalysisOptions& options, const EventOptions& events,
                             const MonthEndTable& MonthEnd = kMonthEnd, unsigned threads = 1);

// The events of a file's records (the period applied, not the season), in
// the years of the year rule.
EventsResult EventsOfFile(const PlotSnapshot& periodCut, const AnalysisOptions& options,
                          const EventOptions& events, const MonthEndTable& MonthEnd = kMonthEnd,
                          unsigned threads = 1);

// The empirical level at return period T from the maxima ranked largest
// first: linear in the Gumbel variate between the two maxima whose
// plotting positions enclose 1/T (the maximum itself where 1/T is its
// position); none outside the first and last positions or below 2 maxima.
std::optional<double> EmpiricalLevel(const std::vector<double>& descending, double T,
                                     PlottingPosition position);

// What the result says besides its figures: the years left out, and the
// durations with too few years for return levels or the GEV fit.
std::vector<std::string> EventNotes(const EventsResult& events);

}  // namespace drainedf
