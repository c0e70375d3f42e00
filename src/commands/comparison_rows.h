// The rows of a comparison with what the records tell of one another: each
// simulated record's agreement with the measured record among them.
#pragma once

#include <vector>

#include "commands/comparison.h"
#include "commands/record_result.h"
#include "commands/workbench.h"

namespace drainedf {

// The main record's result (read by mainReader), then each compared
// record's. Where one of them is a measured record (the first, the main
// record first), every record that is not measured gains its agreement with
// it on the days both hold, as the report's --observed gives it, and the
// notes of that agreement; a record analysed with other options than the
// measured one, or read without its records kept (while the comparison
// catches up with a new period, unit or main record), names the measured
// file but has no figures yet.
std::vector<RecordResult> ComparisonRows(const RecordResult& main, const Workbench& mainReader,
                                         const Comparison& comparison);

}  // namespace drainedf
