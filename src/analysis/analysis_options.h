// What a command analyses besides the file: the period of years, the season,
// the unit of flow and the water year. The defaults (the whole record, the
// whole year, inches, calendar years) are the plain analysis.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "analysis/exact.h"

namespace drainedf {

// A first and a last year, either of which may be open. A record belongs to
// the period when Int of its single-precision date lies between them, bounds
// included.
struct Period {
  std::optional<std::int32_t> first;
  std::optional<std::int32_t> last;

  bool IsWholeRecord() const { return !first && !last; }
  bool Contains(float date) const {
    const double year = Int(static_cast<double>(date));
    if (first && year < *first) return false;
    if (last && year > *last) return false;
    return true;
  }
  bool operator==(const Period&) const = default;
};

// The whole-number year of a date, as Period compares it; beyond the range
// of the bounds, the nearest bound.
inline std::int32_t YearOfDate(float date) {
  using Limits = std::numeric_limits<std::int32_t>;
  const double year = Int(static_cast<double>(date));
  if (!(year > Limits::min())) return Limits::min();  // NaN too
  if (year > Limits::max()) return Limits::max();
  return static_cast<std::int32_t>(year);
}

// A run of calendar months from `first` to `last` (1 to 12), which may wrap
// over the year's end (11 to 3: November to March). A record belongs to the
// season when its month lies in it. A run of all twelve months, whichever
// it starts with, is the whole year: no season at all.
struct Season {
  int first = 1;
  int last = 12;

  // The months of the run, 1 to 12.
  int MonthCount() const { return ((last - first) % 12 + 12) % 12 + 1; }
  bool IsWholeYear() const { return MonthCount() == 12; }
  bool Contains(int month) const { return ((month - first) % 12 + 12) % 12 < MonthCount(); }
  bool operator==(const Season& o) const {
    return (IsWholeYear() && o.IsWholeYear()) || (first == o.first && last == o.last);
  }
};

enum class FlowUnit { Inches, Millimetres };

// "in" or "mm", as captions and keys name the unit.
inline const char* UnitName(FlowUnit unit) { return unit == FlowUnit::Inches ? "in" : "mm"; }

// A caption written in inches, in the unit: for millimetres "(in)" becomes
// "(mm)" and "(in/day)" "(mm/day)"; in inches it stays as it is.
inline std::string InUnit(std::string caption, FlowUnit unit) {
  if (unit == FlowUnit::Inches) return caption;
  for (const std::string inches : {"(in)", "(in/day)"}) {
    const std::string other = "(" + std::string(UnitName(unit)) + inches.substr(3);
    for (auto at = caption.find(inches); at != std::string::npos;
         at = caption.find(inches, at + other.size()))
      caption.replace(at, inches.size(), other);
  }
  return caption;
}

// The file's centimetres in the unit: inches divide by 2.54, millimetres
// multiply by 10; the result is formed in double and held in single precision.
inline float FlowOfCentimetres(float cm, FlowUnit unit) {
  return unit == FlowUnit::Inches ? CentimetresToInches(cm)
                                  : RoundToSingle(static_cast<double>(cm) * 10.0);
}

// What is analysed: equal options mean the same analysis.
struct AnalysisOptions {
  Period period;
  Season season;
  FlowUnit unit = FlowUnit::Inches;
  // The first month of the year by which events and the bootstrap group
  // records: 1, calendar years; 10, years from October to September, each
  // named by the year in which it ends.
  int yearStartMonth = 1;
  bool operator==(const AnalysisOptions&) const = default;
};

// "1981 to 2010", with "the first record" and "the last record" for open
// ends ("1981 to the last record").
inline std::string PeriodText(const Period& p) {
  return (p.first ? std::to_string(*p.first) : std::string("the first record")) + " to "
         + (p.last ? std::to_string(*p.last) : std::string("the last record"));
}

}  // namespace drainedf
