// How a measured record is read: the delimiter, the columns, the order of
// the dates, the unit of the flows, the drained area and a missing-value
// code of the user's. By default everything that the file can tell is
// found in it: the delimiter in the header line, the columns in the first
// rows, the unit in the flow column's header ("flow (L/s)").
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/measured_units.h"

namespace drainedf {

enum class Delimiter {
  FromHeader,  // a tab if the header line holds one, else a semicolon if it
               // holds one, else a comma
  Comma,
  Semicolon,  // numbers may then write their decimals after a comma
  Tab,
};

// A column of the file: found in it, or named by its header, or numbered
// from 1.
struct ColumnChoice {
  enum class By { Found, Name, Number };
  By by = By::Found;
  std::string name;         // By::Name: the header, ignoring case and blanks around it
  std::int32_t number = 0;  // By::Number: from 1

  static ColumnChoice Named(std::string name) { return {By::Name, std::move(name), 0}; }
  static ColumnChoice Numbered(std::int32_t number) { return {By::Number, {}, number}; }
  bool operator==(const ColumnChoice&) const = default;
};

// The order of a date's parts. ISO 8601 (2019-03-31) unless another order
// is named: day, month, year (31/03/2019, 31.03.2019, 31-03-2019) or month,
// day, year (03/31/2019).
enum class DateOrder { YearMonthDay, DayMonthYear, MonthDayYear };

struct MeasuredFormat {
  Delimiter delimiter = Delimiter::FromHeader;
  // Found: the first column whose cells read as dates.
  ColumnChoice dateColumn;
  // Found: the column after the dates when its cells read as times of day
  // (and the dates hold none); else the dates' own times, if any.
  ColumnChoice timeColumn;
  // Found: the first column after the dates (and times) whose cells read as
  // numbers or missing-value codes.
  ColumnChoice flowColumn;
  DateOrder dateOrder = DateOrder::YearMonthDay;
  // None: the unit that the flow column's header names in brackets.
  std::optional<MeasuredUnit> unit;
  // Needed for a discharge (L/s, m3/h, m3/s, gpm).
  std::optional<DrainedArea> area;
  // A missing-value code besides empty cells, NA, NaN, -999, -9999, -99999
  // and -999999: a cell of that text (ignoring case), or of that value if
  // the code is a number.
  std::optional<std::string> missing;
  bool operator==(const MeasuredFormat&) const = default;
};

// A column as the user names it: a whole number from 1 is a column's
// number, any other text a header name.
Parsed<ColumnChoice> ParseColumnChoice(std::string_view text);
// "ISO" (or "YMD"), "DMY" or "MDY", ignoring case.
Parsed<DateOrder> ParseDateOrder(std::string_view text);
// "comma" (","), "semicolon" (";") or "tab", ignoring case.
Parsed<Delimiter> ParseDelimiter(std::string_view text);

// The forms that a date takes in the order, for messages: "YYYY-MM-DD",
// "DD/MM/YYYY", "MM/DD/YYYY".
const char* DateFormText(DateOrder order);

}  // namespace drainedf
