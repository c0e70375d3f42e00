#include "analysis/season.h"

#include <limits>

#include "analysis/month.h"

namespace drainedf {

std::string SeasonText(const Season& season) {
  const auto name = [](int month) -> std::string {
    return month >= 1 && month <= 12 ? kMonthNames[month - 1] : std::to_string(month);
  };
  if (season.first == season.last) return name(season.first);
  return name(season.first) + " to " + name(season.last);
}

std::optional<std::string> AnalysisOptionsError(const AnalysisOptions& options) {
  const auto isMonth = [](int m) { return m >= 1 && m <= 12; };
  const Season& s = options.season;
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
  const PlotSnapshot& s = periodCut;
  const bool dated = !s.days.empty();
  PlotSnapshot cut;
  cut.firstYear = s.firstYear;
  cut.lastYear = s.lastYear;
  cut.identity = s.identity;
  const std::size_t records = std::min(s.dates.size(), s.flows.size());
  for (std::size_t i = 0; i < records; ++i) {
    if (!options.season.Contains(MonthOfRecord(s, i, MonthEnd))) continue;
    cut.dates.push_back(s.dates[i]);
    cut.flows.push_back(s.flows[i]);
    if (dated) cut.days.push_back(s.days[i]);
  }
  if (cut.dates.empty()) {
    PlotFileError e = PlotFileError::Of(PlotFileError::Kind::NoRecordsInSeason, path);
    e.period = options.period;
    e.season = options.season;
    result.error = std::move(e);
    return result;
  }
  const auto kept = static_cast<std::int64_t>(cut.dates.size());
  if (kept > std::numeric_limits<std::int32_t>::max()) {
    PlotFileError e = PlotFileError::Of(PlotFileError::Kind::TooManyEntries, path);
    e.entries = kept;
    result.error = std::move(e);
    return result;
  }
  cut.entryCount = static_cast<std::int32_t>(kept);
  result.snapshot = std::move(cut);
  return result;
}

}  // namespace drainedf
