/*
 * Words a season for the user, checks the months in the options, and cuts a period's snapshot down
 * to the records of a season. The cut works on a copy: MonthOfRecord tells each record's month,
 * KeepRecords closes the gaps, and the entry count is then set here. A refused cut gives back an
 * error and no snapshot.
 */
#include "analysis/season.h"

#include <limits>

#include "analysis/month.h"

namespace drainedf {

std::string SeasonText(const Season& season) {
  const auto name = [](int month) -> std::string {
    // A month outside 1 to 12 is written as its number, so kMonthNames is not indexed past its
    // ends.
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::to_string(month);
  };
  if (season.first == season.last) return name(season.first);
  return name(season.first) + " to " + name(season.last);
}

std::optional<std::string> AnalysisOptionsError(const AnalysisOptions& options) {
  const auto isMonth = [](int m) { return m >= 1 && m <= 12; };
  const Season& s = options.season;
  // Each month is checked alone; their order is not, since 11-3 runs over the new year.
  if (!isMonth(s.first) || !isMonth(s.last))
    return "A season runs from a month to a month, each from 1 to 12 (11-3 is November to "
           "March); "
           + std::to_string(s.first) + "-" + std::to_string(s.last) + " is not.";
  if (!isMonth(options.yearStartMonth))
    return "The year starts in a month from 1 to 12; " + std::to_string(options.yearStartMonth)
           + " is not.";
  return std::nullopt;
}

SnapshotResult CutToSeason(const PlotSnapshot& periodCut, const std::string& path,
                           const AnalysisOptions& options, const MonthEndTable& MonthEnd) {
  SnapshotResult result;
  if (options.season.IsWholeYear()) {
    result.snapshot = periodCut;
    return result;
  }
  // All but the records stays as it was: the years to choose from, the
  // identity, what else the reader found.
  PlotSnapshot cut = periodCut;
  const std::size_t kept = KeepRecords(
      cut, [&](std::size_t i) { return options.season.Contains(MonthOfRecord(cut, i, MonthEnd)); });
  if (kept == 0) {
    PlotFileError e = PlotFileError::Of(PlotFileError::Kind::NoRecordsInSeason, path);
    e.period = options.period;
    e.season = options.season;
    result.error = std::move(e);
    return result;
  }
  // Checked before the cast below, as entryCount holds 32 bits only.
  if (kept > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    PlotFileError e = PlotFileError::Of(PlotFileError::Kind::TooManyEntries, path);
    e.entries = static_cast<std::int64_t>(kept);
    result.error = std::move(e);
    return result;
  }
  cut.entryCount = static_cast<std::int32_t>(kept);
  result.snapshot = std::move(cut);
  return result;
}

}  // namespace drainedf
