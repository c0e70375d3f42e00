// The columns of a measured record, chosen by the user or found in its
// header and first rows, and the unit of its flows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/measured_format.h"
#include "analysis/measured_problem.h"
#include "analysis/measured_values.h"

namespace drainedf {

// The header line and the first rows below it, cut into fields.
struct HeadOfFile {
  std::vector<std::string> header;
  std::int64_t headerLine = 1;
  std::vector<std::vector<std::string>> rows;
  std::vector<std::int64_t> rowLines;
};

// Where the record's parts stand, from 0, and the unit of its flows.
struct MeasuredColumns {
  std::size_t date = 0;
  std::optional<std::size_t> time;
  std::size_t flow = 0;
  MeasuredUnit unit = MeasuredUnit::MillimetresPerDay;
  // The fields a row must hold.
  std::size_t needed = 0;
};

struct ColumnsResult {
  // Once the dates and the flows stand somewhere; the unit is the one found
  // or named when it is known.
  std::optional<MeasuredColumns> columns;
  bool unitKnown = false;
  // Each column as soon as it is known, the others still to be found.
  std::optional<std::size_t> date;
  std::optional<std::size_t> time;
  std::optional<std::size_t> flow;
  // Why the record cannot be read with these columns, unit and area.
  std::optional<MeasuredProblem> problem;
};

// The columns that the format names, or those found in the head of the
// file; the unit that the format names, or the one that the flow column's
// header names in brackets ("flow (L/s)", "Q [mm/day]"). A discharge needs
// the drained area.
ColumnsResult ResolveColumns(const HeadOfFile& head, const MeasuredFormat& format,
                             const FlowCellReader& cells);

// The unit that a header names in brackets at its end: "L/s" in "flow (L/s)";
// empty when it names none.
std::string UnitInHeader(const std::string& header);

}  // namespace drainedf
