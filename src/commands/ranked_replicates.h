// The figures of bootstrap replicates read from the ranks of their flows,
// without a copy of their records: a replicate's figures are picks from its
// flows sorted (all of them, and each month's), and the one sum among its
// results (the flow-day total, which can refuse the replicate) is added over
// the drawn blocks' records in draw order, as over the replicate's file.
// The figures are those that FiguresOfReplicate gives on the replicate's
// records, to the bit.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "analysis/bootstrap.h"
#include "analysis/drawn_flows.h"
#include "commands/intervals.h"
#include "commands/workbench.h"

namespace drainedf {

class RankedReplicates {
 public:
  // Whether the workbench's read command on any replicate of these records
  // can be read so: a typed P.O.E. in range, and no flow that is NaN. A
  // season is applied to each replicate as to a file: its records in the
  // season's months are those analysed.
  static bool Apply(const Workbench& bench, const PlotSnapshot& records);

  // The records as the workbench holds them (cut to the period), in their
  // blocks; both must outlive this.
  RankedReplicates(const Workbench& bench, const PlotSnapshot& records, const YearBlocks& blocks);

  // The figures of the replicate that draws `draws`; `times` is the
  // caller's buffer, used again by each replicate.
  ReplicateOutcome Figures(std::span<const std::uint32_t> draws,
                           std::vector<std::uint32_t>& times) const;

 private:
  const Workbench& bench_;
  const PlotSnapshot& records_;
  const YearBlocks& blocks_;
  DrawnFlows flows_;
  std::array<float, kBandPoints> bandP_{};  // the band's P.O.E.s as fractions
  float p_ = 0.0f;                          // the P.O.E. typed, as a fraction
  float q_ = 0.0f;                          // the flow typed (or put in place of 0)
};

}  // namespace drainedf
