// "Save Report As...": the records shown, handed to the report's writer.
#include <QGuiApplication>
#include <QScopeGuard>

#include "window/file_dialog.h"
#include "window/frm_exceedance_probability.h"
#include "window/path_text.h"
#include "window/record_charts.h"
#include "window/record_comparison.h"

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
  const std::optional<QString> path = ChooseReportFile(this);
  if (!path) return;
  // The main record, then the compared records that share its analysis, as
  // the charts show them.
  const CommandOutcome main = charts_->MainShown(*result_);
  std::vector<AnalysedRecord> records{{&main, bench_.RecordsRead()}};
  const Comparison& compared = comparison_->Shown();
  for (std::size_t i = 0; i < compared.Compared().size(); ++i)
    if (compared.Compared()[i].Ran() && compared.Compared()[i].result.options == result_->options)
      records.push_back({&compared.Compared()[i], compared.RecordsRead()[i]});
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
