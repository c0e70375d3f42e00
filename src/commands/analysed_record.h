// A record as a command left it: the outcome (figures, notes, the charts'
// tables) and the records it read. What the window hands to a writer of
// its report.
#pragma once

#include <memory>

#include "analysis/snapshot.h"
#include "commands/workbench.h"

namespace drainedf {

struct AnalysedRecord {
  const CommandOutcome* outcome = nullptr;       // a command that ran
  std::shared_ptr<const PlotSnapshot> analysed;  // none: nothing is known of the bytes read
};

}  // namespace drainedf
