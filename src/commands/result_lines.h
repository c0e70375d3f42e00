// All results as label and value, in the order and words of the report's
// text form: the report prints them, the window copies them.
#pragma once

#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "commands/form_text.h"
#include "commands/record_result.h"

namespace drainedf {

// The months' names, January first.
inline constexpr const char* kMonthNames[12] = {"January",   "February", "March",    "April",
                                                "May",       "June",     "July",     "August",
                                                "September", "October",  "November", "December"};

struct ResultLine {
  std::string label;
  std::string value;  // the box's text without its leading blank
};

// The figures alone: the five statistics, the POE, the annual design flow
// and the twelve monthly design flows, with the unit in the labels.
std::vector<ResultLine> FigureLines(const FormText& text, FlowUnit unit = FlowUnit::Inches);

// The "File" line (the path shown as data) and, when a period is chosen, the
// "Period" line.
std::vector<ResultLine> FileLines(const std::string& path, const AnalysisOptions& options = {});

// The file lines of the result's file, its figures, then one "Note" line for
// each of its notes.
std::vector<ResultLine> ResultLines(const RecordResult& result);

// The notes in one cell: separated by "; ".
std::string JoinedNotes(const std::vector<std::string>& notes);

// A box's text as the results show it: without its leading blank.
std::string ShownValue(const std::string& box);

}  // namespace drainedf
