// How sure the design figures are: intervals by a bootstrap over whole
// years. Each replicate is a file holding the records of the years drawn,
// analysed by the read command with the typed values and options of the
// workbench; an interval is read from the replicates' figures.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "analysis/bootstrap.h"
#include "analysis/events.h"
#include "commands/form_text.h"
#include "commands/interval_result.h"
#include "commands/workbench.h"

namespace drainedf {

// How a computation of intervals goes: its progress (the replicates done and
// all of them, told on the calling thread) and the flag that cancels it.
struct IntervalRun {
  std::function<void(std::size_t done, std::size_t total)> progress;
  const std::atomic<bool>* cancel = nullptr;
};

// The intervals of the figures that the workbench's last read (or
// recalculate) command gave, from the records it holds (cut to the period,
// all months) with its typed values, options and month ends, on the
// threads of its Sharing(). The years are those of Options().yearStartMonth;
// a season is applied to each replicate as to a file. The workbench is only
// read. Nothing when the run was cancelled. With events, the same
// replicates give the intervals of the fitted return levels: in each, the
// events of its records with every drawn block a year of its own
// (level_intervals.h).
std::optional<IntervalResult> ComputeIntervals(const Workbench& bench,
                                               const IntervalOptions& options,
                                               const IntervalRun& run = {},
                                               const EventOptions* events = nullptr);

// The figures of one replicate as its boxes show them: the annual figure
// (the design flow or its P.O.E.), the twelve monthly design flows (NaN for
// an empty box) and the band's design flows (the flow the lookup shows for
// each POE typed).
struct ReplicateFigures {
  double annual = 0.0;
  std::array<double, 12> monthly{};
  std::array<double, kBandPoints> band{};
  bool operator==(const ReplicateFigures&) const = default;
};

// The figures of the workbench's read command on the replicate's records,
// with the workbench's typed values and options. The records are those of a
// replicate as BuildReplicate gives them; `bench` is copied, never changed.
// The refusal's message (and the file's error) when the command refuses them.
struct ReplicateOutcome {
  std::optional<ReplicateFigures> figures;
  std::string refusal;
  std::optional<PlotFileError::Kind> fileError;
};
ReplicateOutcome FiguresOfReplicate(const Workbench& bench,
                                    std::shared_ptr<const PlotSnapshot> records);

}  // namespace drainedf
