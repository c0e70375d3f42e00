/*
 * Copies the results into one list, the main record's at its head, and the workbenches into
 * another with the same indices. The first measured row then serves as the observed one for each
 * row that is neither measured nor refused.
 */
#include "commands/comparison_rows.h"

#include "commands/record_agreement.h"

namespace drainedf {

std::vector<RecordResult> ComparisonRows(const RecordResult& main, const Workbench& mainReader,
                                         const Comparison& comparison) {
  std::vector<RecordResult> rows{main};
  std::vector<const Workbench*> readers{&mainReader};
  for (std::size_t i = 0; i < comparison.Compared().size(); ++i) {
    rows.push_back(comparison.Compared()[i].result);
    readers.push_back(comparison.ReaderOf(i));
  }
  std::size_t m = 0;
  while (m < rows.size() && !rows[m].measured) ++m;
  if (m == rows.size()) return rows;
  for (std::size_t i = 0; i < rows.size(); ++i) {
    RecordResult& row = rows[i];
    if (row.measured || row.Refused()) continue;
    AgreementResult& a = row.agreement.emplace();
    a.observedFile = rows[m].file;
    // Days are paired only for equal options and with both workbenches at hand; stopping here
    // leaves the agreement in place with the file's name alone.
    if (row.options != rows[m].options || !readers[i] || !readers[m]) continue;
    a.figures = AgreementOfRecords(*readers[i], *readers[m]);
    if (a.figures)
      row.notes.insert(row.notes.end(), a.figures->notes.begin(), a.figures->notes.end());
  }
  return rows;
}

}  // namespace drainedf
