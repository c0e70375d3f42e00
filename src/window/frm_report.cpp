// "Save Report As...": the records shown, handed to the report's writer.
#include <QGuiApplication>
#include <QScopeGuard>

#include "window/file_dialog.h"
#include "window/frm_exceedance_probability.h"
#include "window/interval_runs.h"
#include "window/path_text.h"
#include "window/record_charts.h"
#include "window/record_comparison.h"
#include "window/return_period_dock.h"

namespace drainedf {

void frmExceedanceProbability::SetHtmlReportWriter(HtmlReportWriter writer) {
  reportWriter_ = std::move(writer);
  RefreshActions();
}

void frmExceedanceProbability::SaveReportAs() {
  if (!reportWriter_ || !result_) return;
  if (comparison_->Busy()) {
    ShowError("The compared records are still being analysed; save the report when they are done.");
    return;
  }
  if (intervals_->Busy()) {
    ShowError("The intervals are still being computed; save the report when they are done.");
    return;
  }
  const std::optional<QString> path = ChooseReportFile(this);
  if (!path) return;
  // The main record, then the compared records that share its analysis, as
  // the charts and the comparison table show them: their intervals when on,
  // their events while Return Periods is shown.
  const bool events = returnPeriods_->isVisible();
  CommandOutcome main = charts_->MainShown(*result_);
  if (events && charts_->MainEvents()) main.result.AddEvents(*charts_->MainEvents());
  const Comparison& compared = comparison_->Shown();
  const std::vector<RecordResult> rows = comparison_->Rows();
  std::vector<CommandOutcome> shown;
  shown.reserve(compared.Compared().size());
  std::vector<AnalysedRecord> records{{&main, bench_.RecordsRead()}};
  for (std::size_t i = 0; i < compared.Compared().size(); ++i) {
    const CommandOutcome& c = compared.Compared()[i];
    if (!c.Ran() || c.result.options != result_->options) continue;
    CommandOutcome& o = shown.emplace_back(c);
    if (i + 1 < rows.size()) o.result = rows[i + 1];
    if (events && c.events) o.result.AddEvents(*c.events);
    records.push_back({&o, compared.RecordsRead()[i]});
  }
  std::optional<QString> failed;
  {
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([] { QGuiApplication::restoreOverrideCursor(); });
    failed = SaveReport(reportWriter_(records), *path);
  }
  if (failed) {
    ShowError(failed->toStdString());
    return;
  }
  ShowNotes("The report was saved to " + VisiblePath(*path));
}

}  // namespace drainedf
