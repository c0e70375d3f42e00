// Everything of the commands' state that a refused command must leave as it
// was: the box texts and the analysis state.
#pragma once

#include <string>

#include "commands/workbench.h"

namespace drainedf {

struct Observed {
  FormText text;
  std::string dataFile;
  std::int32_t lineCount;
  float yearCount;
  RankedSample flowSample;
  bool operator==(const Observed&) const = default;
};

inline Observed Observe(const Workbench& w) {
  return {w.Text(), w.State().DataFile, w.State().LineCount, w.State().YearCount,
          w.State().FlowSample};
}

}  // namespace drainedf
