// The HTML report of records analysed already (the window's main record and
// its comparison): the document that the report makes for their files with
// the same options, each file read once more for its SHA-256.
#pragma once

#include <string>
#include <vector>

#include "commands/analysed_record.h"
#include "report/html_document.h"

namespace drainedf {

// The document's frame around its records: DrainEDF's version, the time of
// the run, the unit and the parts of the method that the records need.
HtmlDocument HtmlDocumentOf(std::vector<RecordReport> records, FlowUnit unit);

// The first record's unit is the document's.
std::string HtmlReportOfRecords(const std::vector<AnalysedRecord>& records);

}  // namespace drainedf
