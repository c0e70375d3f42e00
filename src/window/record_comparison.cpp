#include "window/record_comparison.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QLayout>
#include <QProgressBar>
#include <QSaveFile>
#include <QStatusBar>
#include <QStyle>
#include <QTableWidget>
#include <algorithm>

#include "commands/comparison_rows.h"
#include "commands/comparison_table.h"
#include "commands/message_list.h"
#include "window/comparison_dock.h"
#include "window/file_dialog.h"
#include "window/frm_exceedance_probability.h"
#include "window/interval_runs.h"
#include "window/look.h"
#include "window/path_text.h"
#include "window/record_charts.h"

namespace drainedf {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

}  // namespace

RecordComparison::RecordComparison(frmExceedanceProbability& window, RecordCharts& charts)
    : QObject(&window), window_(window), charts_(charts) {
  setObjectName("recordComparison");
  dock_ = new ComparisonDock(&window);
  window.addDockWidget(Qt::BottomDockWidgetArea, dock_);
  dock_->hide();

  progress_ = new QProgressBar(&window);
  progress_->setObjectName("comparisonProgress");
  progress_->setMinimumWidth(progress_->fontMetrics().horizontalAdvance("8 of 8 files read") + 40);
  // No taller than a line of the status bar, which keeps its height.
  progress_->setMaximumHeight(window.statusBar()->fontMetrics().height());
  window.statusBar()->addPermanentWidget(progress_);
  progress_->hide();

  // The worker's answers come to this thread in the order asked.
  worker_ = std::make_unique<ComparisonWorker>(
      [this](ComparisonWorker::Result result) {
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)] { Apply(result); }, Qt::QueuedConnection);
      },
      [this](ComparisonWorker::Progress progress) {
        QMetaObject::invokeMethod(
            this, [this, progress] { ShowProgress(progress); }, Qt::QueuedConnection);
      });
}

// The worker goes first: it may be in the middle of a file.
RecordComparison::~RecordComparison() { worker_.reset(); }

bool RecordComparison::CanCompare() const { return window_.LastResult().has_value(); }

CompareSettings RecordComparison::Settings() const {
  CompareSettings settings = SettingsOf(window_.LastResult().value_or(RecordResult{}));
  // The intervals are drawn from the records.
  settings.keepRecords = window_.Intervals().On();
  return settings;
}

void RecordComparison::MainRan() {
  if (Exists() || Busy()) Asked(worker_->Reanalyse(Settings()));
  emit Changed();
}

void RecordComparison::MainChanged() {
  if (Exists()) ShowComparison();
}

void RecordComparison::SetIntervals(std::size_t i, const std::optional<IntervalResult>& intervals) {
  if (i >= intervals_.size()) return;
  intervals_[i] = intervals;
  ShowComparison();
}

void RecordComparison::ForgetIntervals() {
  intervals_.assign(intervals_.size(), std::nullopt);
  ShowComparison();
}

void RecordComparison::CompareWith() {
  if (!CanCompare()) return;
  const std::optional<ChosenFiles> chosen = ChoosePlotFiles(&window_);
  if (!chosen) return;  // cancelled: nothing changes
  std::vector<std::string> paths;
  std::vector<RecordSource> sources;
  for (const QString& p : chosen->paths) {
    // A measured record whose import is cancelled is left out.
    const std::string path = PathBytes(p);
    if (const auto source = window_.SourceToRead(path, chosen->measuredFilter)) {
      paths.push_back(path);
      sources.push_back(*source);
    }
  }
  CompareFiles(paths, sources);
}

void RecordComparison::CompareFiles(const std::vector<std::string>& paths,
                                    const std::vector<RecordSource>& sources) {
  if (!CanCompare() || paths.empty()) return;
  // One request for each run of files read alike.
  const CompareSettings settings = Settings();
  for (std::size_t first = 0; first < paths.size();) {
    CompareSettings run = settings;
    if (first < sources.size()) run.source = sources[first];
    std::size_t end = first + 1;
    while (end < paths.size()
           && (end < sources.size() ? sources[end] : settings.source) == run.source)
      ++end;
    Asked(worker_->Add({paths.begin() + static_cast<std::ptrdiff_t>(first),
                        paths.begin() + static_cast<std::ptrdiff_t>(end)},
                       run));
    first = end;
  }
  progress_->setRange(0, 0);  // busy until the first file's count comes
  progress_->show();
  emit Changed();
}

