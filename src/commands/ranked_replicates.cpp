#include "commands/ranked_replicates.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "analysis/exact.h"
#include "analysis/exceedance.h"
#include "analysis/plot_file.h"
#include "analysis/ranking.h"
#include "analysis/statistics.h"
#include "analysis/text_number.h"

namespace drainedf {
namespace {

// The slots that picks read: asked for in a first round of the picks, then
// read in one pass over the sample for the second.
struct SlotsAsked {
  std::vector<std::int64_t>* slots;
};
float SlotOf(const SlotsAsked& s, std::int64_t i) {
  s.slots->push_back(i);
  return 0.0f;
}

struct SlotsRead {
  std::span<const std::int64_t> slots;
  std::span<const float> values;
};
float SlotOf(const SlotsRead& s, std::int64_t i) {
  const auto at = std::lower_bound(s.slots.begin(), s.slots.end(), i);
  return s.values[static_cast<std::size_t>(at - s.slots.begin())];
}

// The slots asked for, ascending, each once, and their values.
struct SlotValues {
  std::vector<std::int64_t> slots;
  std::vector<float> values;
  void Read(const DrawnSample& sample) {
    std::sort(slots.begin(), slots.end());
    slots.erase(std::unique(slots.begin(), slots.end()), slots.end());
    values.resize(slots.size());
    sample.Read(slots, values);
  }
  SlotsRead Reader() const { return {slots, values}; }
};

}  // namespace

bool RankedReplicates::Apply(const Workbench& bench, const PlotSnapshot& records) {
  if (bench.CheckProbability()) return false;
  return std::none_of(records.flows.begin(), records.flows.end(),
                      [](float v) { return std::isnan(v); });
}

RankedReplicates::RankedReplicates(const Workbench& bench, const PlotSnapshot& records,
                                   const YearBlocks& blocks)
    : bench_(bench),
      records_(records),
      blocks_(blocks),
      flows_(records, blocks, bench.State().MonthEnd, bench.Options().season) {
  const FormText& t = bench.Text();
  for (std::size_t j = 0; j < kBandPoints; ++j) bandP_[j] = FractionOfPercentText(BandTexts()[j]);
  if (t.lookup == LookupMode::ValueGivenPOE) {
    p_ = FractionOfPercentText(t.txtPOE);
  } else {
    q_ = RoundToSingle(ValueOfText(t.txtProb));
    if (q_ == 0.0f) q_ = DefaultLookupFlow(bench.Options().unit);
  }
}

ReplicateOutcome RankedReplicates::Figures(std::span<const std::uint32_t> draws,
                                           std::vector<std::uint32_t>& times) const {
  times.assign(blocks_.Count(), 0);
  std::int64_t records = 0;
  std::int64_t inSeason = 0;
  for (const std::uint32_t d : draws) {
    ++times[d];
    records += blocks_.RecordsOf(d);
    inSeason += flows_.RecordsOf(d);
  }
  if (records > std::numeric_limits<std::int32_t>::max())
    return {std::nullopt, kTooManyRecordsRefusal, {}};
  const AnalysisOptions& options = bench_.Options();
  if (inSeason == 0) {
    PlotFileError e =
        PlotFileError::Of(PlotFileError::Kind::NoRecordsInSeason, bench_.State().DataFile);
    e.period = options.period;
    e.season = options.season;
    return {std::nullopt, e.Message(), e.kind};
  }
  const auto Ik = static_cast<std::int32_t>(inSeason);

  // The flow-day total of the replicate's records in the season but the
  // last, in draw order: a replicate whose mean annual flow leaves the
  // single range is refused, as its file is. The mean is per year of all
  // the replicate's records.
  float total = 0.0f;
  std::int64_t left = inSeason - 1;
  const std::span<const float> flows(records_.flows);
  for (const std::uint32_t d : draws) {
    for (const RecordRun& run : flows_.RunsOf(d)) {
      const auto n = static_cast<std::size_t>(
          std::min<std::int64_t>(left, static_cast<std::int64_t>(run.last - run.first)));
      total = AddFlowDays(total, flows.subspan(run.first, n));
      left -= static_cast<std::int64_t>(n);
    }
  }
  if (!std::isfinite(MeanAnnualFlow(total, YearCountOf(static_cast<std::int32_t>(records))))) {
    const PlotFileError e =
        PlotFileError::Of(std::isfinite(total) ? PlotFileError::Kind::MeanOutOfRange
                                               : PlotFileError::Kind::TotalOutOfRange,
                          bench_.State().DataFile);
    return {std::nullopt, e.Message(), e.kind};
  }

  // The record left out: the last in the season of the last draw that has
  // one. The flow sample: the others, the zeros' signs kept.
  const auto withRecords = std::find_if(draws.rbegin(), draws.rend(),
                                        [&](std::uint32_t d) { return flows_.RecordsOf(d) > 0; });
  const LeftOut last{*withRecords, flows_.LastFlow(*withRecords)};
  const DrawnSample sample(flows_.All(), draws, times, last, true);
  const bool poeTyped = bench_.Text().lookup == LookupMode::ValueGivenPOE;
  SlotValues slots;
  const SlotsAsked ask{&slots.slots};
  for (const float p : bandP_) QuantilePickOf(ask, Ik, p);
  if (poeTyped) QuantilePickOf(ask, Ik, p_);
  slots.Read(sample);
  ReplicateFigures f;
  for (std::size_t j = 0; j < kBandPoints; ++j)
    f.band[j] = RoundForDisplay3(QuantilePickOf(slots.Reader(), Ik, bandP_[j]));
  float monthP = p_;
  if (poeTyped) {
    f.annual = ValueOfText(DoubleToText(RoundForDisplay3(QuantilePickOf(slots.Reader(), Ik, p_))));
  } else {
    const FlowRuns& runs = sample.Runs();
    const SlotsAbove above{runs.positives, sample.PositivesAbove(q_),
                           runs.plusZeros + runs.minusZeros, runs.negatives,
                           sample.NegativesAbove(q_)};
    const std::int64_t slot = FirstSlotNotAbove(above, 0.0f > q_, std::max<std::int64_t>(1, Ik));
    const std::string poe = SingleToText(ProbabilityOfSlot(slot, Ik));
    f.annual = ValueOfText(poe);
    monthP = FractionOfPercentText(poe);
  }

  // Each month's flows but the record left out, every zero as +0; a month
  // outside the season has no design flow.
  for (int m = 1; m <= 12; ++m) {
    if (!options.season.Contains(m)) {
      f.monthly[static_cast<std::size_t>(m - 1)] = std::numeric_limits<double>::quiet_NaN();
      continue;
    }
    const DrawnSample month(flows_.Month(m), draws, times,
                            flows_.LastMonth(last.block) == m ? std::optional(last) : std::nullopt,
                            false);
    const std::int64_t n = month.Count();
    slots.slots.clear();
    QuantilePickOf(ask, n, monthP);
    slots.Read(month);
    const float v = QuantilePickOf(slots.Reader(), n, monthP);
    f.monthly[static_cast<std::size_t>(m - 1)] =
        ValueOfText(DoubleToText(RoundForDisplay3(v < 0.0f ? 0.0f : v)));
  }
  return {f, {}, {}};
}

}  // namespace drainedf
