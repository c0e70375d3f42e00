// How well a record agrees with a measured one, on the days both hold.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "analysis/snapshot.h"

namespace drainedf {

struct Agreement {
  std::int64_t pairedDays = 0;
  // In double precision over the paired days; none where a figure is not
  // defined (no paired day, measured flows without spread or adding up to
  // 0, simulated flows without spread for KGE).
  std::optional<double> nse;
  std::optional<double> kge;
  std::optional<double> pbiasPercent;
  // The record's annual design flow minus the measured record's, each from
  // its own whole record.
  double annualDesignFlowDifference = 0.0;
  // Dates of the record near mid-day; records on a day paired already.
  std::vector<std::string> notes;
  bool operator==(const Agreement&) const = default;
};

// The calendar day of each record (calendar.h), kNoCalendarDay where it has
// none. A dated record carries its own. A plot file's record has the year Y
// and the day number d of its date (month.h); where the first record of a
// year (in file order) has d = 0, that year's day numbers count from 0, so
// day d is the year's calendar day d + 1; otherwise day d is calendar day d.
// A day number beyond the year's days, and a year outside 1 to 9999, give
// no calendar day. nearMidDay, when given, counts the dates whose product
// (date - Y) x D lies within a tenth of a day of a half: written as
// (day - 0.5) / D, they sit on the rounding edge of d and may pair a day
// late.
inline constexpr std::int32_t kNoCalendarDay = std::numeric_limits<std::int32_t>::min();
std::vector<std::int32_t> CalendarDaysOf(const PlotSnapshot& record,
                                         std::int64_t* nearMidDay = nullptr);

// The agreement of `record` (simulated, s) with `measured` (o): every
// record of each is paired by calendar day, a day of the record pairing its
// first record only; the pairs in the record's order. With the sums taken
// in that order in double precision (means as sums over n):
//   NSE = 1 - sum (s - o)^2 / sum (o - mean o)^2;
//   r = sum (s - mean s)(o - mean o) / sqrt(sum (s - mean s)^2 x sum (o - mean o)^2)
//   (exactly 1 for equal flows),
//   the ratio of the standard deviations sqrt(sum (s - mean s)^2 / n) /
//   sqrt(sum (o - mean o)^2 / n), beta = mean s / mean o, and
//   KGE = 1 - sqrt((r - 1)^2 + (ratio - 1)^2 + (beta - 1)^2);
//   PBIAS = 100 sum (s - o) / sum o.
// The design flows are the two records' annual design flows as the
// commands give them.
Agreement AgreementOf(const PlotSnapshot& record, const PlotSnapshot& measured,
                      double recordDesignFlow, double measuredDesignFlow);

}  // namespace drainedf
