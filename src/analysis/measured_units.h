// The units of a measured flow, the drained area, and the conversion of a
// day's flow into the unit of the analysis.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "analysis/analysis_options.h"

namespace drainedf {

// A value parsed from a user's text, or the words that say why it cannot be.
template <typename T>
struct Parsed {
  std::optional<T> value;
  std::string error;  // when there is no value
};

enum class MeasuredUnit {
  MillimetresPerDay,
  CentimetresPerDay,
  InchesPerDay,
  Millimetres,  // a depth per time step
  Centimetres,
  Inches,
  LitresPerSecond,  // a rate over the drained area
  CubicMetresPerHour,
  CubicMetresPerSecond,
  GallonsPerMinute,  // US gallons
};

// "mm/day", "cm/day", "in/day", "mm", "cm", "in", "L/s", "m3/h", "m3/s", "gpm".
const char* MeasuredUnitName(MeasuredUnit unit);
// The names above, separated by commas: "mm/day, cm/day, ..., gpm".
std::string MeasuredUnitNames();

// A depth per time step (mm, cm, in): a day's values are summed. Every other
// unit is a rate (a depth per day or a discharge): a day's values are
// averaged.
bool IsDepthPerStep(MeasuredUnit unit);
// A discharge (L/s, m3/h, m3/s, gpm): it needs the drained area.
bool NeedsArea(MeasuredUnit unit);

// A unit by its name, ignoring case: the names above, "/d" for "/day", "m³"
// for "m3" and "gal/min" for "gpm".
Parsed<MeasuredUnit> ParseMeasuredUnit(std::string_view text);

// The area that the drains drain: a number above 0 in hectares, acres
// (international, 4046.8564224 m2) or square metres.
struct DrainedArea {
  enum class Unit { Hectares, Acres, SquareMetres };
  double value = 0.0;
  Unit unit = Unit::Hectares;
  double SquareMetres() const;
  bool operator==(const DrainedArea&) const = default;
};

// "16ha", "16 ha", "40acre", "40 acres", "160000m2": a plain decimal number
// above 0, blanks, and ha, acre (acres, ac) or m2 (m²), ignoring case.
Parsed<DrainedArea> ParseDrainedArea(std::string_view text);
// "16 ha", "40 acre", "160000 m2": the number as read, in its shortest form.
std::string DrainedAreaText(const DrainedArea& area);

// A day's flow, formed in double precision in its own unit, in the unit of
// the analysis, still in double precision: the caller rounds it to single
// precision once. Centimetres divide by 2.54 into inches and multiply by 10
// into millimetres, as the plot file's flows do; millimetres divide by 25.4
// into inches; inches multiply by 25.4 into millimetres. A discharge becomes
// litres per day (L/s times 86,400; m3/h times 24,000; m3/s times
// 86,400,000; gpm times 1,440 x 3.785411784), over the area in square
// metres: millimetres per day, divided by 25.4 for inches. The area must be
// given for a discharge.
double DayFlowInUnit(double flow, MeasuredUnit unit, const std::optional<DrainedArea>& area,
                     FlowUnit to);

}  // namespace drainedf
