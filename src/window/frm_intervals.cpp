// frmExceedanceProbability's intervals: "Confidence Interval...", and the
// intervals of the main record's last command, asked for after it and shown
// when they come.
#include <QStatusBar>

#include "window/frm_exceedance_probability.h"
#include "window/interval_dialog.h"
#include "window/interval_runs.h"
#include "window/record_charts.h"
#include "window/record_comparison.h"
#include "window/return_period_dock.h"

namespace drainedf {

void frmExceedanceProbability::ConnectIntervals() {
  connect(intervals_, &IntervalRuns::Computed, this,
          [this](std::size_t record, const IntervalResult& intervals) {
            if (record == 0) {
              SetMainIntervals(intervals);
            } else {
              comparison_->SetIntervals(record - 1, intervals);
            }
          });
  connect(comparison_, &RecordComparison::RecordsChanged, this,
          &frmExceedanceProbability::AskComparedIntervals);
  connect(intervals_, &IntervalRuns::Cancelled, this,
          [this] { ShowNotes("The intervals were cancelled."); });
}

void frmExceedanceProbability::ChooseIntervals() {
  const std::optional<IntervalChoice> chosen =
      drainedf::ChooseIntervals(this, intervals_->Choice());
  if (!chosen || !intervals_->SetChoice(*chosen)) return;
  // The intervals shown stay until those of the new choice come: they
  // belong to the same command.
  if (!intervals_->On()) {
    SetMainIntervals(std::nullopt);
    comparison_->ForgetIntervals();
  }
  AskMainIntervals();
  // The compared records are read again: without intervals the comparison
  // keeps their results alone.
  if (intervals_->On()) comparison_->MainRan();
}

void frmExceedanceProbability::AskMainIntervals() {
  if (!intervals_->On() || !result_) return;
  // The workbench as the last command left it: the boxes may hold typing
  // that no command has used.
  auto bench = std::make_shared<Workbench>(bench_);
  bench->Text() = result_->text;
  intervals_->Ask(0, std::move(bench), LevelsWanted());
}

void frmExceedanceProbability::AskComparedIntervals() {
  // Records 1 and up: the compared records in their order.
  const Comparison& shown = comparison_->Shown();
  for (std::size_t i = 0; i < Comparison::kMaxCompared; ++i) {
    const Workbench* reader = i < shown.Compared().size() ? shown.ReaderOf(i) : nullptr;
    if (intervals_->On() && reader) {
      // A copy of its own: the comparison's may go while the job runs.
      intervals_->Ask(i + 1, std::make_shared<Workbench>(*reader), LevelsWanted());
    } else {
      intervals_->Drop(i + 1);
    }
  }
}

std::optional<EventOptions> frmExceedanceProbability::LevelsWanted() const {
  // The events' options as the dock forms them.
  if (!returnPeriods_->isVisible()) return std::nullopt;
  return EventOptions{};
}

void frmExceedanceProbability::AskLevelIntervals() {
  if (!intervals_->On()) return;
  if (!intervals_->AskedWithLevels(0)) AskMainIntervals();
  const Comparison& shown = comparison_->Shown();
  for (std::size_t i = 0; i < shown.Compared().size() && i < Comparison::kMaxCompared; ++i)
    if (const Workbench* reader = shown.ReaderOf(i); reader && !intervals_->AskedWithLevels(i + 1))
      intervals_->Ask(i + 1, std::make_shared<Workbench>(*reader), LevelsWanted());
}

void frmExceedanceProbability::SetMainIntervals(const std::optional<IntervalResult>& intervals) {
  if (!result_) return;
  // The result holds its intervals, and their notes follow the command's
  // own, as in the report.
  std::vector<std::string>& notes = result_->notes;
  if (result_->intervals)
    notes.erase(notes.end() - static_cast<std::ptrdiff_t>(result_->intervals->notes.size()),
                notes.end());
  result_->intervals = intervals;
  if (intervals) notes.insert(notes.end(), intervals->notes.begin(), intervals->notes.end());
  ShowResultNotes();
  charts_->SetMainIntervals(intervals);
  comparison_->MainChanged();
}

}  // namespace drainedf
