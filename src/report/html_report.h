// The design report as one self-contained HTML document: the figures in
// tables, the charts as inline SVG, the notes, the inputs and the method;
// print styles for A4 and Letter. No script, no font and nothing else is
// fetched: the document names no address at all.
#pragma once

#include <string>

#include "report/html_document.h"

namespace drainedf {

std::string HtmlReport(const HtmlDocument& document);

// The method in plain words, as a section of the document: the parts that
// the document's figures need.
std::string MethodSection(const MethodParts& parts, FlowUnit unit);

// "836,515 bytes": a count with its thousands grouped.
std::string ByteCountText(std::uint64_t bytes);

}  // namespace drainedf
