#include "commands/result_lines.h"

namespace drainedf {

std::string ShownValue(const std::string& box) {
  return !box.empty() && box.front() == ' ' ? box.substr(1) : box;
}

std::vector<ResultLine> ResultLines(const FormText& t, const std::vector<std::string>& notes) {
  std::vector<ResultLine> lines = {
      {"File", t.fraFile1},
      {"Number of Days", ShownValue(t.txtNoOfPoints)},
      {"Number of Flow Days", ShownValue(t.txtFlowDays)},
      {"Maximum Daily flow (in)", ShownValue(t.txtMax)},
      {"Average Daily Flow (in)", ShownValue(t.txtAvg)},
      {"Mean Annual Flow (in)", ShownValue(t.txtStDev)},
      {"P.O.E. (%)", ShownValue(t.txtPOE)},
      {"Annual Design Flow (in/day)", ShownValue(t.txtProb)},
  };
  for (int m = 0; m < 12; ++m) lines.push_back({kMonthNames[m], ShownValue(t.txtMonthlyDesignFlow[m])});
  for (const auto& n : notes) lines.push_back({"Note", n});
  return lines;
}

}  // namespace drainedf
