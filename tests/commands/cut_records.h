// Daily records written as plot-file lines, and what a command shows of
// them: for comparing an analysis of a file with that of the file cut to
// some of its records.
#pragma once

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/exact.h"
#include "commands/workbench.h"

namespace drainedf {

struct Record {
  float date;
  float cm;
  std::string line;
};

// Daily records from the first day of firstYear (at dayOffset) over `days`
// days, dated year + (day - 0.25) / days of that year; the flows follow a
// pattern with dry spells, a few negative values and repeats.
inline std::vector<Record> Records(int firstYear, int dayOffset, int days) {
  std::vector<Record> out;
  int year = firstYear, day = dayOffset + 1;
  for (int i = 0; i < days; ++i) {
    const int length = year % 4 == 0 ? 366 : 365;
    if (day > length) {
      day = 1;
      ++year;
    }
    const float date = RoundToSingle(year + (day - 0.25) / length);
    const int k = (i * 37 + 11) % 101;
    const float cm = k < 55 ? 0.0f : k == 99 ? -0.01f : RoundToSingle((k - 50) * 0.0127);
    char buf[128];
    std::snprintf(buf, sizeof buf, "%.9g 1 2 3 %.9g 6 7 8\r\n", static_cast<double>(date),
                  static_cast<double>(cm));
    out.push_back({date, cm, buf});
    ++day;
  }
  return out;
}

// The lines of the records that keep holds, in order.
inline std::string JoinIf(const std::vector<Record>& records,
                          const std::function<bool(const Record&)>& keep) {
  std::string text;
  for (const Record& r : records)
    if (keep(r)) text += r.line;
  return text;
}

inline std::string Join(const std::vector<Record>& records, const Period& keep) {
  return JoinIf(records, [&keep](const Record& r) { return keep.Contains(r.date); });
}

// Everything a command shows, but the name of the file.
struct Shown {
  FormText text;
  std::vector<std::string> notes;
  std::vector<ExceedancePoint> curve;
  std::int16_t rowCount = 0;
  bool operator==(const Shown& o) const {
    if (!(text == o.text && notes == o.notes && rowCount == o.rowCount)) return false;
    if (curve.size() != o.curve.size()) return false;
    for (std::size_t i = 0; i < curve.size(); ++i)
      if (curve[i].flow != o.curve[i].flow || curve[i].poe != o.curve[i].poe) return false;
    return true;
  }
};

inline Shown ShownBy(Workbench& w, const CommandOutcome& r) {
  Shown s{w.Text(), r.result.notes, {}, 0};
  if (r.exceedance) {
    s.curve = r.exceedance->rows;
    s.rowCount = r.exceedance->rowCount;
  }
  return s;
}

}  // namespace drainedf