void RecordComparison::Clear() {
  clearedAt_ = worker_->Clear();
  Asked(clearedAt_);
  shown_.Clear();
  intervals_.clear();
  progress_->hide();
  ShowComparison();
  emit Changed();
  emit RecordsChanged();
}

void RecordComparison::Asked(std::uint64_t request) { lastAsked_ = std::max(lastAsked_, request); }

void RecordComparison::ShowProgress(const ComparisonWorker::Progress& p) {
  if (p.request < clearedAt_ || p.total == 0) return;
  const int total = static_cast<int>(std::max<std::size_t>(p.total, 1));
  progress_->setRange(0, total);
  progress_->setValue(static_cast<int>(p.done));
  progress_->setFormat(QString("%1 of %2 files read").arg(p.done).arg(p.total));
  progress_->show();
}

void RecordComparison::Apply(const ComparisonWorker::Result& result) {
  lastDone_ = std::max(lastDone_, result.request);
  if (!Busy()) progress_->hide();
  // What a later "Clear Comparison" emptied stays empty.
  if (result.request < clearedAt_) return;
  shown_ = result.comparison;
  intervals_.assign(shown_.Compared().size(), std::nullopt);
  messages_.insert(messages_.end(), result.refusals.begin(), result.refusals.end());
  ShowComparison();
  emit Changed();
  emit RecordsChanged();
  ShowMessages();
}

void RecordComparison::ShowMessages() {
  // A message box waits for the user; results that come meanwhile add
  // their messages to the next one.
  if (showingMessages_) return;
  showingMessages_ = true;
  while (!messages_.empty()) {
    const std::string joined = MessageList(messages_);
    messages_.clear();
    window_.ShowError(joined);
  }
  showingMessages_ = false;
}

void RecordComparison::ShowComparison() {
  std::vector<QColor> colours{kMainRecordColour};
  for (std::size_t i = 0; i < shown_.Compared().size(); ++i)
    colours.push_back(ComparedRecordColour(i));
  if (Exists()) dock_->SetRows(Rows(), colours);
  if (dock_->isVisible() && !Exists()) {
    // The window grew by the table when it came; it gives the room back.
    const int grown =
        dock_->height()
        + window_.style()->pixelMetric(QStyle::PM_DockWidgetSeparatorExtent, nullptr, &window_);
    dock_->hide();
    window_.layout()->activate();  // the window's smallest size without the table
    if (!window_.isMaximized() && !window_.isFullScreen())
      window_.resize(window_.width(),
                     std::max(window_.minimumSizeHint().height(), window_.height() - grown));
  }
  dock_->setVisible(Exists());
  charts_.SetCompared(shown_.Compared(), intervals_);
}

std::vector<RecordResult> RecordComparison::Rows() const {
  std::vector<RecordResult> rows =
      ComparisonRows(window_.LastResult().value_or(RecordResult{}), window_.Bench(), shown_);
  // A compared record's intervals, and their notes before those of its
  // agreement, as the report gives them.
  for (std::size_t i = 0; i < intervals_.size() && i + 1 < rows.size(); ++i)
    if (const std::optional<IntervalResult>& intervals = intervals_[i]) {
      RecordResult& row = rows[i + 1];
      row.intervals = intervals;
      const std::size_t agreed =
          row.agreement && row.agreement->figures ? row.agreement->figures->notes.size() : 0;
      row.notes.insert(row.notes.end() - static_cast<std::ptrdiff_t>(agreed),
                       intervals->notes.begin(), intervals->notes.end());
    }
  return rows;
}

QString RecordComparison::TabSeparated() const { return Text(ComparisonTabSeparated(Rows())); }

void RecordComparison::SaveAs() {
  if (!Exists()) return;
  const std::optional<QString> path = ChooseComparisonFile(&window_);
  if (!path) return;
  const std::string csv = ComparisonCsv(Rows());
  // Written whole or not at all: an existing file stays until the new one
  // is complete.
  QSaveFile file(*path);
  const bool saved =
      file.open(QIODevice::WriteOnly)
      && file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size())
      && file.commit();
  if (!saved) {
    window_.ShowError("Cannot save the comparison to \"" + VisiblePath(*path).toStdString()
                      + "\":\n" + file.errorString().toStdString() + ".");
    return;
  }
  window_.ShowNotes("The comparison was saved to " + VisiblePath(*path));
}

}  // namespace drainedf
