// What the import of a measured record remembers from one run to the next:
// the columns chosen, the order of the dates, the unit, the drained area and
// a missing-value code of the user's.
#pragma once

#include <optional>
#include <string>

#include "analysis/measured_format.h"
#include "analysis/measured_units.h"

namespace drainedf {

class Settings;

struct MeasuredChoices {
  // The headers of the columns chosen; empty where the column is found in
  // the file. A file without such a header finds its column.
  std::string dateColumn;
  std::string timeColumn;
  std::string flowColumn;
  DateOrder dateOrder = DateOrder::YearMonthDay;
  // None: the unit that the flow column's header names.
  std::optional<MeasuredUnit> unit;
  std::optional<DrainedArea> area;
  std::string missing;  // empty: none besides the usual codes
  bool operator==(const MeasuredChoices&) const = default;
};

// The choices the last import left; what does not read back is as if none
// were stored.
MeasuredChoices StoredMeasuredChoices(const Settings& settings);
void RememberMeasuredChoices(Settings& settings, const MeasuredChoices& choices);

// "ISO", "DMY" or "MDY", as ParseDateOrder reads it.
const char* DateOrderName(DateOrder order);

}  // namespace drainedf
