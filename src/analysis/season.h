// The season's cut: what a command analyses of the period's records when it
// looks at some months of the year only.
#pragma once

#include <optional>
#include <string>

#include "analysis/analysis_options.h"
#include "analysis/plot_file.h"
#include "analysis/snapshot.h"

namespace drainedf {

// "November to March"; "June" for a season of one month; "January to
// December" for the whole year.
std::string SeasonText(const Season& season);

// Why the season or the water year's first month cannot be used, in the
// words shown to the user (a month outside 1 to 12); nothing when they can.
std::optional<std::string> AnalysisOptionsError(const AnalysisOptions& options);

// The snapshot of the file holding only those records of `periodCut` whose
// month (MonthOfRecord) lies in options.season, in file order, one entry
// each; the years the period can choose from and the file's identity stay.
// periodCut is what LoadPlotSnapshot gives with the same options (the
// period applied, not the season), or a snapshot built like one. A season
// without any of the records refuses the command: the error names the path,
// the season and the period. The whole year leaves the snapshot as it is.
SnapshotResult CutToSeason(const PlotSnapshot& periodCut, const std::string& path,
                           const AnalysisOptions& options,
                           const MonthEndTable& MonthEnd = kMonthEnd);

}  // namespace drainedf
