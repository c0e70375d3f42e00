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
  if (!bench.Options().season.IsWholeYear() || bench.CheckProbability()) return false;
  return std::none_of(records.flows.begin(), records.flows.end(),
                      [](float v) { return std::isnan(v); });
}

RankedReplicates::RankedReplicates(const Workbench& bench, const PlotSnapshot& records,
                                   const YearBlocks& blocks)
    : bench_(bench),
      records_(records),
      blocks_(blocks),
      flows_(records, blocks, bench.State().MonthEnd) {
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
  for (const std::uint32_t d : draws) {
    ++times[d];
    records += blocks_.RecordsOf(d);
  }
  if (draws.empty() || records > std::numeric_limits<std::int32_t>::max())
    return {std::nullopt, kTooManyRecordsRefusal, {}};
  const auto Ik = static_cast<std::int32_t>(records);

  // The flow-day total of the replicate's records but its last, in draw
  // order: a replicate whose mean annual flow leaves the single range is
  // refused, as its file is.
  float total = 0.0f;
  std::int64_t left = records - 1;
  const std::span<const float> flows(records_.flows);
  for (const std::uint32_t d : draws) {
    for (const RecordRun& run : blocks_.RunsOf(d)) {
      const auto n = static_cast<std::size_t>(
          std::min<std::int64_t>(left, static_cast<std::int64_t>(run.last - run.first)));
      total = AddFlowDays(total, flows.subspan(run.first, n));
      left -= static_cast<std::int64_t>(n);
    }
  }
  if (!std::isfinite(MeanAnnualFlow(total, YearCountOf(Ik)))) {
    const PlotFileError e =
        PlotFileError::Of(std::isfinite(total) ? PlotFileError::Kind::MeanOutOfRange
                                               : PlotFileError::Kind::TotalOutOfRange,
                          bench_.State().DataFile);
    return {std::nullopt, e.Message(), e.kind};
  }

  // The flow sample: every record but the last, the zeros' signs kept.
  const std::uint32_t last = draws.back();
  const DrawnSample sample(flows_.All(), draws, times, true, flows_.LastFlow(last), true);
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

  // Each month's flows but the last record's, every zero as +0.
  for (int m = 1; m <= 12; ++m) {
    const DrawnSample month(flows_.Month(m), draws, times, flows_.LastMonth(last) == m,
                            flows_.LastFlow(last), false);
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
