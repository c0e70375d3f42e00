// The fitted return levels of bootstrap replicates, and their intervals. In
// a replicate every drawn block is a year of its own, the k-th draw its k-th
// year, whatever dates its records hold; the n-day windows run over the
// replicate's records in order, the season deciding which count, as for any
// file.
#pragma once

#include <cstddef>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/analysis_state.h"
#include "analysis/events.h"
#include "analysis/snapshot.h"
#include "commands/interval_result.h"

namespace drainedf {

// The events of a replicate's records, laid out in blocks of blockSizes
// records, block k being year k.
EventsResult EventsOfReplicate(const PlotSnapshot& replicate,
                               const std::vector<std::size_t>& blockSizes,
                               const AnalysisOptions& options, const EventOptions& events,
                               const MonthEndTable& MonthEnd = kMonthEnd);

// The fitted levels of every replicate, one column per duration, return
// period and fit, one value per replicate, shown as the levels are (three
// decimals); read as intervals once all replicates are in.
class LevelColumns {
 public:
  LevelColumns(const EventOptions& events, std::size_t replicates);

  // Replicate r's levels. Each replicate writes only its own values.
  void Put(std::size_t r, const EventsResult& replicate);

  // The intervals at the confidence: none for a level that some replicate
  // does not have.
  std::vector<LevelIntervals> Intervals(double confidence);

 private:
  EventOptions events_;
  std::size_t periods_ = 0;
  // Column (d * periods + i) * 2 + fit: duration d, return period i, fit
  // 0 Gumbel and 1 GEV.
  std::vector<std::vector<double>> columns_;
};

}  // namespace drainedf
