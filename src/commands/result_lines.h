// All results as label and value, in the order and words of the report's
// text form: the report prints them, the window copies them.
#pragma once

#include <string>
#include <vector>

#include "commands/form_text.h"

namespace drainedf {

// The months' names, January first.
inline constexpr const char* kMonthNames[12] = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

struct ResultLine {
  std::string label;
  std::string value;  // the box's text without its leading blank
};

// The file (the caption of the statistics frame), the boxes, then one
// "Note" line for each note.
std::vector<ResultLine> ResultLines(const FormText& text, const std::vector<std::string>& notes);

// A box's text as the results show it: without its leading blank.
std::string ShownValue(const std::string& box);

}  // namespace drainedf
