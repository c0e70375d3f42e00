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
#include "commands/form_text.h"
#include "commands/workbench.h"

namespace drainedf {

// What the intervals are asked with. The values are checked, not trusted:
// IntervalOptionsError says what is out of range.
struct IntervalOptions {
  double confidence = 90.0;        // percent, 50 to 99.9
  std::int64_t replicates = 1000;  // 100 to 100,000
  std::int64_t seed = 1;           // 0 to 4294967295
  bool operator==(const IntervalOptions&) const = default;
};

// Why options cannot be used, in words for the user; nothing when they can.
std::optional<std::string> IntervalOptionsError(const IntervalOptions& options);

// The band around the exceedance curve: the POEs (percent) 0.5, 1, 1.5, ...
// 50, at each the interval of the annual design flow typed there.
inline constexpr std::size_t kBandPoints = 100;
double BandPOE(std::size_t point);

// A figure's interval: its bounds as the figure is shown (with its display
// rounding; DoubleToText of a bound gives the text of its box).
struct IntervalResult {
  IntervalOptions options;
  std::int32_t years = 0;  // the distinct years of the records: the blocks drawn
  // Which figure `annual` is of: the annual design flow (ValueGivenPOE) or,
  // when a flow is typed, its P.O.E. in percent.
  LookupMode lookup = LookupMode::ValueGivenPOE;
  std::optional<Interval> annual;
  // January first; none for a month whose box is empty.
  std::array<std::optional<Interval>, 12> monthly{};
  struct BandPoint {
    double poe = 0.0;  // percent
    Interval flow;
    bool operator==(const BandPoint&) const = default;
  };
  std::vector<BandPoint> band;  // kBandPoints of them, or none without intervals
  // Why there is no interval, or that it rests on few years.
  std::vector<std::string> notes;

  bool HasIntervals() const { return annual.has_value(); }
  bool operator==(const IntervalResult&) const = default;
};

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
// read. Nothing when the run was cancelled.
std::optional<IntervalResult> ComputeIntervals(const Workbench& bench,
                                               const IntervalOptions& options,
                                               const IntervalRun& run = {});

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
