/*
 * Turns what a user types for a column, a date order or a delimiter into the settings of a
 * measured format. The three parsers share one contract: they trim the text, then return either a
 * value with an empty message or no value with a message for the user. DateFormText goes the other
 * way and gives messages the form to show.
 */
#include "analysis/measured_format.h"

#include <limits>

#include "analysis/plain_text.h"

namespace drainedf {

Parsed<ColumnChoice> ParseColumnChoice(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  if (t.empty()) return {std::nullopt, "A column is a header name or a number from 1, not empty."};
  bool digits = true;
  for (char c : t) digits = digits && c >= '0' && c <= '9';
  // One character that is no digit makes the whole text a header name, so "-1" and "2.5" are
  // names, not bad numbers.
  if (!digits) return {ColumnChoice::Named(std::string(t)), {}};
  std::int64_t number = 0;
  for (char c : t) {
    number = number * 10 + (c - '0');
    // Leaving at the first excess keeps a long run of digits from overflowing 64 bits; "0" and
    // "00" fail the check below instead.
    if (number > std::numeric_limits<std::int32_t>::max()) break;
  }
  if (number < 1 || number > std::numeric_limits<std::int32_t>::max())
    return {std::nullopt, "Columns are numbered from 1 to "
                              + std::to_string(std::numeric_limits<std::int32_t>::max()) + ", not "
                              + QuotedText(text) + "."};
  return {ColumnChoice::Numbered(static_cast<std::int32_t>(number)), {}};
}

Parsed<DateOrder> ParseDateOrder(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  if (SameIgnoringCase(t, "ISO") || SameIgnoringCase(t, "YMD"))
    return {DateOrder::YearMonthDay, {}};
  if (SameIgnoringCase(t, "DMY")) return {DateOrder::DayMonthYear, {}};
  if (SameIgnoringCase(t, "MDY")) return {DateOrder::MonthDayYear, {}};
  return {std::nullopt, "Unknown date order " + QuotedText(text) + ": use ISO, DMY or MDY."};
}

Parsed<Delimiter> ParseDelimiter(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  if (SameIgnoringCase(t, "comma") || t == ",") return {Delimiter::Comma, {}};
  if (SameIgnoringCase(t, "semicolon") || t == ";") return {Delimiter::Semicolon, {}};
  // The untrimmed text is compared, so a lone tab matches even if trimming removes it.
  if (SameIgnoringCase(t, "tab") || text == "\t") return {Delimiter::Tab, {}};
  return {std::nullopt, "Unknown delimiter " + QuotedText(text) + ": use comma, semicolon or tab."};
}

const char* DateFormText(DateOrder order) {
  switch (order) {
    case DateOrder::YearMonthDay: return "YYYY-MM-DD";
    case DateOrder::DayMonthYear: return "DD/MM/YYYY";
    case DateOrder::MonthDayYear: return "MM/DD/YYYY";
  }
  return "";
}

}  // namespace drainedf
