/*
 * Writes records as comma-separated text, quoting only the fields that need it.
 */
#include "commands/csv.h"

namespace drainedf {

std::string CsvField(const std::string& value) {
  // For example a"b becomes "a""b", while an empty value stays empty, without quotes.
  if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
  std::string quoted = "\"";
  for (char c : value) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvLine(const std::vector<std::string>& fields) {
  std::string line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) line += ',';
    line += CsvField(fields[i]);
  }
  return line + "\r\n";
}

}  // namespace drainedf
