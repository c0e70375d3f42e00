/*
 * Compares two workbenches' last records; the design flows are parsed back from the txtProb texts,
 * so they carry the boxes' precision.
 */
#include "commands/record_agreement.h"

#include "analysis/text_number.h"

namespace drainedf {

std::optional<Agreement> AgreementOfRecords(const Workbench& simulated, const Workbench& measured) {
  const auto record = simulated.LastRecord();
  const auto observed = measured.LastRecord();
  if (!record || !observed) return std::nullopt;
  return AgreementOf(*record, *observed, ValueOfText(simulated.Text().txtProb),
                     ValueOfText(measured.Text().txtProb));
}

}  // namespace drainedf
