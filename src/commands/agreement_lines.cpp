/*
 * Turns a measured record's facts and an agreement's figures into text, both as labelled lines and
 * as table cells. Cells and column names are matched by position, so their order and number must
 * stay the same. FiguresOf words the figures, AgreementLines puts them under the names from
 * AgreementColumns, and AgreementCells takes the values of those lines. A missing figure shows as
 * kNoFigure, while a missing record gives empty cells.
 */
#include "commands/agreement_lines.h"

#include "analysis/measured_units.h"
#include "analysis/visible_text.h"

namespace drainedf {
namespace {

std::string AreaText(const MeasuredFacts& facts) {
  return facts.area ? DrainedAreaText(*facts.area) : std::string(kNoFigure);
}

}  // namespace

std::vector<ResultLine> MeasuredLines(const MeasuredFacts& facts) {
  std::vector<ResultLine> lines = {
      {"Days Present", std::to_string(facts.daysPresent)},
      {"Days Missing", std::to_string(facts.daysMissing)},
      {"Flow Unit", MeasuredUnitName(facts.unit)},
      {"Drained Area", AreaText(facts)},
  };
  // The number of years differs between records, so these lines have no counterpart in
  // MeasuredColumns.
  for (const YearCompleteness& y : facts.completeness)
    lines.push_back({"Completeness " + std::to_string(y.year),
                     std::to_string(y.present) + " of " + std::to_string(y.days) + " days"});
  return lines;
}

std::vector<std::string> MeasuredColumns() {
  return {"Days Present", "Days Missing", "Flow Unit", "Drained Area"};
}

std::vector<std::string> MeasuredCells(const MeasuredFacts* facts) {
  // An empty cell for each column keeps the rest of the row in place.
  if (!facts) return std::vector<std::string>(MeasuredColumns().size());
  return {std::to_string(facts->daysPresent), std::to_string(facts->daysMissing),
          MeasuredUnitName(facts->unit), AreaText(*facts)};
}

AgreementFigures FiguresOf(const AgreementResult& a, LookupMode lookup) {
  // Each figure starts as missing, so the early return and the skipped difference below need no
  // text of their own.
  AgreementFigures f{kNoFigure, kNoFigure, kNoFigure, kNoFigure, kNoFigure};
  if (!a.figures) return f;
  const Agreement& g = *a.figures;
  f.pairedDays = std::to_string(g.pairedDays);
  f.nse = DecimalsText(g.nse, 3);
  f.kge = DecimalsText(g.kge, 3);
  f.pbiasPercent = DecimalsText(g.pbiasPercent, 1);
  if (lookup == LookupMode::ValueGivenPOE)
    f.designFlowDifference = FlowFigureText(g.annualDesignFlowDifference);
  return f;
}

std::vector<ResultLine> AgreementLines(const AgreementResult& a, LookupMode lookup, FlowUnit unit) {
  const AgreementFigures f = FiguresOf(a, lookup);
  const std::vector<std::string> columns = AgreementColumns(unit);
  // The indices rely on the order in AgreementColumns: a name inserted there shifts the labels
  // here.
  return {{columns[0], VisibleText(a.observedFile)},
          {columns[1], f.pairedDays},
          {columns[2], f.nse},
          {columns[3], f.kge},
          {columns[4], f.pbiasPercent},
          {columns[5], f.designFlowDifference}};
}

std::vector<std::string> AgreementColumns(FlowUnit unit) {
  return {"Observed File", "Paired Days", "NSE",
          "KGE",           "PBIAS (%)",   InUnit("Annual Design Flow Difference (in/day)", unit)};
}

std::vector<std::string> AgreementCells(const AgreementResult* a, LookupMode lookup) {
  if (!a) return std::vector<std::string>(AgreementColumns(FlowUnit::Inches).size());
  std::vector<std::string> cells;
  // The unit appears in a label alone and the labels are dropped, so any unit would give the same
  // cells.
  for (ResultLine& line : AgreementLines(*a, lookup, FlowUnit::Inches))
    cells.push_back(std::move(line.value));
  return cells;
}

std::string NoAgreementNote(const std::string& why) {
  return "No agreement: " + OneLineMessage(why);
}

}  // namespace drainedf
