// A measured record's facts and a record's agreement with a measured one as
// the results show them: labelled lines, and the cells of their columns.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/measured_facts.h"
#include "commands/record_result.h"
#include "commands/result_lines.h"

namespace drainedf {

// "Days Present", "Days Missing", "Flow Unit", "Drained Area" ("-" for
// none), then "Completeness YEAR" ("350 of 366 days") for each year.
std::vector<ResultLine> MeasuredLines(const MeasuredFacts& facts);
std::vector<std::string> MeasuredColumns();
std::vector<std::string> MeasuredCells(const MeasuredFacts* facts);

// The agreement's figures as shown: NSE and KGE to 3 decimals, PBIAS to 1,
// the difference of the annual design flows to 3; "-" where there is none.
// The difference is none when the P.O.E. was looked up from a typed flow:
// both records then have the same typed flow, not a design flow of their
// own.
struct AgreementFigures {
  std::string pairedDays;
  std::string nse;
  std::string kge;
  std::string pbiasPercent;
  std::string designFlowDifference;
};
AgreementFigures FiguresOf(const AgreementResult& agreement, LookupMode lookup);

// "Observed File", "Paired Days", "NSE", "KGE", "PBIAS (%)", "Annual Design
// Flow Difference (in/day)" in the unit.
std::vector<ResultLine> AgreementLines(const AgreementResult& agreement, LookupMode lookup,
                                       FlowUnit unit);
std::vector<std::string> AgreementColumns(FlowUnit unit);
std::vector<std::string> AgreementCells(const AgreementResult* agreement, LookupMode lookup);

// "No agreement: " and why, on one line.
std::string NoAgreementNote(const std::string& why);

}  // namespace drainedf
