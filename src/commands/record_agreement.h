// The agreement of two records that workbenches have read: a simulated
// record and a measured one.
#pragma once

#include <optional>

#include "analysis/agreement.h"
#include "commands/workbench.h"

namespace drainedf {

// The agreement of the record that `simulated` last read with the record
// that `measured` last read (agreement.h), with the annual design flows that
// their last commands left in txtProb (the flows at the typed P.O.E.).
// Nothing until both have read a file.
std::optional<Agreement> AgreementOfRecords(const Workbench& simulated, const Workbench& measured);

}  // namespace drainedf
