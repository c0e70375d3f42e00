// The flows of bootstrap replicates ranked without copying their records:
// each sample's flows (all of them, and each month's) sorted once for all
// replicates, largest first, each flow with its block; a replicate's slots
// are read by one pass over them, each flow counted as often as its block
// is drawn. A replicate's samples leave out its last record, as the passes
// over a file leave out its last one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/analysis_state.h"
#include "analysis/bootstrap.h"
#include "analysis/snapshot.h"

namespace drainedf {

// How many of a sample's flows fall in each run of its slots, largest first.
struct FlowRuns {
  std::int64_t positives = 0;
  std::int64_t plusZeros = 0;
  std::int64_t minusZeros = 0;
  std::int64_t negatives = 0;
  std::int64_t Count() const { return positives + plusZeros + minusZeros + negatives; }
};

// One sample's flows over the blocks: those that are not 0, largest first
// (the positive ones, then the negative ones), each with its block; the runs
// of each block; where each block's last record stands among them (-1: it is
// a zero, or not in this sample).
struct BlockFlows {
  std::vector<float> values;
  std::size_t positives = 0;  // the positive values come first
  std::vector<std::uint32_t> blocks;
  std::vector<FlowRuns> runs;
  std::vector<std::int64_t> lastAt;
};

// The flows of a file's records in the blocks of their years, those of the
// season's months alone (each record's month MonthOfRecord with MonthEnd):
// all of them, and each month's. None of the flows may be NaN.
class DrawnFlows {
 public:
  DrawnFlows(const PlotSnapshot& file, const YearBlocks& blocks, const MonthEndTable& MonthEnd,
             const Season& season = {});

  const BlockFlows& All() const { return all_; }
  const BlockFlows& Month(int month) const { return months_[static_cast<std::size_t>(month - 1)]; }
  // Each block's records in the season, as runs of consecutive records in
  // file order, and their number.
  std::span<const RecordRun> RunsOf(std::size_t block) const;
  std::int64_t RecordsOf(std::size_t block) const { return records_[block]; }
  // The month and flow of each block's last record in the season (a block
  // with records in it).
  int LastMonth(std::size_t block) const { return lastMonth_[block]; }
  float LastFlow(std::size_t block) const { return lastFlow_[block]; }

 private:
  BlockFlows all_;
  std::array<BlockFlows, 12> months_;
  std::vector<RecordRun> runs_;
  std::vector<std::size_t> firstRun_;  // block b's runs: firstRun_[b] to firstRun_[b + 1] - 1
  std::vector<std::int64_t> records_;
  std::vector<std::uint8_t> lastMonth_;
  std::vector<float> lastFlow_;
};

// The record that a replicate's samples leave out: the last record of a
// block (the last in the season, of the last draw that has one), and its flow.
struct LeftOut {
  std::uint32_t block = 0;
  float flow = 0.0f;
};

// The flows that a replicate holds of one sample: each block's as often as
// it is drawn (`times`, by block), less the record left out when it belongs
// to the sample. Slots from 1 read the flows largest first: the
// positive ones, the zeros (+0 before -0, or every zero as +0 when the zeros'
// signs are not kept), then the negative ones; other slots read 0.
class DrawnSample {
 public:
  DrawnSample(const BlockFlows& flows, std::span<const std::uint32_t> draws,
              std::span<const std::uint32_t> times, const std::optional<LeftOut>& leftOut,
              bool signedZeros);

  const FlowRuns& Runs() const { return runs_; }
  std::int64_t Count() const { return runs_.Count(); }
  // The slots asked for, ascending, each once: their values in `values`.
  void Read(std::span<const std::int64_t> slots, std::span<float> values) const;
  // How many of the positive flows, and of the negative ones, are above q.
  std::int64_t PositivesAbove(float q) const;
  std::int64_t NegativesAbove(float q) const;

 private:
  const BlockFlows& flows_;
  std::span<const std::uint32_t> times_;
  std::int64_t skip_ = -1;  // the position left out, if it is a flow not 0
  FlowRuns runs_;

  std::int64_t CountAbove(float q, std::size_t from, std::size_t to) const;
};

}  // namespace drainedf
