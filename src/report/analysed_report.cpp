/*
 * Builds the HTML report from records that are already analysed: each is paired with a fresh
 * digest of its file and turned into a RecordReport, and the list then gets its document frame.
 */
#include "report/analysed_report.h"

#include "report/file_digest.h"
#include "report/html_record.h"
#include "report/html_report.h"

namespace drainedf {

HtmlDocument HtmlDocumentOf(std::vector<RecordReport> records, FlowUnit unit) {
  HtmlDocument document;
  document.version = DRAINEDF_VERSION;
  document.runDate = RunDateText();
  document.unit = unit;
  document.records = std::move(records);
  // Reads the records from the document, because the parameter was moved from just above.
  document.method = MethodPartsOf(document.records);
  return document;
}

std::string HtmlReportOfRecords(const std::vector<AnalysedRecord>& records) {
  std::vector<RecordReport> reports;
  reports.reserve(records.size());
  for (const AnalysedRecord& r : records) {
    const std::string& file = r.outcome->result.file;
    const FileDigest digest = DigestFile(file);
    reports.push_back(HtmlRecordOf(file, *r.outcome, r.analysed.get(), digest));
  }
  // Without records there is no unit to take, so inches stand in.
  const FlowUnit unit =
      records.empty() ? FlowUnit::Inches : records.front().outcome->result.options.unit;
  return HtmlReport(HtmlDocumentOf(std::move(reports), unit));
}

}  // namespace drainedf
