// The texts of the window's boxes that take part in the analysis.
//
// The boxes carry values between the commands: txtPOE and txtProb are typed
// and rewritten by the lookups, and the monthly chart reads the twelve
// monthly boxes back. FormText holds them without any widget, so that the
// window and the report run the same commands over the same texts. The
// file read (the caption of fraFile1) and whether one has been read (the
// recalculate button shown) are the Workbench's to answer.
#pragma once

#include <array>
#include <string>

namespace drainedf {

enum class LookupMode {
  ValueGivenPOE,  // OptValue: "Calculate Value Given P.O.E."
  POEGivenValue,  // optPOE: "Calculate P.O.E. Given Value"
};

// The boxes keep their names from the window's design; two of them hold
// something else than the name says (txtAvg, txtStDev). Flows are in the
// unit of the analysis (inches by default), per day unless said otherwise.
struct FormText {
  // "Number of Days": the file's entry count.
  std::string txtNoOfPoints;
  // "Number of Flow Days": the days whose drain flow is above 0.
  std::string txtFlowDays;
  // "Maximum Daily flow": the largest daily flow, to three decimals.
  std::string txtMax;
  // "Average Daily Flow": the median (not the mean) of the flow days' flows,
  // to three decimals.
  std::string txtAvg;
  // "Mean Annual Flow": the flow days' total over the years on record, to two
  // decimals (not a standard deviation).
  std::string txtStDev;
  // The probability of exceedance in percent: typed when the design flow is
  // looked up from it, written by the lookup of the flow's probability.
  std::string txtPOE = "10";
  // The annual design flow, the daily flow exceeded with the probability of
  // txtPOE: written by that lookup, typed when its probability is looked up.
  std::string txtProb;
  // The design flows of January to December at the probability of txtPOE, to
  // three decimals; the monthly chart draws whatever they hold.
  std::array<std::string, 12> txtMonthlyDesignFlow;
  LookupMode lookup = LookupMode::ValueGivenPOE;  // which option button is on

  bool operator==(const FormText&) const = default;
};

}  // namespace drainedf
