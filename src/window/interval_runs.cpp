/*
 * Runs interval jobs on a worker and shows their progress in the status bar. Ask notes the ticket
 * of the newest job for a record, and answers are matched against it, so a late answer from a
 * replaced job is ignored. The worker's callbacks only post to this object's thread, which is why
 * the maps need no lock. Each change to the pending jobs is followed by Follow, which keeps the
 * progress and the Esc key in step.
 */
#include "window/interval_runs.h"

#include <QHBoxLayout>
#include <QMainWindow>
#include <QProgressBar>
#include <QShortcut>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>

#include "window/settings.h"

namespace drainedf {

IntervalRuns::IntervalRuns(QMainWindow& window, Settings& settings)
    : QObject(&window), settings_(settings), choice_(StoredIntervalChoice(settings)) {
  setObjectName("intervalRuns");
  box_ = new QWidget(&window);
  box_->setObjectName("intervalProgress");
  auto* row = new QHBoxLayout(box_);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  progress_ = new QProgressBar(box_);
  progress_->setObjectName("intervalProgressBar");
  // Room for a long text from the start, so the bar does not change width as the count runs.
  progress_->setMinimumWidth(progress_->fontMetrics().horizontalAdvance("Intervals: 100 % (8 more)")
                             + 40);
  // No taller than a line of the status bar, which keeps its height.
  const int line = window.statusBar()->fontMetrics().height();
  progress_->setMaximumHeight(line);
  cancel_ = new QToolButton(box_);
  cancel_->setObjectName("cancelIntervals");
  cancel_->setText("Cancel");
  cancel_->setToolTip("Cancel the intervals (Esc)");
  cancel_->setMaximumHeight(line + 4);
  connect(cancel_, &QToolButton::clicked, this, &IntervalRuns::Cancel);
  row->addWidget(progress_);
  row->addWidget(cancel_);
  window.statusBar()->addPermanentWidget(box_);
  box_->hide();

  escape_ = new QShortcut(QKeySequence(Qt::Key_Escape), &window);
  escape_->setObjectName("cancelIntervalsKey");
  // Esc is claimed only while jobs are pending; otherwise it stays free for other uses in the
  // window.
  escape_->setEnabled(false);
  connect(escape_, &QShortcut::activated, this, &IntervalRuns::Cancel);

  delay_ = new QTimer(this);
  delay_->setSingleShot(true);
  delay_->setInterval(kProgressDelayMs);
  // The jobs may have ended by the time this fires, so Busy is asked again.
  connect(delay_, &QTimer::timeout, this, [this] { box_->setVisible(Busy()); });

  // The worker's answers come to this thread in the order sent.
  worker_ = std::make_unique<IntervalWorker>(
      [this](IntervalWorker::Result result) {
        // The callback may run on the worker's thread, where widgets must not be touched. Queuing
        // it with this as the context moves it over, and Qt discards it if this object is gone.
        QMetaObject::invokeMethod(
            this, [this, result = std::move(result)] { Take(result); }, Qt::QueuedConnection);
      },
      [this](IntervalWorker::Progress progress) {
        QMetaObject::invokeMethod(
            this, [this, progress] { ShowProgress(progress); }, Qt::QueuedConnection);
      });
}

// The worker goes first: its thread may be in the middle of a job.
IntervalRuns::~IntervalRuns() { worker_.reset(); }

bool IntervalRuns::SetChoice(const IntervalChoice& choice) {
  if (choice == choice_) return false;
  choice_ = choice;
  StoreIntervalChoice(settings_, choice_);
  // Only turning intervals off stops jobs. After other changes the running jobs keep their old
  // options, and the caller uses the returned true to ask again.
  if (!choice_.on) {
    worker_->CancelAll();
    pending_.clear();
    levelled_.clear();
    Follow();
  }
  return true;
}

void IntervalRuns::Ask(std::size_t record, std::shared_ptr<const Workbench> bench,
                       std::optional<EventOptions> events) {
  // Taken before the new job is entered, so that only the first of several jobs resets the bar.
  const bool wasBusy = Busy();
  levelled_[record] = events.has_value();
  // Take runs from the event loop, so even a job that finishes at once cannot be answered before
  // its ticket is stored here.
  pending_[record] = worker_->Ask(record, std::move(bench), choice_.options, std::move(events));
  if (!wasBusy) {
    progress_->setRange(0, 0);  // busy until the first count comes
    progress_->setFormat("Intervals");
  }
  Follow();
}

bool IntervalRuns::AskedWithLevels(std::size_t record) const {
  const auto it = levelled_.find(record);
  return it != levelled_.end() && it->second;
}

void IntervalRuns::Drop(std::size_t record) {
  worker_->Drop(record);
  pending_.erase(record);
  levelled_.erase(record);
  Follow();
}

// levelled_ is left alone, so AskedWithLevels still answers for the last job asked.
void IntervalRuns::Cancel() {
  if (!Busy()) return;
  worker_->CancelAll();
  pending_.clear();
  Follow();
  emit Cancelled();
}

bool IntervalRuns::ProgressShown() const { return box_->isVisible(); }

void IntervalRuns::Take(const IntervalWorker::Result& result) {
  const auto it = pending_.find(result.record);
  if (it == pending_.end() || it->second != result.ticket) return;  // superseded meanwhile
  // The job is removed before the signal, so a slot sees the right Busy and may ask for the same
  // record again.
  pending_.erase(it);
  Follow();
  emit Computed(result.record, result.intervals);
}

void IntervalRuns::ShowProgress(const IntervalWorker::Progress& p) {
  const auto it = pending_.find(p.record);
  // A total of 0 is passed over, as a range of 0 to 0 would turn the bar back to its busy look.
  if (it == pending_.end() || it->second != p.ticket || p.total == 0) return;
  progress_->setRange(0, static_cast<int>(p.total));
  progress_->setValue(static_cast<int>(p.done));
  // The jobs still waiting behind this one, of those not superseded.
  const std::size_t more = pending_.size() - 1;
  progress_->setFormat(more > 0 ? QString("Intervals: %p % (%1 more)").arg(more)
                                : QString("Intervals: %p %"));
}

void IntervalRuns::Follow() {
  escape_->setEnabled(Busy());
  if (!Busy()) {
    delay_->stop();
    // A timer already running is not restarted, so jobs asked in quick succession do not keep
    // putting the progress off.
    box_->hide();
  } else if (!box_->isVisible() && !delay_->isActive()) {
    delay_->start();
  }
}

}  // namespace drainedf
