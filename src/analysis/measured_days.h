// The values of a measured record, gathered into days.
//
// The record's time step is the most frequent interval between consecutive
// time stamps of up to a day (the shorter of two as frequent), or a day
// when no two stamps lie a day or less apart: a record of dates alone has a
// step of a day. Each value stands for one time step from its stamp on and
// belongs to the day of its stamp. A day's coverage is the time its values
// stand for, n x step for n values that are not missing, over the 86,400
// seconds of the day; a day is present when its coverage is 90 % or more
// (10 x n x step >= 9 x 86,400). So a record of 15-minute values needs 87
// of a day's 96, an hourly one 22 of 24.
//
// A present day's flow in the record's unit, in double precision: for a
// rate, the mean of its values (their sum in time order over n); for a
// depth per time step, the sum of its values, over the day's coverage
// where that is below 1 (the depth of the whole day at the rate of the
// steps that are there).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "analysis/measured_time.h"

namespace drainedf {

struct MeasuredDays {
  std::int32_t stepSeconds = kSecondsPerDay;
  // The calendar days of the first and last rows, missing values included.
  std::int32_t firstDay = 0;
  std::int32_t lastDay = 0;
  // The present days in date order, and each one's flow in the record's unit.
  std::vector<std::int32_t> days;
  std::vector<double> flows;
};

class DayAggregation {
 public:
  // A row of the record; the stamps must increase from row to row. A
  // missing value is none.
  void Add(TimeStamp stamp, std::optional<double> value);
  bool Empty() const { return !last_; }

  // The present days; depthPerStep: the values are depths per time step,
  // else rates.
  MeasuredDays Finish(bool depthPerStep) const;

 private:
  struct Day {
    std::int32_t day = 0;
    std::int32_t values = 0;  // not missing
    double sum = 0.0;
  };
  std::int32_t StepSeconds() const;

  std::optional<TimeStamp> first_;
  std::optional<TimeStamp> last_;
  std::vector<Day> rowDays_;  // the days that hold rows, in order
  // How often each interval from 1 second to a day occurs; empty until one does.
  std::vector<std::int64_t> intervals_;
};

}  // namespace drainedf
