// The flow cells of a measured record: numbers and missing values.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace drainedf {

struct FlowCell {
  enum class Kind {
    Number,
    Missing,     // empty, NA, NaN, -999, -9999, -99999, -999999 or the user's code
    NotANumber,  // anything else
    OutOfRange,  // a number beyond the double range
  };
  Kind kind = Kind::NotANumber;
  double value = 0.0;  // Number: the value, correctly rounded to double
};

class FlowCellReader {
 public:
  // decimalComma: a comma stands for the decimal point (a file delimited by
  // semicolons). missing: the user's code, a text (ignoring case) or, when
  // it is a number, a value.
  FlowCellReader(bool decimalComma, std::optional<std::string> missing);

  // The cell, without the blanks and quotes around it. A number is a plain
  // decimal number: an optional sign, digits with an optional point (or
  // comma), an optional exponent.
  FlowCell Read(std::string_view cell) const;
  // Whether a cell is a number or a missing value.
  bool IsNumberOrMissing(std::string_view cell) const;

 private:
  bool decimalComma_;
  std::optional<std::string> missingText_;
  std::optional<double> missingValue_;
};

}  // namespace drainedf
