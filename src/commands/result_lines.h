// All results as label and value, in the order and words of the report's
// text form: the report prints them, the window copies them.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/month.h"
#include "commands/form_text.h"
#include "commands/record_result.h"

namespace drainedf {

struct ResultLine {
  std::string label;
  std::string value;  // the box's text without its leading blank
};

// The figures alone: the five statistics, the POE, the annual design flow
// and the twelve monthly design flows, with the unit in the labels. With a
// season the fifth is the "Mean Seasonal Flow", and a month outside the
// season shows "-".
std::vector<ResultLine> FigureLines(const FormText& text, const AnalysisOptions& options = {});

// The label of the fifth statistic in the unit: "Mean Annual Flow (in)", or
// "Mean Seasonal Flow (in)" with a season.
std::string MeanFlowLabel(const AnalysisOptions& options);
// The window's caption of that label at load, in inches.
inline constexpr const char* kMeanAnnualFlowLabel = "Mean Annual Flow (in)";

// The "File" line (the path shown as data) and, when they are chosen, the
// "Period" and "Season" lines.
std::vector<ResultLine> FileLines(const std::string& path, const AnalysisOptions& options = {});

// The file lines of the result's file, its figures, then one "Note" line for
// each of its notes.
std::vector<ResultLine> ResultLines(const RecordResult& result);

// The notes in one cell: separated by "; ".
std::string JoinedNotes(const std::vector<std::string>& notes);

// A box's text as the results show it: without its leading blank.
std::string ShownValue(const std::string& box);

}  // namespace drainedf
