/*
 * Turns a user's text into flow units and drained areas, and a day's flow into the analysis's
 * depth unit. Both parsers trim the text, match it against fixed tables ignoring case, and return
 * a value or a full error sentence. One table of names serves parsing, naming and the list in the
 * error, so these agree. Depths convert by a constant alone, while a discharge goes through litres
 * per day and square metres; DayFlowInUnit therefore needs an area wherever NeedsArea is true.
 */
#include "analysis/measured_units.h"

#include <array>
#include <charconv>
#include <utility>

#include "analysis/plain_text.h"
#include "analysis/text_number.h"

namespace drainedf {
namespace {

struct UnitSpelling {
  MeasuredUnit unit;
  const char* name;
};
// MeasuredUnitNames lists the units in this order. A unit without a row here has an empty name and
// cannot be parsed.
constexpr std::array<UnitSpelling, 10> kUnits{{
    {MeasuredUnit::MillimetresPerDay, "mm/day"},
    {MeasuredUnit::CentimetresPerDay, "cm/day"},
    {MeasuredUnit::InchesPerDay, "in/day"},
    {MeasuredUnit::Millimetres, "mm"},
    {MeasuredUnit::Centimetres, "cm"},
    {MeasuredUnit::Inches, "in"},
    {MeasuredUnit::LitresPerSecond, "L/s"},
    {MeasuredUnit::CubicMetresPerHour, "m3/h"},
    {MeasuredUnit::CubicMetresPerSecond, "m3/s"},
    {MeasuredUnit::GallonsPerMinute, "gpm"},
}};

// Other spellings of the names: what each stands for.
constexpr std::array<std::pair<const char*, const char*>, 6> kOtherSpellings{{
    {"mm/d", "mm/day"},
    {"cm/d", "cm/day"},
    {"in/d", "in/day"},
    {"m\xC2\xB3/h", "m3/h"},
    {"m\xC2\xB3/s", "m3/s"},
    {"gal/min", "gpm"},
}};

// Litres a day for one of the discharge's units.
double LitresPerDayOf(MeasuredUnit unit) {
  // The litres in the unit times its periods in a day: m3/h is 1,000 x 24 = 24,000. NeedsArea
  // relies on the 0 that the depth units get.
  switch (unit) {
    case MeasuredUnit::LitresPerSecond: return 86'400.0;
    case MeasuredUnit::CubicMetresPerHour: return 24'000.0;
    case MeasuredUnit::CubicMetresPerSecond: return 86'400'000.0;
    case MeasuredUnit::GallonsPerMinute: return 1'440.0 * 3.785411784;
    default: return 0.0;
  }
}

struct AreaUnitName {
  DrainedArea::Unit unit;
  const char* name;
};
// No spelling is the ending of another, so at most one row matches a text and the order of the
// rows does not matter.
constexpr std::array<AreaUnitName, 6> kAreaUnits{{
    {DrainedArea::Unit::Hectares, "ha"},
    {DrainedArea::Unit::Acres, "acres"},
    {DrainedArea::Unit::Acres, "acre"},
    {DrainedArea::Unit::Acres, "ac"},
    {DrainedArea::Unit::SquareMetres, "m2"},
    {DrainedArea::Unit::SquareMetres, "m\xC2\xB2"},
}};

const char* AreaUnitText(DrainedArea::Unit unit) {
  switch (unit) {
    case DrainedArea::Unit::Hectares: return "ha";
    case DrainedArea::Unit::Acres: return "acre";
    case DrainedArea::Unit::SquareMetres: return "m2";
  }
  return "";
}

}  // namespace

const char* MeasuredUnitName(MeasuredUnit unit) {
  for (const UnitSpelling& u : kUnits)
    if (u.unit == unit) return u.name;
  return "";
}

std::string MeasuredUnitNames() {
  std::string names;
  for (const UnitSpelling& u : kUnits) names += (names.empty() ? "" : ", ") + std::string(u.name);
  return names;
}

bool IsDepthPerStep(MeasuredUnit unit) {
  return unit == MeasuredUnit::Millimetres || unit == MeasuredUnit::Centimetres
         || unit == MeasuredUnit::Inches;
}

bool NeedsArea(MeasuredUnit unit) { return LitresPerDayOf(unit) > 0.0; }

Parsed<MeasuredUnit> ParseMeasuredUnit(std::string_view text) {
  std::string_view t = TrimBlanks(text);
  // Another spelling is swapped for its main name, which must stand in kUnits for the next loop to
  // find it: "gal/min" becomes "gpm".
  for (const auto& [other, name] : kOtherSpellings)
    if (SameIgnoringCase(t, other)) t = name;
  for (const UnitSpelling& u : kUnits)
    if (SameIgnoringCase(t, u.name)) return {u.unit, {}};
  return {std::nullopt,
          "Unknown flow unit " + QuotedText(text) + ": use one of " + MeasuredUnitNames() + "."};
}

double DrainedArea::SquareMetres() const {
  switch (unit) {
    case Unit::Hectares: return value * 10'000.0;
    case Unit::Acres: return value * 4'046.8564224;
    case Unit::SquareMetres: return value;
  }
  return value;
}

Parsed<DrainedArea> ParseDrainedArea(std::string_view text) {
  const std::string_view t = TrimBlanks(text);
  const std::string usage = "The drained area " + QuotedText(text)
                            + " is not a number above 0 with ha, acre or m2, such as 16ha.";
  for (const AreaUnitName& u : kAreaUnits) {
    const std::string_view name = u.name;
    if (t.size() < name.size() || !SameIgnoringCase(t.substr(t.size() - name.size()), name))
      continue;
    const std::optional<double> number =
        PlainDecimalValue(TrimBlanks(t.substr(0, t.size() - name.size())));
    // The negated comparison refuses a NaN along with 0 and negatives. The unit has already
    // matched, so no later row could help and the loop ends in the error.
    if (!number || !(*number > 0.0)) break;
    const DrainedArea area{*number, u.unit};
    // Bounds the converted area, which later serves as a divisor; a product that overflowed to
    // infinity fails here too.
    if (!(area.SquareMetres() < 1e300)) break;
    return {area, {}};
  }
  return {std::nullopt, usage};
}

std::string DrainedAreaText(const DrainedArea& area) {
  std::array<char, 64> buffer{};
  // Without a precision, to_chars writes the shortest digits that read back as the same double. It
  // adds no terminating null, so r.ptr gives the length.
  const auto r = std::to_chars(buffer.data(), buffer.data() + buffer.size(), area.value);
  return std::string(buffer.data(), r.ptr) + " " + AreaUnitText(area.unit);
}

double DayFlowInUnit(double flow, MeasuredUnit unit, const std::optional<DrainedArea>& area,
                     FlowUnit to) {
  const bool inches = to == FlowUnit::Inches;
  switch (unit) {
    // A day's sum of depths per step is already a depth per day, so both kinds of unit share a
    // case.
    case MeasuredUnit::CentimetresPerDay:
    case MeasuredUnit::Centimetres: return inches ? flow / 2.54 : flow * 10.0;
    case MeasuredUnit::MillimetresPerDay:
    case MeasuredUnit::Millimetres: return inches ? flow / 25.4 : flow;
    case MeasuredUnit::InchesPerDay:
    case MeasuredUnit::Inches: return inches ? flow : flow * 25.4;
    default: break;
  }
  // One litre over one square metre is 1 mm deep: 2 L/s over 16 ha gives 2 x 86,400 / 160,000 =
  // 1.08 mm. Without an area the divisor is 0 and the result is not finite.
  const double millimetres = flow * LitresPerDayOf(unit) / (area ? area->SquareMetres() : 0.0);
  return inches ? millimetres / 25.4 : millimetres;
}

}  // namespace drainedf
