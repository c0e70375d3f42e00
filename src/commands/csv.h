// Comma-separated values as RFC 4180 writes them.
#pragma once

#include <string>
#include <vector>

namespace drainedf {

// One field: as it stands, or in double quotes (each quote doubled) when it
// holds a comma, a double quote, a carriage return or a line feed.
std::string CsvField(const std::string& value);

// One record: the fields, each as CsvField writes it, separated by commas
// and ended by CR LF.
std::string CsvLine(const std::vector<std::string>& fields);

}  // namespace drainedf
