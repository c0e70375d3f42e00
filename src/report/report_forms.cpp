/*
 * Writes the outcome of one file as a text block, a JSON object or a CSV row. The JSON side is
 * built from the inside out: small helpers turn each figure into finished JSON text, the section
 * functions collect these as key and value pairs, and Object or InlineObject lays them out, so a
 * value must be valid JSON before it becomes a member. Separators and brackets between files are
 * left to the caller. CSV header and rows share one column choice, derived from the options alone.
 */
#include "report/report_forms.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "analysis/exact.h"
#include "analysis/measured_units.h"
#include "analysis/text_number.h"
#include "analysis/visible_text.h"
#include "commands/agreement_lines.h"
#include "commands/csv.h"
#include "commands/event_lines.h"
#include "commands/interval_lines.h"
#include "commands/result_lines.h"

namespace drainedf {
namespace {

// The exceedance curve's values: 9 significant digits.
std::string Significant9(float v) {
  // JSON has no NaN or infinity. The text form prints its curve rows through this function too, so
  // such a value reads null there as well.
  if (!std::isfinite(v)) return "null";
  if (v == 0.0f) return "0";  // -0 shows as 0, as in the boxes
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.9g", static_cast<double>(v));
  return buf;
}

// --- JSON ---------------------------------------------------------------
// Strings are written by nlohmann::json; numbers keep the digits that the
// text form shows, which are a JSON number as they stand.

std::string JsonString(const std::string& s) {
  // With the replace handler, bytes that are not UTF-8 become the replacement character; the
  // library's default would throw and lose the whole report. Valid characters beyond ASCII stay as
  // they are.
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// A box's text read as a JSON number; a box without a number is null.
std::string JsonBox(const std::string& box) { return IsNumberText(box) ? ShownValue(box) : "null"; }

// The shortest text that reads back as v.
template <class Number>
std::string JsonNumber(Number v) {
  // to_chars would write "inf" or "nan" here, which no JSON parser has to accept.
  if (!std::isfinite(v)) return "null";
  char buf[64];
  // The type of v decides the digits: 0.1 as a float gives 0.1, but the same float widened to
  // double gives 0.10000000149011612. to_chars adds no terminating zero, so the string is built
  // from the end pointer.
  const auto end = std::to_chars(buf, buf + sizeof buf, v).ptr;
  return std::string(buf, end);
}

// A figure as the text form shows it: a number, or "-" for none.
std::string JsonFigure(const std::string& shown) { return shown == kNoFigure ? "null" : shown; }

// An end of the period that was left open is null: from 1990 onwards gives "from": 1990, "to":
// null.
std::string JsonYear(const std::optional<std::int32_t>& year) {
  return year ? std::to_string(*year) : "null";
}

// The items must be JSON text already; nothing is quoted or escaped here. No items give "[]".
std::string JsonArray(const std::vector<std::string>& items) {
  std::string s = "[";
  for (std::size_t i = 0; i < items.size(); ++i) s += (i ? ", " : "") + items[i];
  return s + "]";
}

// Members of an object in order: the key and the value's JSON text.
using Members = std::vector<std::pair<std::string, std::string>>;

// An object with one member a line, its closing brace at indent.
std::string Object(const Members& m, const std::string& indent) {
  // The opening brace gets no indent, because it follows a key or an indent that the caller has
  // written. With an indent of two spaces the members start after four and the closing brace after
  // two.
  std::string s = "{\n";
  for (std::size_t i = 0; i < m.size(); ++i)
    s += indent + "  " + JsonString(m[i].first) + ": " + m[i].second
         + (i + 1 < m.size() ? ",\n" : "\n");
  return s + indent + "}";
}

// An object on one line.
std::string InlineObject(const Members& m) {
  std::string s = "{";
  for (std::size_t i = 0; i < m.size(); ++i)
    s += (i ? ", " : "") + JsonString(m[i].first) + ": " + m[i].second;
  return s + "}";
}

// An array with one item a line, its closing bracket at indent.
std::string ArrayOfLines(const std::vector<std::string>& items, const std::string& indent) {
  // Without this an empty list would be spread over two lines.
  if (items.empty()) return "[]";
  std::string s = "[\n";
  for (std::size_t i = 0; i < items.size(); ++i)
    s += indent + "  " + items[i] + (i + 1 < items.size() ? ",\n" : "\n");
  return s + indent + "]";
}

// A missing value becomes null in its own place instead of being dropped, so item k still belongs
// to the k-th year or return period of the lists beside it.
std::string Flows(const std::vector<std::optional<double>>& values) {
  std::vector<std::string> items;
  items.reserve(values.size());
  for (const auto& v : values) items.push_back(JsonFigure(FlowFigureText(v)));
  return JsonArray(items);
}

std::string Years(const std::vector<std::int32_t>& years) {
  std::vector<std::string> items;
  items.reserve(years.size());
  for (const std::int32_t y : years) items.push_back(std::to_string(y));
  return JsonArray(items);
}

// Used for refused and analysed files alike. The period and season keys appear only where they
// narrow the record, so a missing key means the whole record or the whole year. The path goes
// through VisibleText first, which keeps odd bytes readable as "\xHH" where JsonString alone would
// replace them.
void AddFileMembers(Members& m, const RecordResult& r) {
  m.emplace_back("file", JsonString(VisibleText(r.file)));
  const AnalysisOptions& o = r.options;
  if (!o.period.IsWholeRecord())
    m.emplace_back("period", InlineObject({{"from", JsonYear(o.period.first)},
                                           {"to", JsonYear(o.period.last)}}));
  if (!o.season.IsWholeYear())
    m.emplace_back("season", InlineObject({{"first", std::to_string(o.season.first)},
                                           {"last", std::to_string(o.season.last)}}));
}

// A static list, so that the reference handed out stays valid; it stands in for a duration that
// has no intervals.
const std::vector<std::optional<Interval>>& NoIntervals() {
  static const std::vector<std::optional<Interval>> none;
  return none;
}

// A pair of bounds, or null.
std::string Pair(const std::optional<Interval>& i) {
  return i ? JsonArray({BoundText(i->lower), BoundText(i->upper)}) : "null";
}

// The result has exactly count items: a shorter list is filled up with null and a longer one is
// cut. With count 3 and a single interval it is [[lower, upper], null, null].
std::string Pairs(const std::vector<std::optional<Interval>>& intervals, std::size_t count) {
  std::vector<std::string> items;
  for (std::size_t k = 0; k < count; ++k)
    items.push_back(Pair(k < intervals.size() ? intervals[k] : std::nullopt));
  return JsonArray(items);
}

std::string EventsJson(const EventsResult& e, const IntervalResult* intervals, const std::string& u,
                       const std::string& indent) {
  std::vector<std::string> periods;
  for (const double T : e.options.returnPeriods) periods.push_back(ShownValue(DoubleToText(T)));
  std::vector<std::string> durations;
  // The list of durations closes its bracket at indent plus two, so its objects sit two further
  // in.
  const std::string inner = indent + "    ";
  for (const DurationEvents& d : e.durations) {
    // Copied into the optional doubles that Flows takes.
    std::vector<std::optional<double>> maxima(d.annualMaxima.begin(), d.annualMaxima.end());
    const ReturnLevels& l = d.returnLevels;
    Members members = {
        {"days", std::to_string(d.days)},
        {"years", Years(d.years)},
        {"annual_maxima_" + u + "_per_day", Flows(maxima)},
        {"years_left_out", Years(d.yearsLeftOut)},
        {"return_levels_" + u + "_per_day", InlineObject({{"empirical", Flows(l.empirical)},
                                                          {"gumbel", Flows(l.gumbel)},
                                                          {"gev", Flows(l.gev)}})}};
    // Whether the key appears depends on intervals having been computed at all, not on this
    // duration: one without its own intervals still gets the key, with a null for each return
    // period.
    if (intervals) {
      const LevelIntervals* li = LevelIntervalsOf(intervals, d.days);
      const std::size_t T = e.options.returnPeriods.size();
      members.emplace_back("return_level_intervals_" + u + "_per_day",
                           InlineObject({{"gumbel", Pairs(li ? li->gumbel : NoIntervals(), T)},
                                         {"gev", Pairs(li ? li->gev : NoIntervals(), T)}}));
    }
    durations.push_back(Object(members, inner));
  }
  return Object(
      {{"year_start_month", std::to_string(e.yearStartMonth)},
       {"plotting_position", JsonString(PlottingPositionName(e.options.plottingPosition))},
       {"return_periods_years", JsonArray(periods)},
       {"durations", ArrayOfLines(durations, indent + "  ")}},
      indent);
}

std::string IntervalJson(const IntervalResult& r, bool curve, const std::string& u,
                         const std::string& indent) {
  Members m = {{"confidence_percent", BoundText(r.options.confidence)},
               {"replicates", std::to_string(r.options.replicates)},
               {"seed", std::to_string(r.options.seed)},
               {"years", std::to_string(r.years)}};
  // The interval belongs to the figure that was looked up: a flow when the POE was given, the POE
  // when the flow was given. The key changes with it.
  m.emplace_back(r.lookup == LookupMode::ValueGivenPOE ? "annual_design_flow_" + u + "_per_day"
                                                       : std::string("poe_percent"),
                 Pair(r.annual));
  std::vector<std::string> months;
  for (const auto& month : r.monthly) months.push_back(Pair(month));
  m.emplace_back("monthly_design_flows_" + u + "_per_day", JsonArray(months));
  // Each triple is POE, lower flow, upper flow, the order of the text form's band rows. The
  // exceedance curve's pairs have the flow first, so the two lists cannot be read alike.
  if (curve) {
    std::vector<std::string> band;
    for (const IntervalResult::BandPoint& b : r.band)
      band.push_back(
          JsonArray({BoundText(b.poe), BoundText(b.flow.lower), BoundText(b.flow.upper)}));
    m.emplace_back("band_" + u + "_per_day", JsonArray(band));
  }
  return Object(m, indent);
}

std::string MeasuredJson(const MeasuredFacts& f, const std::string& indent) {
  std::vector<std::string> years;
  for (const YearCompleteness& y : f.completeness)
    years.push_back(InlineObject({{"year", std::to_string(y.year)},
                                  {"days", std::to_string(y.days)},
                                  {"present", std::to_string(y.present)}}));
  return Object({{"days_present", std::to_string(f.daysPresent)},
                 {"days_missing", std::to_string(f.daysMissing)},
                 {"flow_unit", JsonString(MeasuredUnitName(f.unit))},
                 {"area", f.area ? JsonString(DrainedAreaText(*f.area)) : "null"},
                 {"completeness", ArrayOfLines(years, indent + "  ")}},
                indent);
}

std::string AgreementJson(const AgreementResult& a, LookupMode lookup, const std::string& u,
                          const std::string& indent) {
  const AgreementFigures f = FiguresOf(a, lookup);
  return Object(
      {{"observed_file", JsonString(VisibleText(a.observedFile))},
       {"paired_days", JsonFigure(f.pairedDays)},
       {"nse", JsonFigure(f.nse)},
       {"kge", JsonFigure(f.kge)},
       {"pbias_percent", JsonFigure(f.pbiasPercent)},
       {"annual_design_flow_difference_" + u + "_per_day", JsonFigure(f.designFlowDifference)}},
      indent);
}

// The figures. The typed box (txtPOE while the value is looked up from the
// POE, txtProb while the POE is looked up from the flow) gives the value that
// the command used: the percent in double precision, the flow in single.
void AddFigureMembers(Members& m, const CommandOutcome& outcome, const ReportOptions& o,
                      const std::string& indent) {
  const RecordResult& r = outcome.result;
  const FormText& t = r.text;
  const std::string u = UnitName(r.options.unit);
  const bool poeTyped = t.lookup == LookupMode::ValueGivenPOE;
  const bool seasonal = !r.options.season.IsWholeYear();
  m.emplace_back("days", JsonBox(t.txtNoOfPoints));
  m.emplace_back("flow_days", JsonBox(t.txtFlowDays));
  m.emplace_back("max_daily_flow_" + u, JsonBox(t.txtMax));
  m.emplace_back("median_flow_day_flow_" + u, JsonBox(t.txtAvg));
  // A season shorter than the year changes the key as well as the figure, so a reader of the JSON
  // has to expect either name.
  m.emplace_back((seasonal ? "mean_seasonal_flow_" : "mean_annual_flow_") + u, JsonBox(t.txtStDev));
  m.emplace_back("poe_percent", poeTyped ? JsonNumber(ValueOfText(t.txtPOE)) : JsonBox(t.txtPOE));
  m.emplace_back("annual_design_flow_" + u + "_per_day",
                 poeTyped ? JsonBox(t.txtProb) : JsonNumber(RoundToSingle(ValueOfText(t.txtProb))));
  std::vector<std::string> months;
  for (const auto& box : t.txtMonthlyDesignFlow) months.push_back(JsonBox(box));
  m.emplace_back("monthly_design_flows_" + u + "_per_day", JsonArray(months));
  std::vector<std::string> notes;
  for (const auto& n : r.notes) notes.push_back(JsonString(n));
  m.emplace_back("notes", JsonArray(notes));
  // Nested objects get the indent of this object's members, which lines up their closing braces
  // with their keys.
  const std::string inner = indent + "  ";
  // The same intervals serve two places: the interval section, and the return levels inside the
  // events.
  const IntervalResult* intervals = r.intervals ? &*r.intervals : nullptr;
  if (intervals) m.emplace_back("interval", IntervalJson(*intervals, o.curve, u, inner));
  if (r.events) m.emplace_back("events", EventsJson(*r.events, intervals, u, inner));
  if (r.measured) m.emplace_back("measured", MeasuredJson(*r.measured, inner));
  if (r.agreement) m.emplace_back("agreement", AgreementJson(*r.agreement, t.lookup, u, inner));
  // The key is left out when the curve was not asked for or there is no table; it is not written
  // as null.
  if (o.curve && outcome.exceedance) {
    std::vector<std::string> rows;
    for (const auto& p : outcome.exceedance->rows)
      rows.push_back(JsonArray({Significant9(p.flow), Significant9(p.poe)}));
    m.emplace_back("exceedance_curve", JsonArray(rows));
  }
}

}  // namespace

std::string TextBlock(const CommandOutcome& outcome, const ReportOptions& o) {
  std::string s;
  auto put = [&s](const std::string& label, const std::string& value) {
    s += label;
    s += ": ";
    s += value;
    s += '\n';
  };
  const RecordResult& r = outcome.result;
  // A refused file has no figures to print, so its block ends after the file's own lines and the
  // error.
  if (r.Refused()) {
    for (const ResultLine& line : FileLines(r.file, r.options)) put(line.label, line.value);
    // The block is read line by line, so a message with line breaks has to be joined into one
    // line.
    put("Error", OneLineMessage(r.error));
    return s;
  }
  for (const ResultLine& line : ResultLines(r)) put(line.label, line.value);
  if (o.curve && outcome.exceedance) {
    // The rows below carry no label; this count tells a reader how many lines belong to the curve
    // before labelled lines resume.
    put("Curve", std::to_string(outcome.exceedance->rows.size()) + " rows");
    for (const auto& p : outcome.exceedance->rows)
      s += Significant9(p.flow) + ',' + Significant9(p.poe) + '\n';
  }
  // An empty band is left out here, while the JSON form writes it as an empty array.
  if (o.curve && r.intervals && !r.intervals->band.empty()) {
    put("Band", std::to_string(r.intervals->band.size()) + " rows");
    for (const IntervalResult::BandPoint& b : r.intervals->band)
      s += BoundText(b.poe) + ',' + BoundText(b.flow.lower) + ',' + BoundText(b.flow.upper) + '\n';
  }
  return s;
}

// The file's own members come first, then either the error or the figures, never both, so the
// error key marks a refused file. The text starts with the indent and ends without a newline,
// which lets the caller add a comma or a line end: a single file passes an empty indent, a batch
// two spaces.
std::string JsonObject(const CommandOutcome& outcome, const ReportOptions& o,
                       const std::string& indent) {
  Members m;
  AddFileMembers(m, outcome.result);
  if (outcome.result.Refused()) {
    m.emplace_back("error", JsonString(OneLineMessage(outcome.result.error)));
  } else {
    AddFigureMembers(m, outcome, o, indent);
  }
  return indent + Object(m, indent);
}

// Looks only at the options and never at a result, because the header and all rows must agree on
// their columns even where files differ or are refused.
ResultColumns CsvColumns(const ReportOptions& o) {
  ResultColumns c;
  c.options = o.analysis;
  // A given flow wins over a POE, the same precedence as when the workbench is prepared.
  c.lookup = o.flow ? LookupMode::POEGivenValue : LookupMode::ValueGivenPOE;
  c.intervals = o.intervals.has_value();
  // One file read as measured is enough to give every row the measured columns: with one such file
  // among three, the other two rows have them as well.
  for (const std::string& file : o.files) c.measured = c.measured || o.source.ReadsMeasured(file);
  c.events = o.events;
  c.agreement = o.observed.has_value();
  return c;
}

std::string CsvHeader(const ReportOptions& o) { return CsvLine(ResultHeader(CsvColumns(o))); }

// Refused files come through here too, so the table keeps one row per file in the order given.
std::string CsvRow(const CommandOutcome& outcome, const ReportOptions& o) {
  return CsvLine(ResultCells(CsvColumns(o), outcome.result));
}

}  // namespace drainedf
