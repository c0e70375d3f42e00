/*
 * Settles which columns hold the dates, the times and the flows, and the unit of the flows, either
 * from the user's choices or from the cells of the first rows. ResolveColumns works in a fixed
 * order: the times are looked for right beside the dates, and the flows to the right of both. Its
 * result is filled in as it goes, so a return with a problem still carries the columns settled
 * before it.
 */
#include "analysis/measured_columns.h"

#include <algorithm>

#include "analysis/measured_time.h"
#include "analysis/plain_text.h"

namespace drainedf {
namespace {

// The header without the unit in brackets at its end: "flow" of "flow (L/s)".
std::string_view WithoutUnit(std::string_view header) {
  const std::string unit = UnitInHeader(std::string(header));
  if (unit.empty()) return header;
  const std::size_t open = header.find_last_of(header.back() == ')' ? '(' : '[');
  return TrimBlanks(header.substr(0, open));
}

// The column that the choice names; nothing when it does not name one (the
// problem says why) or finds it.
std::optional<std::size_t> NamedColumn(const HeadOfFile& head, const ColumnChoice& choice,
                                       const char* role, std::optional<MeasuredProblem>& problem) {
  const auto& names = head.header;
  if (choice.by == ColumnChoice::By::Number) {
    if (static_cast<std::size_t>(choice.number) <= names.size())
      return static_cast<std::size_t>(choice.number - 1);
    problem = MeasuredProblem::AtLine(
        head.headerLine, "no column " + std::to_string(choice.number) + " for the " + role
                             + "; the header holds " + std::to_string(names.size()) + " columns.");
    return std::nullopt;
  }
  const std::string_view wanted = TrimBlanks(choice.name);
  // Whole headers are tried before headers without their unit: with the columns "flow (L/s)" and
  // "flow", the name "flow" takes the second. Among equal names the leftmost wins.
  for (std::size_t j = 0; j < names.size(); ++j)
    if (SameIgnoringCase(names[j], wanted)) return j;
  for (std::size_t j = 0; j < names.size(); ++j)
    if (SameIgnoringCase(WithoutUnit(names[j]), wanted)) return j;
  std::string list;
  // The message lists at most 12 names, so that a wide file does not swamp it; the dots added
  // below tell that more follow.
  for (std::size_t j = 0; j < names.size() && j < 12; ++j)
    list += (j > 0 ? ", " : "") + QuotedText(names[j]);
  if (names.size() > 12) list += ", ...";
  problem = MeasuredProblem::AtLine(head.headerLine, "no column is named " + QuotedText(choice.name)
                                                         + " for the " + role + "; the columns are "
                                                         + list + ".");
  return std::nullopt;
}

// Whether every first row holds a cell in column j that passes the test.
template <typename Test>
bool EveryRow(const HeadOfFile& head, std::size_t j, Test test) {
  // all_of is true for an empty range, so without this test a head with no rows would pass for any
  // column.
  if (head.rows.empty()) return false;
  return std::all_of(head.rows.begin(), head.rows.end(), [&](const std::vector<std::string>& row) {
    // A row too short to reach column j fails the test, so a single short row rules the column
    // out; in AnyRow such a row is merely passed over.
    return j < row.size() && test(row[j]);
  });
}

// Whether any first row holds a cell in column j that passes the test.
template <typename Test>
bool AnyRow(const HeadOfFile& head, std::size_t j, Test test) {
  return std::any_of(head.rows.begin(), head.rows.end(), [&](const std::vector<std::string>& row) {
    return j < row.size() && test(row[j]);
  });
}

// Needs at least one row line, as it reads both ends of the list; ResolveColumns calls it only
// after it has turned away a head without rows.
std::string RowsText(const HeadOfFile& head) {
  const std::int64_t first = head.rowLines.front();
  const std::int64_t last = head.rowLines.back();
  return first == last ? "line " + std::to_string(first)
                       : "lines " + std::to_string(first) + " to " + std::to_string(last);
}

}  // namespace

std::string UnitInHeader(const std::string& header) {
  const std::string_view h = TrimBlanks(header);
  if (h.size() < 2 || (h.back() != ')' && h.back() != ']')) return {};
  // The last opening bracket of the same kind as the closing one starts the unit, so "Q (net)
  // [mm/day]" gives "mm/day".
  const std::size_t open = h.find_last_of(h.back() == ')' ? '(' : '[');
  if (open == std::string_view::npos) return {};
  // The length leaves out both brackets: "Q (mm)" has 6 characters and its bracket at 2, so 6 - 2
  // - 2 = 2 characters remain. Empty brackets give an empty text, which callers take as no unit.
  return std::string(TrimBlanks(h.substr(open + 1, h.size() - open - 2)));
}

ColumnsResult ResolveColumns(const HeadOfFile& head, const MeasuredFormat& format,
                             const FlowCellReader& cells) {
  ColumnsResult r;
  MeasuredColumns c;
  const DateOrder order = format.dateOrder;
  const std::string form = DateFormText(order);
  auto isDateLike = [order](const std::string& cell) {
    const DateCell d = ReadDateCell(cell, order);
    return d.IsDate() || d.kind == DateCell::Kind::BeyondYear9999;
  };
  // Narrower than isDateLike: only a cell of exactly this kind lets the column to its right be
  // taken for the times.
  auto isDateAlone = [order](const std::string& cell) {
    return ReadDateCell(cell, order).kind == DateCell::Kind::Date;
  };
  auto isTime = [](const std::string& cell) { return ReadTimeCell(cell).has_value(); };
  auto isMissing = [&cells](const std::string& cell) {
    return cells.Read(cell).kind == FlowCell::Kind::Missing;
  };
  // A number out of range still marks its column as one of numbers, so the search for the flows
  // stops there instead of moving on to a later column.
  auto isNumber = [&cells](const std::string& cell) {
    const FlowCell::Kind kind = cells.Read(cell).kind;
    return kind == FlowCell::Kind::Number || kind == FlowCell::Kind::OutOfRange;
  };

  if (head.rows.empty()) {
    r.problem = MeasuredProblem::AtLine(
        head.headerLine, "the header is followed by no rows: the file holds no dates.");
    return r;
  }

  // The dates.
  if (format.dateColumn.by != ColumnChoice::By::Found) {
    const auto j = NamedColumn(head, format.dateColumn, "dates", r.problem);
    if (!j) return r;
    c.date = *j;
  } else {
    // The first column whose first row holds a date (a year beyond 9999
    // too, which that row then refuses).
    const std::vector<std::string>& first = head.rows.front();
    std::size_t j = 0;
    while (j < first.size() && !isDateLike(first[j])) ++j;
    if (j == first.size()) {
      r.problem = MeasuredProblem::AtLine(head.rowLines.front(),
                                          "no column holds a date of the form " + form + ".");
      return r;
    }
    c.date = j;
  }
  // Set before the header is tested, so that the dates' column is still reported when the header
  // is refused.
  r.date = c.date;
  // A file without a header would otherwise have its first record taken for the column names and
  // silently lost.
  if (c.date < head.header.size() && isDateLike(head.header[c.date])) {
    r.problem = MeasuredProblem::AtLine(
        head.headerLine, "it holds a date: the first line must be a header naming the columns.");
    return r;
  }

  // The times of day, in a column of their own.
  std::size_t after = c.date;
  if (format.timeColumn.by != ColumnChoice::By::Found) {
    const auto j = NamedColumn(head, format.timeColumn, "times", r.problem);
    if (!j) return r;
    c.time = *j;
    // A named time column may stand to the left of the dates; the larger index makes the search
    // for the flows start to the right of both.
    after = std::max(after, *j);
  } else if (const auto& first = head.rows.front();
             isDateAlone(first[c.date]) && c.date + 1 < first.size() && isTime(first[c.date + 1])) {
    c.time = c.date + 1;
    after = c.date + 1;
  }

  r.time = c.time;

  // The flows.
  if (format.flowColumn.by != ColumnChoice::By::Found) {
    const auto j = NamedColumn(head, format.flowColumn, "flows", r.problem);
    if (!j) return r;
    c.flow = *j;
  } else {
    // The first column after the dates (and times) that holds a number in
    // the first rows, else the first whose first rows are all missing.
    std::optional<std::size_t> found;
    std::optional<std::size_t> allMissing;
    // A column of missing values is only held in reserve while the search goes on: if column 3 is
    // all missing and column 4 holds a number, column 4 is taken. Columns of other text are passed
    // over.
    for (std::size_t j = after + 1; j < head.header.size() && !found; ++j) {
      if (AnyRow(head, j, isNumber))
        found = j;
      else if (!allMissing && EveryRow(head, j, isMissing))
        allMissing = j;
    }
    if (!found) found = allMissing;
    if (!found) {
      r.problem = MeasuredProblem::AtLine(
          head.rowLines.front(),
          "no column after the dates of " + RowsText(head) + " holds numbers for the flows.");
      return r;
    }
    c.flow = *found;
  }

  r.flow = c.flow;
  // One more than the highest index in use: dates at 0, times at 1 and flows at 4 need 5 fields.
  // Without a time column the 0 in its place cannot raise the maximum.
  c.needed = std::max({c.date, c.time.value_or(0), c.flow}) + 1;
  // Stored before the unit is settled, so that a problem with the unit still leaves the columns
  // known. Until the unit is written into this copy below, it holds the default, and unitKnown
  // stays false to say so.
  r.columns = c;

  // The unit.
  if (format.unit) {
    c.unit = *format.unit;
  } else {
    // The conditional makes a temporary string in either case, and binding it to the reference
    // keeps it alive to the end of this block.
    const std::string& name = c.flow < head.header.size() ? head.header[c.flow] : std::string();
    const std::string unit = UnitInHeader(name);
    if (unit.empty()) {
      r.problem = MeasuredProblem::AtCell(
          head.headerLine, c.flow + 1, name,
          "the header names no unit of the flows in brackets, such as \"flow (L/s)\", and none is "
          "given: one of "
              + MeasuredUnitNames() + ".");
      return r;
    }
    const Parsed<MeasuredUnit> parsed = ParseMeasuredUnit(unit);
    if (!parsed.value) {
      r.problem =
          MeasuredProblem::AtCell(head.headerLine, c.flow + 1, name,
                                  "the header names the unit " + QuotedText(unit)
                                      + ", which is not one of " + MeasuredUnitNames() + ".");
      return r;
    }
    c.unit = *parsed.value;
  }
  r.columns->unit = c.unit;
  r.unitKnown = true;
  // Tested last, with the columns and the unit already in the result, so a caller can show them
  // beside this problem. It concerns the request and not a place in the file, hence line and
  // column 0.
  if (NeedsArea(c.unit) && !format.area)
    r.problem =
        MeasuredProblem{0,
                        0,
                        {},
                        std::string("the flows are a discharge in ") + MeasuredUnitName(c.unit)
                            + ", which needs the drained area (such as 16ha)."};
  return r;
}

}  // namespace drainedf
