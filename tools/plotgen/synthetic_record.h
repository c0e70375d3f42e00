// A synthetic daily drain-flow record in the plot-file layout.
//
// A small daily water balance: rain falls more often and more heavily in
// winter and spring, evapotranspiration peaks in summer, and the drains run
// whenever the soil store is above field capacity, so that summers have many
// days without flow. Deterministic for a given seed.
#pragma once

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>

namespace drainedf::synthetic {

struct RecordOptions {
  int firstYear = 1961;
  int years = 30;
  std::uint64_t seed = 1;
};

// Totals of what was written, as the file's readers will see them.
struct RecordTotals {
  std::int64_t days = 0;
  std::int64_t flowDays = 0;      // days with a drain flow above 0
  double drainCentimetres = 0.0;  // sum of the written flows
};

// One day as written: its year, its day of the year (from 1) and its line.
struct WrittenDay {
  int year;
  int dayOfYear;
  const char* line;
};
using DayVisitor = std::function<void(const WrittenDay&)>;

// Writes one line per day: eight numbers (date as year plus fraction, rain,
// potential and actual evapotranspiration, drain flow, runoff, soil store,
// water-table depth; centimetres), CR LF line ends. The visitor, if any,
// sees every line as it is written.
RecordTotals WriteRecord(std::ostream& out, const RecordOptions& options,
                         const DayVisitor& visitor = nullptr);

std::string RecordText(const RecordOptions& options, RecordTotals* totals = nullptr);

}  // namespace drainedf::synthetic
