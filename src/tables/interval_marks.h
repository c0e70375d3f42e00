// What the charts draw of the intervals of a record's figures: the band
// around its exceedance curve, the whiskers of its monthly design flows and
// of its annual design flow; and the words in which a readout tells them.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace drainedf {

// A lower and an upper bound of a figure, per day in the unit of the
// analysis (the values that the results show for them).
struct FlowInterval {
  double lower = 0.0;
  double upper = 0.0;
  bool operator==(const FlowInterval&) const = default;
};

// A point of the exceedance chart's band: at a POE in percent, the interval
// of the design flow at that POE. Drawn as a translucent area in the
// record's colour, the points joined in the order given (rising POE).
struct BandPoint {
  double poe = 0.0;
  double lower = 0.0;
  double upper = 0.0;
  bool operator==(const BandPoint&) const = default;
};

// The whiskers of the monthly chart: the interval of each month's design
// flow (none for a month without one, as outside a season) and of the
// annual design flow (drawn as a band along the annual line).
struct MonthlyWhiskers {
  std::array<std::optional<FlowInterval>, 12> months;
  std::optional<FlowInterval> annual;
  bool operator==(const MonthlyWhiskers&) const = default;
};

// The band point that stands for a POE: the one nearest to it, as long as
// poe lies within half the step to the next point on its side (beyond the
// band's ends, half the step next to them); nothing otherwise.
std::optional<std::size_t> BandPointAt(const std::vector<BandPoint>& band, double poe);

// "90 % interval at 5.5 %: 0.14 to 0.17 in/day", in the boxes' number form.
std::string BandReadoutText(double confidence, const BandPoint& point, const std::string& unit);

// "90 % interval: 0.14 to 0.17 in/day", in the boxes' number form.
std::string IntervalReadoutText(double confidence, const FlowInterval& interval,
                                const std::string& unit);

}  // namespace drainedf
