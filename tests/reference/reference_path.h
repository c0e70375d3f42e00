// A plain path through the read and recalculate commands that follows the
// passes one by one: every pass reads the text from its start, records are
// read number by number, sorts are the step-by-step Shell sort. The
// optimised commands must give exactly its box texts and tables.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "commands/form_text.h"
#include "tables/exceedance_table.h"

namespace drainedf::reference {

struct State {
  FormText text;
  std::int32_t LineCount = 0;
  float YearCount = 0.0f;
  std::vector<float> FlowSample;
  std::string file;  // the text of the file last read
};

// Nothing when the file is refused.
std::optional<ExceedanceTable> Read(State& s, const std::string& fileText);
std::optional<ExceedanceTable> Recalculate(State& s, const std::string& fileText);

}  // namespace drainedf::reference
