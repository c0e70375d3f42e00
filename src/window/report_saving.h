// "Save Report As...": the design report of the records shown, written by
// the report's own writer (handed to the window by the program) and saved
// as HTML or as PDF.
#pragma once

#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "commands/analysed_record.h"

namespace drainedf {

// The report's HTML document of the records, the main record first.
using HtmlReportWriter = std::function<std::string(const std::vector<AnalysedRecord>&)>;

// Saves html to path by the name's extension: .html or .htm as it stands,
// .pdf as a PDF of it. Written whole or not at all: an existing file stays
// until the new one is complete. The error, if any, in words for the user.
std::optional<QString> SaveReport(const std::string& html, const QString& path);

}  // namespace drainedf
