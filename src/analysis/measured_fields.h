// The fields of one line of a delimited file.
//
// A line is cut at the delimiter. A field that starts with a double quote
// runs to the closing quote and may hold the delimiter; two quotes inside
// it stand for one. Blanks around a field (spaces, and tabs unless the tab
// delimits) are no part of it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace drainedf {

class FieldSplitter {
 public:
  explicit FieldSplitter(char delimiter = ',') : delimiter_(delimiter) {}

  // Cuts line (without its line end) into fields, at most `most` of them:
  // the rest of the line is not looked at. False when a quoted field is not
  // closed on the line (UnclosedField tells which). The fields stay valid
  // until the next call.
  bool Split(std::string_view line, std::size_t most = static_cast<std::size_t>(-1));
  const std::vector<std::string_view>& Fields() const { return fields_; }
  // The number of the field, from 1, whose quote is not closed.
  std::size_t UnclosedField() const { return fields_.size() + 1; }
  char Delimiter() const { return delimiter_; }

 private:
  bool IsBlank(char c) const { return c == ' ' || (c == '\t' && delimiter_ != '\t'); }

  char delimiter_;
  std::vector<std::string_view> fields_;
  // Quoted fields with quotes inside them, unquoted.
  std::string unquoted_;
};

}  // namespace drainedf
