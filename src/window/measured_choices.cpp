/*
 * Carries the import choices to and from the settings, where each is a string under its own key.
 * Both directions must use the same keys and spellings: what RememberMeasuredChoices writes,
 * StoredMeasuredChoices parses at the next import. An absent unit or area is written as an empty
 * string.
 */
#include "window/measured_choices.h"

#include "window/settings.h"

namespace drainedf {

const char* DateOrderName(DateOrder order) {
  switch (order) {
    case DateOrder::YearMonthDay: return "ISO";
    case DateOrder::DayMonthYear: return "DMY";
    case DateOrder::MonthDayYear: return "MDY";
  }
  // Reached for a value outside the enumerators; it names the same order as the struct's default.
  return "ISO";
}

MeasuredChoices StoredMeasuredChoices(const Settings& settings) {
  MeasuredChoices c;
  c.dateColumn = settings.Get(kMeasuredDateColumnSetting);
  c.timeColumn = settings.Get(kMeasuredTimeColumnSetting);
  c.flowColumn = settings.Get(kMeasuredFlowColumnSetting);
  // Text that does not parse falls back to year, month, day.
  c.dateOrder = ParseDateOrder(settings.Get(kMeasuredDateOrderSetting))
                    .value.value_or(DateOrder::YearMonthDay);
  // Empty text means no unit and is not parsed; the area below is treated alike.
  if (const std::string unit = settings.Get(kMeasuredUnitSetting); !unit.empty())
    c.unit = ParseMeasuredUnit(unit).value;
  if (const std::string area = settings.Get(kMeasuredAreaSetting); !area.empty())
    c.area = ParseDrainedArea(area).value;
  c.missing = settings.Get(kMeasuredMissingSetting);
  return c;
}

void RememberMeasuredChoices(Settings& settings, const MeasuredChoices& c) {
  settings.Set(kMeasuredDateColumnSetting, c.dateColumn);
  settings.Set(kMeasuredTimeColumnSetting, c.timeColumn);
  settings.Set(kMeasuredFlowColumnSetting, c.flowColumn);
  settings.Set(kMeasuredDateOrderSetting, std::string(DateOrderName(c.dateOrder)));
  // Writing the empty string also overwrites a unit left by an earlier import.
  settings.Set(kMeasuredUnitSetting, std::string(c.unit ? MeasuredUnitName(*c.unit) : ""));
  settings.Set(kMeasuredAreaSetting, c.area ? DrainedAreaText(*c.area) : std::string());
  settings.Set(kMeasuredMissingSetting, c.missing);
}

}  // namespace drainedf
