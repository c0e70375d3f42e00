// What a measured record tells besides its days' flows: how complete it is,
// how it was read, and the notes that keep its results honest.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "analysis/measured_units.h"

namespace drainedf {

// A calendar year of a measured record: its days from the record's first
// day to its last, and those present.
struct YearCompleteness {
  std::int32_t year = 0;
  std::int32_t days = 0;
  std::int32_t present = 0;
  bool operator==(const YearCompleteness&) const = default;
};

struct MeasuredFacts {
  // Over the years listed: the days present, and the other days of those
  // years from the record's first day to its last.
  std::int64_t daysPresent = 0;
  std::int64_t daysMissing = 0;
  // Each year from the first row's to the last row's (of the period, when
  // one is asked for), ascending.
  std::vector<YearCompleteness> completeness;
  // The unit of the file's flows and the drained area they were read with.
  MeasuredUnit unit = MeasuredUnit::MillimetresPerDay;
  std::optional<DrainedArea> area;
  // The time step found (measured_days.h), in seconds.
  std::int32_t stepSeconds = 0;
  // How the file was read: the delimiter, and the columns from 1 (a time
  // column of 0: the times, if any, stand with the dates), with the names
  // that the header gives them.
  char delimiter = ',';
  std::int32_t dateColumn = 0;
  std::int32_t timeColumn = 0;
  std::int32_t flowColumn = 0;
  std::string flowHeader;
  // Present days whose flow is below 0 (analysed as they are).
  std::int64_t negativeDays = 0;
  // The notes: the years below 90 % complete, the negative flows.
  std::vector<std::string> notes;
  bool operator==(const MeasuredFacts&) const = default;
};

}  // namespace drainedf
