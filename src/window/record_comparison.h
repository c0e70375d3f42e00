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
#include "tables/exceedance_table.h"
#include "tables/monthly_table.h"

class QProgressBar;

namespace drainedf {

struct ChartRecord;
class ComparisonDock;
class frmExceedanceProbability;

class RecordComparison : public QObject {
  Q_OBJECT

 public:
  explicit RecordComparison(frmExceedanceProbability& window);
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

  // The main record's charts, with the compared records' beside them. The
  // exceedance chart's series are built while its panel is in front; else
  // they wait for ShowExceedance.
  void DrawExceedance(const ExceedanceTable& main);
  void ShowExceedance();
  void DrawMonthly(const MonthlyTable& main);

  // The rows of the comparison table: the main record's last result, then
  // each compared record's.
  std::vector<RecordResult> Rows() const;
  // The comparison table as tab-separated lines.
  QString TabSeparated() const;

 public slots:
  // "Compare With...": asks for plot files and compares them.
  void CompareWith();
  void CompareFiles(const std::vector<std::string>& paths);
  // "Clear Comparison": back to the main record alone.
  void Clear();
  // "Save Comparison As...": the table as CSV.
  void SaveAs();

 signals:
  // What can be done changed: a comparison came or went, a main record ran.
  void Changed();

 private:
  void Apply(const ComparisonWorker::Result& result);
  void ShowProgress(const ComparisonWorker::Progress& progress);
  void Asked(std::uint64_t request);
  void ShowShown();
  // The compared records that the charts show, by their index.
  std::vector<std::size_t> ComparedOnCharts() const;
  // The main record and those compared records, as the charts name them.
  std::vector<ChartRecord> RecordsOnCharts() const;
  void RedrawExceedance();
  void RedrawMonthly();
  void ShowMessages();

  // The settings of the main record's last command.
  CompareSettings Settings() const;

  frmExceedanceProbability& window_;
  std::optional<ExceedanceTable> mainCurve_;
  bool exceedanceStale_ = false;  // drawn since its tables changed?
  std::optional<MonthlyTable> mainMonthly_;
  Comparison shown_;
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
