// The intervals of the design figures, as data: what they were asked with
// and what the bootstrap over years gave (intervals.h computes them).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/bootstrap.h"
#include "commands/form_text.h"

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

// The intervals of the fitted return levels of one duration at the return
// periods of the event options, in their order: none where a replicate has
// no such level.
struct LevelIntervals {
  int days = 1;
  std::vector<std::optional<Interval>> gumbel;
  std::vector<std::optional<Interval>> gev;
  bool operator==(const LevelIntervals&) const = default;
};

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
  // With events: the intervals of the fitted levels, one per duration in
  // the order of the event options.
  std::vector<LevelIntervals> levels;
  // Why there is no interval, or that it rests on few years.
  std::vector<std::string> notes;

  bool HasIntervals() const { return annual.has_value(); }
  bool operator==(const IntervalResult&) const = default;
};

}  // namespace drainedf
