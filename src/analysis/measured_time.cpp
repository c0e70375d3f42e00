/*
 * Reads the date and time cells of a measured record by moving a cursor through the text.
 * ReadDateCell takes the date first, then hands the rest to the same time reader that ReadTimeCell
 * starts at position 0. The form is settled before the date's ranges, and a cell counts only when
 * it has been read to its end. A time of 24:00 travels as second 86,400 until StampOf carries it
 * into the next day, which can push a stamp past the year 9999.
 */
#include "analysis/measured_time.h"

#include <cstdio>

#include "analysis/calendar.h"

namespace drainedf {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads from 1 to `most` digits at t[at] on; nothing when there is none.
// `at` moves past them.
std::optional<std::int64_t> Digits(std::string_view t, std::size_t& at, std::size_t least,
                                   std::size_t most) {
  std::int64_t v = 0;
  std::size_t n = 0;
  while (at < t.size() && IsDigit(t[at]) && n < most) {
    v = v * 10 + (t[at] - '0');
    ++at;
    ++n;
  }
  // Too few digits fail although `at` has already moved past those read; the callers here give up
  // at once, so none reads on from it.
  if (n < least) return std::nullopt;
  return v;
}

// A year's digits: four, or more for a year beyond 9999 (at most 18 are
// read, enough to tell).
constexpr std::size_t kMostYearDigits = 18;

struct DateParts {
  std::int64_t year = 0;
  std::int64_t month = 0;
  std::int64_t day = 0;
};

// The date at the start of t in the order; `at` moves past it.
std::optional<DateParts> DateAtStart(std::string_view t, DateOrder order, std::size_t& at) {
  if (order == DateOrder::YearMonthDay) {
    // Eighteen digits fit in 64 bits. A 19th would be left standing where the '-' is expected, so
    // such a text is no date.
    const auto year = Digits(t, at, 4, kMostYearDigits);
    if (!year || at >= t.size() || t[at] != '-') return std::nullopt;
    ++at;
    const auto month = Digits(t, at, 2, 2);
    if (!month || at >= t.size() || t[at] != '-') return std::nullopt;
    ++at;
    const auto day = Digits(t, at, 2, 2);
    if (!day) return std::nullopt;
    return DateParts{*year, *month, *day};
  }
  const auto first = Digits(t, at, 1, 2);
  if (!first || at >= t.size()) return std::nullopt;
  const char separator = t[at];
  if (separator != '/' && separator != '.' && separator != '-') return std::nullopt;
  ++at;
  const auto second = Digits(t, at, 1, 2);
  if (!second || at >= t.size() || t[at] != separator) return std::nullopt;
  ++at;
  const auto year = Digits(t, at, 4, kMostYearDigits);
  if (!year) return std::nullopt;
  // "3/4/2019" is 3 April here and 4 March in the return below.
  if (order == DateOrder::DayMonthYear) return DateParts{*year, *second, *first};
  return DateParts{*year, *first, *second};
}

// The time of day that t holds from `at` to its end.
std::optional<std::int32_t> TimeFrom(std::string_view t, std::size_t at) {
  const auto hours = Digits(t, at, 2, 2);
  if (!hours || at >= t.size() || t[at] != ':') return std::nullopt;
  ++at;
  const auto minutes = Digits(t, at, 2, 2);
  if (!minutes) return std::nullopt;
  std::int64_t seconds = 0;
  if (at < t.size() && t[at] == ':') {
    ++at;
    const auto s = Digits(t, at, 2, 2);
    if (!s) return std::nullopt;
    seconds = *s;
    if (at < t.size() && t[at] == '.') {
      ++at;
      if (!Digits(t, at, 1, t.size())) return std::nullopt;
    }
  }
  // Anything left over, as in "14:15x" or "14:15 ", makes the text no time.
  if (at != t.size() || *minutes > 59 || seconds > 59) return std::nullopt;
  // Hour 24 counts only with zero minutes and seconds: 24:00 gives 86,400, while 24:01 fails at
  // the next check.
  if (*hours == 24 && *minutes == 0 && seconds == 0) return kSecondsPerDay;
  if (*hours > 23) return std::nullopt;
  return static_cast<std::int32_t>(*hours * 3600 + *minutes * 60 + seconds);
}

}  // namespace

bool IsBeyondYear9999(const TimeStamp& stamp) {
  static const std::int32_t lastDay = DayOfCivil({9999, 12, 31});
  return stamp.day > lastDay;
}

TimeStamp StampOf(std::int32_t day, std::int32_t second) {
  // One carry is enough for a second of at most 86,400, which becomes second 0 of the next day.
  if (second >= kSecondsPerDay) return {day + 1, second - kSecondsPerDay};
  return {day, second};
}

DateCell ReadDateCell(std::string_view text, DateOrder order) {
  DateCell cell;
  std::size_t at = 0;
  const std::optional<DateParts> p = DateAtStart(text, order, at);
  if (!p) return cell;
  std::optional<std::int32_t> second;
  if (at < text.size()) {
    if (text[at] == 'T') {
      ++at;
    } else if (text[at] == ' ') {
      while (at < text.size() && text[at] == ' ') ++at;
    } else {
      return cell;
    }
    // A separator must lead to a time: "2019-03-31 " with a trailing blank arrives here at its end
    // and is not a date.
    second = TimeFrom(text, at);
    if (!second) return cell;
  }
  // Judged before the month and day, so "10000-99-99" is BeyondYear9999 too. It also keeps the
  // year within 32 bits for the casts below.
  if (p->year > 9999) {
    cell.kind = DateCell::Kind::BeyondYear9999;
    return cell;
  }
  if (p->year < 1 || p->month < 1 || p->month > 12 || p->day < 1
      || p->day > DaysInMonth(static_cast<std::int32_t>(p->year), static_cast<int>(p->month)))
    return cell;
  const std::int32_t day = DayOfCivil(
      {static_cast<std::int32_t>(p->year), static_cast<int>(p->month), static_cast<int>(p->day)});
  cell.stamp = StampOf(day, second.value_or(0));
  // 24:00 of the last day of 9999 is the first moment of 10000.
  cell.kind = IsBeyondYear9999(cell.stamp) ? DateCell::Kind::BeyondYear9999
              : second                     ? DateCell::Kind::DateAndTime
                                           : DateCell::Kind::Date;
  return cell;
}

std::optional<std::int32_t> ReadTimeCell(std::string_view cell) { return TimeFrom(cell, 0); }

std::string DateText(std::int32_t day) {
  const CivilDate d = CivilOfDay(day);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d", static_cast<int>(d.year), d.month, d.day);
  return text;
}

}  // namespace drainedf
