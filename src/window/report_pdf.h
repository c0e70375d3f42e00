// The design report's HTML as a PDF on A4: the text laid out by Qt's rich
// text (selectable text, tables, headings, page breaks between records) and
// each inline SVG chart drawn as vectors by Qt SVG in its place.
#pragma once

#include <QString>
#include <optional>
#include <string>

class QIODevice;

namespace drainedf {

// Writes the PDF to device (open for writing); the error, if any, in words.
std::optional<QString> WriteReportPdf(const std::string& html, QIODevice& device);

}  // namespace drainedf
