// A synthetic daily drain-flow record in the plot-file layout, and a
// measured record of the same weather.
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

// A measured record of the same weather: the drain flow that a logger
// writes at a field whose soil drains a little more slowly than the
// model's, as rates in L/s over the field's area every few minutes, from
// measured.firstYear to the record's last year. The logger has gaps: a few
// outages of 2 to 13 days a year without any row, one of 45 days in the
// second year, sensor faults of up to six hours written as -9999, and now
// and then an empty cell. CSV with a header row, CR LF line ends.
struct MeasuredOptions {
  int firstYear = 1988;
  int stepMinutes = 15;
  double hectares = 16.0;
};

struct MeasuredTotals {
  std::int64_t rows = 0;
  std::int64_t days = 0;          // days with rows
  double drainCentimetres = 0.0;  // the field's drainage on those days
};

MeasuredTotals WriteMeasuredRecord(std::ostream& out, const RecordOptions& options,
                                   const MeasuredOptions& measured);

}  // namespace drainedf::synthetic
