/*
 * Holds the tables, design points, intervals and events of the main and compared records, and
 * turns them into series for two charts and a return-period dock. The setters store their part in
 * main_ or compared_ and then call the draw methods it affects. Each draw method rebuilds its
 * series from Shown(), so a compared record appears only while its options equal the main
 * record's. The unit comes from the main record's options.
 */
#include "window/record_charts.h"

#include "charts/chart_view.h"
#include "tables/chart_reading.h"
#include "window/interval_marks_of.h"
#include "window/look.h"
#include "window/path_text.h"
#include "window/return_period_dock.h"

namespace drainedf {
namespace {

ChartRecord LookOf(const std::string& path, const QColor& colour) {
  return {RecordName(path), PlainToolTip(VisiblePath(path)), colour};
}

}  // namespace

RecordCharts::RecordCharts(ChartView& exceedance, ChartView& monthly)
    : exceedance_(exceedance), monthly_(monthly) {
  main_.look = LookOf({}, kMainRecordColour);
}

void RecordCharts::MainRan(const std::string& path, const AnalysisOptions& options,
                           const CommandOutcome& outcome) {
  main_.look = LookOf(path, kMainRecordColour);
  main_.options = options;
  main_.designPoint = outcome.designPoint;
  // Events and intervals belong to the command before, and would otherwise be drawn with the new
  // tables.
  main_.events.reset();
  main_.intervals.reset();
  // A table the command did not give leaves the earlier one in place, while the design point above
  // is replaced even by none.
  if (outcome.exceedance) main_.exceedance = outcome.exceedance;
  if (outcome.monthly) main_.monthly = main_.commandMonthly = outcome.monthly;
  DrawExceedance();
  DrawMonthly();
}

void RecordCharts::SetMainIntervals(const std::optional<IntervalResult>& intervals) {
  main_.intervals = intervals;
  DrawExceedance();
  DrawMonthly();
  DrawReturnPeriods();
}

void RecordCharts::SetMainCurve(const ExceedanceTable& table) {
  main_.exceedance = table;
  DrawExceedance();
}

void RecordCharts::SetMainMonthly(const MonthlyTable& table, const AnalysisOptions& options) {
  // commandMonthly stays as the command left it, so DrawMonthly can hand WhiskersOf both that
  // table and this one.
  main_.monthly = table;
  main_.options = options;
  DrawMonthly();
}

void RecordCharts::SetCompared(const std::vector<CommandOutcome>& compared,
                               const std::vector<std::optional<IntervalResult>>& intervals) {
  compared_.clear();
  for (std::size_t i = 0; i < compared.size(); ++i) {
    const CommandOutcome& c = compared[i];
    if (!c.Ran()) continue;  // none of its records in the period: nothing to draw
    // The index counts skipped records too: if record 0 did not run, record 1 still takes colour 1
    // and intervals[1]. A shorter intervals list leaves the rest without any.
    compared_.push_back({LookOf(c.result.file, ComparedRecordColour(i)), c.exceedance, c.monthly,
                         c.designPoint, c.result.options, c.events,
                         i < intervals.size() ? intervals[i] : std::nullopt, c.monthly});
  }
  DrawExceedance();
  DrawMonthly();
  DrawReturnPeriods();
}

void RecordCharts::SetMainEvents(std::optional<EventsResult> events) {
  main_.events = std::move(events);
  DrawReturnPeriods();
}

CommandOutcome RecordCharts::MainShown(const RecordResult& result) const {
  // Only the tables and the design point come from main_; its events are not copied.
  CommandOutcome shown;
  shown.status = CommandOutcome::Status::Done;
  shown.result = result;
  shown.exceedance = main_.exceedance;
  shown.monthly = main_.monthly;
  shown.designPoint = main_.designPoint;
  return shown;
}

std::vector<const RecordCharts::Record*> RecordCharts::Shown() const {
  // The pointers refer to main_ and compared_, so they hold only until SetCompared refills the
  // list. The main record is first.
  std::vector<const Record*> shown{&main_};
  for (const Record& r : compared_)
    if (r.options == main_.options) shown.push_back(&r);
  return shown;
}

void RecordCharts::ShowExceedance() {
  if (exceedanceStale_) DrawExceedance();
}

void RecordCharts::DrawExceedance() {
  if (!main_.exceedance) return;
  // SetExceedanceInFront only sets the flag, so it must be called with true before ShowExceedance;
  // otherwise the chart is just marked stale again.
  if (!exceedanceInFront_) {
    exceedanceStale_ = true;
    return;
  }
  exceedanceStale_ = false;
  std::vector<ExceedanceCurve> curves;
  // A compared record without a table still gets an entry, with an empty table.
  for (const Record* r : Shown())
    curves.push_back(
        {r->look, r->exceedance.value_or(ExceedanceTable{}), r->designPoint, BandOf(r->intervals)});
  exceedance_.DrawExceedance(std::move(curves), main_.options.unit);
}

void RecordCharts::DrawMonthly() {
  if (!main_.monthly) return;
  std::vector<MonthlyBars> bars;
  for (const Record* r : Shown()) {
    const MonthlyTable table = r->monthly.value_or(MonthlyTable{});
    bars.push_back(
        {r->look, table, WhiskersOf(r->intervals, table, r->commandMonthly.value_or(table))});
  }
  monthly_.DrawMonthly(std::move(bars), main_.options.unit);
}

void RecordCharts::DrawReturnPeriods() {
  // The dock needs the main record's events; those of compared records alone are not drawn.
  if (!returnPeriods_ || !main_.events) return;
  std::vector<RecordEvents> records;
  // Unlike in the charts, a record without events is left out altogether.
  for (const Record* r : Shown())
    if (r->events)
      records.push_back({r->look, *r->events,
                         r->intervals ? r->intervals->levels : std::vector<LevelIntervals>{}});
  returnPeriods_->SetRecords(std::move(records), main_.options.unit);
}

}  // namespace drainedf
