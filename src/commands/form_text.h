// The texts of the window's boxes that take part in the analysis.
//
// The boxes carry values between the commands: txtPOE and txtProb are typed
// and rewritten by the lookups, and the monthly chart reads the twelve
// monthly boxes back. FormText holds them without any widget, so that the
// window and the report run the same commands over the same texts.
#pragma once

#include <array>
#include <string>

namespace drainedf {

enum class LookupMode {
  ValueGivenPOE,  // OptValue: "Calculate Value Given P.O.E."
  POEGivenValue,  // optPOE: "Calculate P.O.E. Given Value"
};

struct FormText {
  std::string fraFile1;  // caption of the statistics frame: the file read
  std::string txtNoOfPoints;
  std::string txtFlowDays;
  std::string txtMax;
  std::string txtAvg;
  std::string txtStDev;
  std::string txtPOE = "10";
  std::string txtProb;
  std::array<std::string, 12> txtMonthlyDesignFlow;
  LookupMode lookup = LookupMode::ValueGivenPOE;
  bool cmdReCalcVisible = false;

  bool operator==(const FormText&) const = default;
};

}  // namespace drainedf
