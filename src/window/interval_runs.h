// The intervals in the window: the choice of "Confidence Interval..." (kept
// in the settings), the jobs on the worker's thread for the main record (0)
// and each compared record (1 and up), their progress in the status bar once
// they take more than a moment, and cancelling them (Esc, or the button
// beside the progress). Only the newest job asked for a record gives its
// result (Computed); a job dropped, superseded or cancelled changes nothing.
#pragma once

#include <QObject>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>

#include "commands/interval_worker.h"
#include "window/interval_dialog.h"

class QLabel;
class QMainWindow;
class QProgressBar;
class QShortcut;
class QTimer;
class QToolButton;
class QWidget;

namespace drainedf {

class Settings;

class IntervalRuns : public QObject {
  Q_OBJECT

 public:
  // How long the jobs run before their progress shows, in milliseconds.
  static constexpr int kProgressDelayMs = 200;

  // The choice comes from settings and goes there when it changes; the
  // progress and its button go into window's status bar.
  IntervalRuns(QMainWindow& window, Settings& settings);
  ~IntervalRuns() override;

  const IntervalChoice& Choice() const { return choice_; }
  bool On() const { return choice_.on; }
  // A new choice, kept in the settings. Turning intervals off drops every
  // job. True when it changed.
  bool SetChoice(const IntervalChoice& choice);

  // The intervals of the figures of bench's last command, for record, with
  // the choice's options, and with events those of the fitted levels from
  // the same replicates; the job asked for record before is superseded.
  void Ask(std::size_t record, std::shared_ptr<const Workbench> bench,
           std::optional<EventOptions> events = std::nullopt);
  // Whether the newest job asked for record gives the fitted levels'
  // intervals.
  bool AskedWithLevels(std::size_t record) const;
  // No result comes for the job of record any more.
  void Drop(std::size_t record);
  // Whether jobs are waiting or running.
  bool Busy() const { return !pending_.empty(); }
  // Whether the progress shows in the status bar.
  bool ProgressShown() const;

 public slots:
  // Every job cancelled: no result comes for any of them.
  void Cancel();

 signals:
  void Computed(std::size_t record, const drainedf::IntervalResult& intervals);
  // The user cancelled the jobs.
  void Cancelled();

 private:
  void Take(const IntervalWorker::Result& result);
  void ShowProgress(const IntervalWorker::Progress& progress);
  // The progress and Esc follow whether jobs are pending.
  void Follow();

  Settings& settings_;
  IntervalChoice choice_;
  std::map<std::size_t, std::uint64_t> pending_;  // record: the ticket of its newest job
  std::map<std::size_t, bool> levelled_;          // record: its newest job gives levels
  QWidget* box_ = nullptr;                        // the progress and its button
  QProgressBar* progress_ = nullptr;
  QToolButton* cancel_ = nullptr;
  QShortcut* escape_ = nullptr;
  QTimer* delay_ = nullptr;
  std::unique_ptr<IntervalWorker> worker_;  // last: goes first, its thread may still call back
};

}  // namespace drainedf
