// The window's comparison: records compared with the main record, analysed
// off the user-interface thread and shown in both charts and in the
// comparison table. The main record keeps its own commands; after each of
// them the compared records are analysed again with its lookup.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "commands/comparison.h"
#include "commands/comparison_worker.h"
#include "commands/interval_result.h"

class QProgressBar;

namespace drainedf {

class ComparisonDock;
class RecordCharts;
class frmExceedanceProbability;

class RecordComparison : public QObject {
  Q_OBJECT

 public:
  // The compared records go to charts beside the main record.
  RecordComparison(frmExceedanceProbability& window, RecordCharts& charts);
  ~RecordComparison() override;

  // Whether compared records are shown.
  bool Exists() const { return !shown_.Empty(); }
  // Whether a command of the main record has run, so that records can be
  // compared with it.
  bool CanCompare() const;
  // Whether a request is still being analysed.
  bool Busy() const { return lastDone_ < lastAsked_; }
  // What the charts and the table show.
  const Comparison& Shown() const { return shown_; }
  ComparisonDock* Dock() const { return dock_; }

  // After each command of the main record that ran: compared records are
  // analysed again with its lookup.
  void MainRan();
  // The main record's result changed without a command (its intervals
  // came): the table shows it again.
  void MainChanged();
  // The intervals of compared record i (from 0) as they came, or none; they
  // go when the records are analysed again.
  void SetIntervals(std::size_t i, const std::optional<IntervalResult>& intervals);
  void ForgetIntervals();

  // The rows of the comparison table: the main record's last result, then
  // each compared record's; with a measured record among them, each other
  // record's agreement with it.
  std::vector<RecordResult> Rows() const;
  // The comparison table as tab-separated lines.
  QString TabSeparated() const;

 public slots:
  // "Compare With...": asks for files and compares them, a measured record
  // read as its import dialog says.
  void CompareWith();
  // Compares the files, each read as its source says (by its name where
  // none is given).
  void CompareFiles(const std::vector<std::string>& paths,
                    const std::vector<RecordSource>& sources = {});
  // "Clear Comparison": back to the main record alone.
  void Clear();
  // "Save Comparison As...": the table as CSV.
  void SaveAs();

 signals:
  // What can be done changed: a comparison came or went, a main record ran.
  void Changed();
  // The compared records were analysed afresh, or cleared.
  void RecordsChanged();

 private:
  // The settings of the main record's last command.
  CompareSettings Settings() const;
  void Apply(const ComparisonWorker::Result& result);
  void ShowProgress(const ComparisonWorker::Progress& progress);
  void Asked(std::uint64_t request);
  // The comparison as it now stands, in the table and on the charts.
  void ShowComparison();
  void ShowMessages();

  frmExceedanceProbability& window_;
  RecordCharts& charts_;
  Comparison shown_;
  std::vector<std::optional<IntervalResult>> intervals_;  // one per compared record
  ComparisonDock* dock_ = nullptr;
  QProgressBar* progress_ = nullptr;
  std::uint64_t lastAsked_ = 0;
  std::uint64_t lastDone_ = 0;
  std::uint64_t clearedAt_ = 0;  // results of earlier requests are outdated
  std::vector<std::string> messages_;
  bool showingMessages_ = false;
  std::unique_ptr<ComparisonWorker> worker_;
};

}  // namespace drainedf
