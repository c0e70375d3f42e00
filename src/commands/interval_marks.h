// What the charts draw of a record's intervals, from what the bootstrap
// gave: the band around its exceedance curve and the whiskers of its
// monthly design flows and annual design flow. The report's charts and the
// window's draw the same.
#pragma once

#include <vector>

#include "commands/interval_result.h"
#include "tables/interval_marks.h"

namespace drainedf {

// The band's points, at rising POEs.
std::vector<BandPoint> BandOf(const IntervalResult& intervals);

// Each month's interval and the annual design flow's (none while a flow is
// looked up: its interval is one of P.O.E.s).
MonthlyWhiskers WhiskersOf(const IntervalResult& intervals);

}  // namespace drainedf
