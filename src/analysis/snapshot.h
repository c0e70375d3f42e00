// What one command analyses of a file: its records, as held in memory.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_state.h"

namespace drainedf {

struct MeasuredFacts;

// Which file was read, as the system tells it: device, inode, size, the time
// of the last change to its bytes and the time of the last change to the
// file at all (its bytes, times, name or rights), to the nanosecond. No user
// can set the second: a file rewritten in place and given back its old
// time of modification has another identity.
struct FileIdentity {
  std::uint64_t device = 0;
  std::uint64_t inode = 0;
  std::uint64_t size = 0;
  std::int64_t modifiedSeconds = 0;
  std::int64_t modifiedNanoseconds = 0;
  std::int64_t changedSeconds = 0;
  std::int64_t changedNanoseconds = 0;
  bool operator==(const FileIdentity&) const = default;
};

// What the passes of one command read from the file: the entry count and, for
// the first complete records, the date and the flow in the unit of the
// analysis (inches or millimetres per day). A measured file is held as the
// plot file with one line per present day, in date order, whose records are
// dated: each carries its calendar day as well.
struct PlotSnapshot {
  std::int32_t entryCount = 0;
  std::vector<float> dates;  // record i (from 0): its date, year plus fraction
  std::vector<float> flows;  // record i (from 0): position 5 in the unit
  // Dated records: record i's calendar day (calendar.h); empty for a plot
  // file, whose records' months and years come from their dates.
  std::vector<std::int32_t> days;
  // The month (1 to 12) of each record as MonthOfRecord finds it with the
  // month ends monthsFoundWith, found once for records that are analysed
  // again and again (the bootstrap's replicates); empty when not found.
  std::vector<std::uint8_t> months;
  MonthEndTable monthsFoundWith = kMonthEnd;
  // The years of the file's first and last complete records, whatever the
  // period: the years that a period can choose from.
  std::int32_t firstYear = 0;
  std::int32_t lastYear = 0;
  // The file read, when it had not changed for a while before the reading
  // began: a file that still has this identity holds the bytes read. (A
  // file changed just before may change again within the same tick of the
  // file system's clock and keep its identity; it has none here.)
  std::optional<FileIdentity> identity;
  // A measured record's completeness, how it was read, and its notes;
  // none for a plot file.
  std::shared_ptr<const MeasuredFacts> measured;
  // What a plot file holds that is not analysed: its complete records when
  // more than the entries took (recordsTaken, for entriesCounted entries),
  // and the items that are not numbers (read as 0) with the first of them.
  std::int64_t recordsInFile = 0;
  std::int64_t recordsTaken = 0;
  std::int64_t entriesCounted = 0;
  std::int64_t notNumbers = 0;
  std::int64_t firstNotNumberLine = 0;
  std::string firstNotNumber;

  std::int64_t RecordCount() const { return static_cast<std::int64_t>(dates.size()); }
};

// Keeps the records i for which keep(i) holds, in their order, and gives
// back their number; keep(i) is asked before record i moves. The entry count
// is the caller's to set.
std::size_t KeepRecords(PlotSnapshot& file, const std::function<bool(std::size_t)>& keep);

// The month, 1 to 12, of record i: the calendar month of a dated record,
// else FindMonth of its date (the month found once, when found with the
// same month ends).
std::int16_t MonthOfRecord(const PlotSnapshot& file, std::size_t i,
                           const MonthEndTable& MonthEnd = kMonthEnd);
// Whether the snapshot holds its records' months found with MonthEnd.
inline bool HasMonthsFoundWith(const PlotSnapshot& file, const MonthEndTable& MonthEnd) {
  return !file.months.empty() && file.monthsFoundWith == MonthEnd;
}
// Finds the month of every record once, with MonthEnd, and keeps them in
// the snapshot.
void FindMonthsOnce(PlotSnapshot& file, const MonthEndTable& MonthEnd = kMonthEnd);
// The year of record i: the calendar year of a dated record, else Int of its
// date (as a period compares it).
std::int32_t YearOfRecord(const PlotSnapshot& file, std::size_t i);
// The year of record i by the year rule of the events and the intervals'
// bootstrap: YearOfRecord, or with a water year starting in month
// yearStartMonth (2 to 12) the next year for a record of that month or later
// (10: October 2019 to September 2020 is 2020). 1 is the calendar year.
std::int32_t WaterYearOfRecord(const PlotSnapshot& file, std::size_t i, int yearStartMonth,
                               const MonthEndTable& MonthEnd = kMonthEnd);

}  // namespace drainedf
