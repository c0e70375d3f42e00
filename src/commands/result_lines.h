// All results as label and value, in the order and words of the report's
// text form: the report prints them, the window copies them.
#pragma once

#include <optional>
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

// The "File" line (the path shown as data) and, when they are chosen, the
// "Period" and "Season" lines.
std::vector<ResultLine> FileLines(const std::string& path, const AnalysisOptions& options = {});

// The file lines of the result's file, its figures, one "Note" line for
// each of its notes, then the lines of what else it holds: the intervals of
// its figures, its events, a measured record's facts, the agreement with a
// measured record.
std::vector<ResultLine> ResultLines(const RecordResult& result);

// The notes in one cell: separated by "; ".
std::string JoinedNotes(const std::vector<std::string>& notes);

// A box's text as the results show it: without its leading blank.
std::string ShownValue(const std::string& box);

// A message on one line, for a line of text, a JSON string or a CSV cell:
// each line break becomes ": " (after a colon, a blank).
std::string OneLineMessage(const std::string& message);

// What the results show where a figure has no value.
inline constexpr const char* kNoFigure = "-";

// A flow formed in double precision (an n-day mean, a return level, a
// difference of flows) as the results show it: Int(v * 1000 + 0.5) / 1000
// in the number form of the boxes, without the leading blank; "-" for none
// or a value that is not finite.
std::string FlowFigureText(std::optional<double> v);
// A figure to `decimals` decimals, halves up, the same way ("-" for none).
std::string DecimalsText(std::optional<double> v, int decimals);

}  // namespace drainedf
