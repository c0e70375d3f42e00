/*
 * Collects the fitted return levels of bootstrap replicates in columns and reads an interval from
 * each column. Every column gets its full length at construction, so Put calls for different
 * replicates write different elements and their order does not matter. Intervals comes last and
 * once, because it moves complete columns out of the object.
 */
#include "commands/level_intervals.h"

#include <cmath>
#include <limits>

#include "analysis/exact.h"

namespace drainedf {

EventsResult EventsOfReplicate(const PlotSnapshot& replicate,
                               const std::vector<std::size_t>& blockSizes,
                               const AnalysisOptions& options, const EventOptions& events,
                               const MonthEndTable& MonthEnd) {
  return EventsOfRecords(replicate, YearsOfDraws(blockSizes), options, events, MonthEnd, 1);
}

// Values start at 0, not NaN, so a replicate that is never Put would count as a level of 0.
LevelColumns::LevelColumns(const EventOptions& events, std::size_t replicates)
    : events_(events),
      periods_(events.returnPeriods.size()),
      columns_(events.durations.size() * periods_ * 2, std::vector<double>(replicates)) {}

void LevelColumns::Put(std::size_t r, const EventsResult& replicate) {
  constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
  const std::size_t D = events_.durations.size();
  for (std::size_t d = 0; d < D; ++d) {
    const ReturnLevels* levels =
        d < replicate.durations.size() ? &replicate.durations[d].returnLevels : nullptr;
    for (std::size_t i = 0; i < periods_; ++i) {
      // A duration, period or fit that the replicate lacks becomes an empty optional, stored below
      // as NaN.
      const std::optional<double> fits[2] = {
          levels && i < levels->gumbel.size() ? levels->gumbel[i] : std::nullopt,
          levels && i < levels->gev.size() ? levels->gev[i] : std::nullopt};
      // With 3 periods, duration 1, period 2 and the GEV fit go to column (1 * 3 + 2) * 2 + 1 =
      // 11.
      for (std::size_t fit = 0; fit < 2; ++fit)
        columns_[(d * periods_ + i) * 2 + fit][r] =
            fits[fit] && std::isfinite(*fits[fit]) ? RoundForDisplay3(*fits[fit]) : kNone;
    }
  }
}

std::vector<LevelIntervals> LevelColumns::Intervals(double confidence) {
  std::vector<LevelIntervals> intervals;
  for (std::size_t d = 0; d < events_.durations.size(); ++d) {
    LevelIntervals& l = intervals.emplace_back();
    l.days = events_.durations[d];
    for (std::size_t i = 0; i < periods_; ++i) {
      for (std::size_t fit = 0; fit < 2; ++fit) {
        std::vector<double>& values = columns_[(d * periods_ + i) * 2 + fit];
        // Without replicates the columns are empty and give no interval.
        bool complete = !values.empty();
        for (const double v : values) complete = complete && !std::isnan(v);
        (fit == 0 ? l.gumbel : l.gev)
            .push_back(complete ? std::optional<Interval>(IntervalOf(std::move(values), confidence))
                                : std::nullopt);
      }
    }
  }
  return intervals;
}

}  // namespace drainedf
