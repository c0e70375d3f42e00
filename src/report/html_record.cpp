/*
 * Turns the outcome of one analysis into the RecordReport that the page is drawn from.
 * HtmlRecordOf leads: it stops early for a refused outcome, and otherwise gathers the options, the
 * file's size, digest and end dates, the labelled blocks, the return-period tables and the chart
 * data. The functions it calls here read the result and keep no state between calls. MethodPartsOf
 * must run after the records are built, since it looks at the fields that HtmlRecordOf sets.
 * RunDateText stands apart and takes its time from the clock or the environment.
 */
#include "report/html_record.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <functional>

#include "analysis/calendar.h"
#include "analysis/measured_units.h"
#include "analysis/month.h"
#include "analysis/season.h"
#include "analysis/text_number.h"
#include "analysis/visible_text.h"
#include "commands/agreement_lines.h"
#include "commands/event_lines.h"
#include "commands/interval_lines.h"
#include "commands/interval_marks.h"
#include "commands/result_lines.h"
#include "report/report_charts.h"

namespace drainedf {
namespace {

std::string TwoDigits(int v) { return (v < 10 ? "0" : "") + std::to_string(v); }

// "1, 2 and 3".
std::string Joined(const std::vector<std::string>& items) {
  std::string s;
  // The test for the first item comes before the test for the last, so a single item gets no " and
  // " in front. An empty list gives an empty string.
  for (std::size_t i = 0; i < items.size(); ++i)
    s += (i == 0 ? "" : i + 1 == items.size() ? " and " : ", ") + items[i];
  return s;
}

}  // namespace

// The index is not checked here: i must be below the record count, which HtmlRecordOf makes sure
// of before it asks for the first and last record.
std::string RecordDateText(const PlotSnapshot& file, std::size_t i) {
  // A filled days list marks a dated record and is indexed like the records. Without it the date
  // has to be worked out from the plot file's number.
  if (!file.days.empty()) {
    const CivilDate c = CivilOfDay(file.days[i]);
    return std::to_string(c.year) + "-" + TwoDigits(c.month) + "-" + TwoDigits(c.day);
  }
  const float date = file.dates[i];
  return ShownValue(SingleToText(date)) + " (" + kMonthNames[MonthOfRecord(file, i) - 1] + " "
         + std::to_string(YearOfRecord(file, i)) + ")";
}

// The lines appear on the page in the order they are pushed. Period, unit and lookup are present
// for each result; the others appear when they apply.
std::vector<ResultLine> OptionLines(const RecordResult& result) {
  const FormText& text = result.text;
  const AnalysisOptions& options = result.options;
  const std::string unit = std::string(UnitName(options.unit)) + "/day";
  std::vector<ResultLine> lines;
  lines.push_back({"Period", options.period.IsWholeRecord() ? std::string("whole record")
                                                            : PeriodText(options.period)});
  if (!options.season.IsWholeYear()) lines.push_back({"Season", SeasonText(options.season)});
  lines.push_back(
      {"Unit", options.unit == FlowUnit::Inches ? "inches (in/day)" : "millimetres (mm/day)"});
  // The line shows the value that was given, not the one calculated from it. In the second case
  // txtProb holds a flow, despite its name, and so takes the unit per day.
  if (text.lookup == LookupMode::ValueGivenPOE) {
    lines.push_back(
        {"Lookup", "Calculate Value Given P.O.E. at " + ShownValue(text.txtPOE) + " %"});
  } else {
    lines.push_back(
        {"Lookup", "Calculate P.O.E. Given Value of " + ShownValue(text.txtProb) + " " + unit});
  }
  if (const auto& i = result.intervals)
    lines.push_back({"Intervals", "bootstrap over whole years: confidence "
                                      + ShownValue(DoubleToText(i->options.confidence)) + " %, "
                                      + std::to_string(i->options.replicates) + " replicates, seed "
                                      + std::to_string(i->options.seed)});
  if (result.measured) {
    const MeasuredFacts& m = *result.measured;
    lines.push_back(
        {"Measured record", std::string("flows in ") + MeasuredUnitName(m.unit)
                                + (m.area ? " over " + DrainedAreaText(*m.area) : std::string())});
  }
  // Durations and return periods are turned into text first so that Joined can set the commas and
  // the "and". The start month is clamped to 1 to 12, which keeps the index into the month names
  // within 0 to 11.
  if (const auto& e = result.events) {
    std::vector<std::string> days, years;
    for (const int d : e->options.durations) days.push_back(std::to_string(d));
    for (const double T : e->options.returnPeriods) years.push_back(ShownValue(DoubleToText(T)));
    lines.push_back({"Events", "durations of " + Joined(days) + " days; return periods of "
                                   + Joined(years) + " years; "
                                   + PlottingPositionName(e->options.plottingPosition)
                                   + " plotting positions; years from "
                                   + kMonthNames[std::clamp(e->yearStartMonth, 1, 12) - 1]});
  }
  if (result.agreement)
    lines.push_back({"Observed record", VisibleText(result.agreement->observedFile)});
  return lines;
}

std::vector<LineBlock> BlocksOf(const RecordResult& r) {
  std::vector<LineBlock> blocks;
  const FlowUnit unit = r.options.unit;
  // A borrowed pointer into r, null when no intervals were made; it is valid only as long as the
  // result lives.
  const IntervalResult* intervals = r.intervals ? &*r.intervals : nullptr;
  if (intervals) blocks.push_back({"Intervals", IntervalLines(*intervals, unit)});
  if (r.events) {
    blocks.push_back({"Events", EventOptionLines(*r.events)});
    // Each duration looks up its own level intervals by its number of days, so the two lists need
    // not be in the same order.
    for (const DurationEvents& d : r.events->durations)
      blocks.push_back({DaysLabel(d.days) + " annual maxima and return levels",
                        DurationLines(d, r.events->options.returnPeriods, unit,
                                      LevelIntervalsOf(intervals, d.days))});
  }
  if (r.measured) blocks.push_back({"Measured record", MeasuredLines(*r.measured)});
  if (r.agreement)
    blocks.push_back(
        {"Agreement with the measured record", AgreementLines(*r.agreement, r.text.lookup, unit)});
  return blocks;
}

std::vector<ReturnPeriodTable> ReturnPeriodTablesOf(const EventsResult& events,
                                                    const IntervalResult* intervals) {
  std::vector<ReturnPeriodTable> tables;
  for (const DurationEvents& d : events.durations) {
    // A null pointer means no level intervals for this duration, and the table is then built from
    // the fits alone.
    const LevelIntervals* li = LevelIntervalsOf(intervals, d.days);
    tables.push_back(li ? BuildReturnPeriodTable(d, events.options, li->gumbel, li->gev)
                        : BuildReturnPeriodTable(d, events.options));
  }
  return tables;
}

// A part is needed as soon as one record needs it, so the flags are joined with "or" over the
// records. An empty list leaves them as MethodParts sets them.
MethodParts MethodPartsOf(const std::vector<RecordReport>& records) {
  MethodParts parts;
  for (const RecordReport& r : records) {
    parts.intervals = parts.intervals || r.intervals;
    // Events count by their tables: a result whose events hold no duration does not call for the
    // events text.
    parts.events = parts.events || !r.returnPeriods.empty();
    parts.measured = parts.measured || r.measured;
    parts.agreement = parts.agreement || r.agreement;
  }
  return parts;
}

RecordReport HtmlRecordOf(const std::string& file, const CommandOutcome& outcome,
                          const PlotSnapshot* analysed, const FileDigest& digest) {
  RecordReport r;
  r.path = file;
  // A refused outcome has no result worth reading, so just the path and the message are filled in.
  if (outcome.IsRefused()) {
    r.error = outcome.message;
    return r;
  }
  const RecordResult& result = outcome.result;
  r.options = OptionLines(result);
  if (analysed) {
    if (analysed->identity) r.sizeBytes = analysed->identity->size;
    // An empty record has no first or last entry; the test also keeps the count minus 1 from going
    // below 0.
    if (analysed->RecordCount() > 0) {
      r.firstRecord = RecordDateText(*analysed, 0);
      r.lastRecord =
          RecordDateText(*analysed, static_cast<std::size_t>(analysed->RecordCount() - 1));
    }
    // The digest comes from a second reading, so it is matched against the identity of what was
    // analysed. Where none is returned, sha256 stays empty and the page shows the reason in
    // sha256Missing.
    if (auto sha = DigestOfBytesAnalysed(digest, analysed->identity, file, &r.sha256Missing))
      r.sha256 = *sha;
  }
  // The size seen at the analysis comes first; the one from the second reading only fills the gap.
  if (!r.sizeBytes && digest.before) r.sizeBytes = digest.before->size;
  SetFigures(r, result.text, result.options);
  r.notes = result.notes;
  r.blocks = BlocksOf(result);
  const IntervalResult* intervals = result.intervals ? &*result.intervals : nullptr;
  if (result.events) r.returnPeriods = ReturnPeriodTablesOf(*result.events, intervals);
  // Intervals can be present and yet hold no bounds. Band and whiskers then stay unset, while the
  // flag below is still true and the method still explains the bootstrap.
  if (intervals && intervals->HasIntervals()) {
    r.band = BandOf(*intervals);
    r.whiskers = WhiskersOf(*intervals);
  }
  r.intervals = intervals != nullptr;
  r.measured = result.measured.has_value();
  r.agreement = result.agreement.has_value();
  r.exceedance = outcome.exceedance;
  r.designPoint = outcome.designPoint;
  r.monthlyTable = outcome.monthly;
  return r;
}

std::string RunDateText() {
  std::time_t now = std::time(nullptr);
  std::tm parts{};
  char buf[64];
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH")) {
    char* end = nullptr;
    const long long seconds = std::strtoll(epoch, &end, 10);
    // The whole variable must be a number of 0 or more. An empty value, "12x" or "-5" falls
    // through to local time, while "86400" gives "1970-01-02 00:00 UTC".
    if (end != epoch && *end == '\0' && seconds >= 0) {
      now = static_cast<std::time_t>(seconds);
      gmtime_r(&now, &parts);
      std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M UTC", &parts);
      return buf;
    }
  }
  localtime_r(&now, &parts);
  std::strftime(buf, sizeof buf, "%Y-%m-%d %H:%M %z", &parts);
  return buf;
}

}  // namespace drainedf
