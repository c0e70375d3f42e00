// The dates and times of a measured record's cells.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "analysis/measured_format.h"

namespace drainedf {

inline constexpr std::int32_t kSecondsPerDay = 86'400;

// A moment of a measured record: its calendar day (calendar.h) and the
// second of that day, 0 to 86,399.
struct TimeStamp {
  std::int32_t day = 0;
  std::int32_t second = 0;
  std::int64_t Seconds() const { return std::int64_t{day} * kSecondsPerDay + second; }
  auto operator<=>(const TimeStamp&) const = default;
};

// What a cell holds as a date.
struct DateCell {
  enum class Kind {
    Date,         // a date alone: the stamp's second is 0
    DateAndTime,  // a date and a time of day
    NotADate,
    BeyondYear9999,  // a date of a year after 9999
  };
  Kind kind = Kind::NotADate;
  TimeStamp stamp;
  bool IsDate() const { return kind == Kind::Date || kind == Kind::DateAndTime; }
};

// A cell as a date in the order, with a time of day after it (after a 'T'
// or blanks) when it has one: "2019-03-31", "2019-03-31 14:15",
// "2019-03-31T14:15:30". Years run from 1 to 9999; the parts of an ISO date
// have 4, 2 and 2 digits, a day and a month of the other orders 1 or 2
// (separated by '/', '.' or '-', the same twice).
DateCell ReadDateCell(std::string_view text, DateOrder order);

// A cell as a time of day, "HH:MM" or "HH:MM:SS", the seconds perhaps with a
// fraction, which is dropped: the second of the day, 0 to 86,400 (24:00 is
// the end of the day, the next day's 00:00).
std::optional<std::int32_t> ReadTimeCell(std::string_view cell);

// The stamp of a day and a second of it from 0 to 86,400.
TimeStamp StampOf(std::int32_t day, std::int32_t second);

// Whether a stamp lies after the last day of the year 9999.
bool IsBeyondYear9999(const TimeStamp& stamp);

// "2019-03-31".
std::string DateText(std::int32_t day);

}  // namespace drainedf
