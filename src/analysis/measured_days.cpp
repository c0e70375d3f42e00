/*
 * Gathers rows into days in a single pass, then judges the days at the end. Add counts the
 * interval since the previous stamp and adds the value to the newest day, which is why stamps must
 * increase. Finish can keep or drop a day only after the last row, because the time step rests on
 * the intervals of the whole record.
 */
#include "analysis/measured_days.h"

namespace drainedf {

void DayAggregation::Add(TimeStamp stamp, std::optional<double> value) {
  if (last_) {
    const std::int64_t interval = stamp.Seconds() - last_->Seconds();
    if (interval > 0 && interval <= kSecondsPerDay) {
      if (intervals_.empty()) intervals_.assign(kSecondsPerDay + 1, 0);
      ++intervals_[static_cast<std::size_t>(interval)];
    }
  } else {
    first_ = stamp;
  }
  last_ = stamp;
  if (rowDays_.empty() || rowDays_.back().day != stamp.day) rowDays_.push_back({stamp.day, 0, 0.0});
  if (value) {
    Day& d = rowDays_.back();
    ++d.values;
    d.sum += *value;
  }
}

std::int32_t DayAggregation::StepSeconds() const {
  std::int32_t step = kSecondsPerDay;
  std::int64_t most = 0;
  for (std::size_t s = 1; s < intervals_.size(); ++s) {
    if (intervals_[s] > most) {
      most = intervals_[s];
      step = static_cast<std::int32_t>(s);
    }
  }
  return step;
}

MeasuredDays DayAggregation::Finish(bool depthPerStep) const {
  MeasuredDays out;
  if (!last_) return out;
  out.stepSeconds = StepSeconds();
  out.firstDay = first_->day;
  out.lastDay = last_->day;
  const std::int64_t step = out.stepSeconds;
  for (const Day& d : rowDays_) {
    const std::int64_t covered = std::int64_t{d.values} * step;
    // A day whose values are all missing covers 0 seconds and is dropped here, so the divisions
    // below have a divisor above 0.
    if (10 * covered < 9 * std::int64_t{kSecondsPerDay}) continue;
    double flow;
    if (!depthPerStep) {
      flow = d.sum / d.values;
    } else if (covered >= kSecondsPerDay) {
      flow = d.sum;
    } else {
      // With 22 hourly depths, covered is 79,200 and the sum grows by 86,400 / 79,200, about 1.09.
      flow = d.sum * kSecondsPerDay / static_cast<double>(covered);
    }
    out.days.push_back(d.day);
    out.flows.push_back(flow);
  }
  return out;
}

}  // namespace drainedf
