// What a command gave for one record: the file it analysed, the boxes after
// it, its notes, the options it analysed with and, for a measured record,
// its facts. The window shows it and
// copies it, the comparison table has a row of it, the CSV and the report
// write it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/measured_facts.h"
#include "commands/form_text.h"

namespace drainedf {

struct RecordResult {
  std::string file;  // the path, as the command was given it
  FormText text;     // the boxes after the command
  // What the status bar (or the report's Note lines) tells besides the figures.
  std::vector<std::string> notes;
  AnalysisOptions options;
  // A measured record's completeness, how it was read, its notes; none for
  // a plot file.
  std::optional<MeasuredFacts> measured;
  bool operator==(const RecordResult&) const = default;
};

}  // namespace drainedf
