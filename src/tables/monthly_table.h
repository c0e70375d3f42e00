// The table of the monthly design flow chart, read from the box texts.
#pragma once

#include <array>
#include <string>

#include "analysis/analysis_options.h"

namespace drainedf {

inline constexpr std::array<const char*, 12> kMonthLabels = {
    "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct MonthlyTable {
  std::array<std::string, 12> labels;  // column 0
  std::array<float, 12> monthly{};     // column 1, series 1: f(m)
  std::array<float, 12> annual{};      // column 2, series 2: a in every row
};

// f(m) is the number in the box of month m, a the number in txtProb, each
// read as typed text and held in single precision. A month outside the
// season has no design flow: f(m) is not a number, and the chart draws no
// bar for it.
MonthlyTable BuildMonthlyTable(const std::array<std::string, 12>& monthlyBoxes,
                               const std::string& txtProb, const Season& season = {});

}  // namespace drainedf
