// frmExceedanceProbability: the application's window.
#pragma once

#include <QMainWindow>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "commands/intervals.h"
#include "commands/workbench.h"
#include "msgbox/msg_codes.h"
#include "window/main_menu.h"
#include "window/report_saving.h"
#include "window/season_dialog.h"
#include "window/settings.h"
#include "window/twips_layout.h"
#include "window/window_actions.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;

namespace drainedf {

class ChartView;
class ClickLabel;
class IntervalRuns;
class PathFrame;
class RecordCharts;
class RecordComparison;
class ReturnPeriodDock;

class frmExceedanceProbability : public QMainWindow {
  Q_OBJECT

 public:
  // The choices of the last run come from settingsFile, and this run's go
  // there.
  explicit frmExceedanceProbability(const QString& settingsFile = Settings::UserFile(),
                                    QWidget* parent = nullptr);
  ~frmExceedanceProbability() override;

  const Workbench& Bench() const { return bench_; }
  // The result of the last command that ran, which "Copy Results" copies
  // and the comparison table shows first: the boxes may hold typing that no
  // command has used. Nothing before the first.
  const std::optional<RecordResult>& LastResult() const { return result_; }
  const Settings& StoredSettings() const { return settings_; }
  // The intervals: their choice and their jobs.
  IntervalRuns& Intervals() const { return *intervals_; }
  ChartView* chtPOE() const { return chtPOE_; }
  ChartView* chtMonthlyFlow() const { return chtMonthlyFlow_; }
  ReturnPeriodDock* ReturnPeriods() const { return returnPeriods_; }
  // The result panel in front: 0 the exceedance chart, 1 the monthly data,
  // 2 the monthly chart.
  int PanelInFront() const { return panelInFront_; }

  // How the file at path is to be read: a .csv, .tsv or .txt file, or one
  // chosen under "Measured Records" (measuredFilter), as the import dialog
  // says (nothing when it is cancelled); any other as a plot file.
  std::optional<RecordSource> SourceToRead(const std::string& path, bool measuredFilter = false);

  // The read command on a path chosen without the dialog.
  void ReadFile(const QString& path);
  // The same on the bytes that name the file, as the command line gives
  // them (they need not be UTF-8).
  void ReadFileBytes(const std::string& path);

 public slots:
  void picSF_Click();
  void cmdCalculate_Click();
  void cmdReCalc_Click();
  void optGraph_Click();
  void optMonthly_Click();
  void optMonthlyPlot_Click();
  void cmdExit_Click();
  void lblExplain_Click(int index);

  // The results of the last command that ran as tab-separated lines, label
  // then value, to the clipboard; while a comparison exists, its table.
  // Nothing before the first command.
  void CopyResults();
  void CopyChart(ChartView* view);
  void SaveChartAs(ChartView* view);
  // "Save Report As...": the design report of the main record and the
  // compared records shown, as HTML or PDF, made by the writer given.
  void SaveReportAs();
  void SetHtmlReportWriter(HtmlReportWriter writer);

  // "Period...": the dialog, then the chosen period.
  void ChoosePeriod();
  // A period or a unit for the analysis. Once a file has been read, its
  // read command runs again without the dialog; when that is refused the
  // choice is not taken and nothing changes.
  void SetPeriod(const drainedf::Period& period);
  void SetUnit(drainedf::FlowUnit unit);
  // "Season...": the dialog, then the chosen season and first month of the
  // years; taken as a period is, and remembered like the unit.
  void ChooseSeason();
  void SetSeason(const drainedf::SeasonChoice& choice);
  // "Return Periods": the dock beside the window, with the events of the
  // records shown.
  void ShowReturnPeriods();
  // "Confidence Interval...": the dialog, then the intervals of the records
  // shown with the choice made.
  void ChooseIntervals();

 public:
  // The window's message box with a message of a command that failed.
  void ShowError(const std::string& message);
  // The notes in the status bar.
  void ShowNotes(const QString& text);
  // The notes of the results shown, in place of any older message.
  void ShowResultNotes();

 protected:
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void BuildControls();
  // The return-period dock, hidden until asked for; and the main record's
  // events for it while it is shown and has none.
  void BuildReturnPeriods();
  void FormEvents();
  // The actions of the window's commands, in the menus and context menus.
  void ConnectActions();
  // What can be done follows the comparison and the main record.
  void RefreshActions();
  // "Open Recent": the files read last, each read when chosen.
  RecentFilesMenu OpenRecent();

  // Runs a command under the busy cursor, where its results are shown too;
  // a refusal's message box shows without it.
  template <typename Command>
  CommandOutcome Run(Command command);
  // chosenPath: the file's name as bytes; nothing: ask with the dialog.
  // fallBackToWholeRecord: a file without a record in the period is read
  // whole, and the period is dropped. True when the command ran.
  bool ReadCommand(const std::optional<std::string>& chosenPath, bool fallBackToWholeRecord = true);
  // The read command on path, read as source says; the source is kept only
  // when the command ran.
  bool ReadWith(const std::string& path, const RecordSource& source, bool fallBackToWholeRecord);
  // The boxes copied in, and the probability checked (its message shown).
  bool BoxesReady();
  // The read command on the file read, with the options as they stand; true
  // when it ran or when no file has been read yet.
  bool Reanalyse();
  void RecalculateCommand();
  void BringToFront(int panel);
  void DrawMonthlyChart();

  void CopyBoxesIn();
  void WriteBoxesOut();
  // The results of a command that ran: boxes, notes, charts, the comparison.
  void ShowOutcome(const CommandOutcome& outcome);
  // The intervals of the main record's last command asked for, when they
  // are on; and shown when they come.
  void ConnectIntervals();
  void AskMainIntervals();
  void AskComparedIntervals();
  // With the return periods shown, the intervals come with those of the
  // fitted levels; shown meanwhile, they are asked again for the records
  // whose intervals lack them.
  std::optional<EventOptions> LevelsWanted() const;
  void AskLevelIntervals();
  void SetMainIntervals(const std::optional<IntervalResult>& intervals);
  // The captions that name the unit (and the season), and the period and
  // the season in the status bar.
  void ShowUnit();
  void ShowPeriod();
  void ShowSeason();

  Settings settings_;
  Workbench bench_;
  std::optional<RecordResult> result_;
  HtmlReportWriter reportWriter_;  // none: no report can be saved
  TwipsLayout layout_;
  QSize baseClient_;
  int panelInFront_ = 1;

  WindowActions actions_;
  QMenu* recentMenu_ = nullptr;
  std::unique_ptr<RecordCharts> charts_;    // what both charts show
  IntervalRuns* intervals_ = nullptr;       // the intervals' choice and jobs
  RecordComparison* comparison_ = nullptr;  // records compared with the main record
  ReturnPeriodDock* returnPeriods_ = nullptr;
  QWidget* client_ = nullptr;
  QLabel* statusNotes_ = nullptr;
  QLabel* statusPeriod_ = nullptr;
  QLabel* statusSeason_ = nullptr;
  // The labels whose captions name the unit, with their words in inches.
  std::vector<std::pair<QLabel*, const char*>> unitCaptions_;
  QPushButton* picSF_ = nullptr;
  QLabel* lblEDFTitle_ = nullptr;
  std::array<ClickLabel*, 4> lblExplain_{};
  PathFrame* fraFile1_ = nullptr;
  QLineEdit* txtNoOfPoints_ = nullptr;
  QLineEdit* txtFlowDays_ = nullptr;
  QLineEdit* txtMax_ = nullptr;
  QLineEdit* txtAvg_ = nullptr;
  QLineEdit* txtStDev_ = nullptr;
  QGroupBox* Frame1_ = nullptr;
  QRadioButton* OptValue_ = nullptr;
  QRadioButton* optPOE_ = nullptr;
  QLineEdit* txtPOE_ = nullptr;
  QLineEdit* txtProb_ = nullptr;
  QPushButton* cmdReCalc_ = nullptr;
  QPushButton* cmdCalculate_ = nullptr;
  QPushButton* cmdExit_ = nullptr;
  std::array<QGroupBox*, 3> fraDisplayResults_{};
  std::array<QLineEdit*, 12> txtMonthlyDesignFlow_{};
  ChartView* chtPOE_ = nullptr;
  ChartView* chtMonthlyFlow_ = nullptr;
  QRadioButton* optGraph_ = nullptr;
  QRadioButton* optMonthlyPlot_ = nullptr;
  QRadioButton* optMonthly_ = nullptr;
};

// The client area at its initial size, in twips.
inline constexpr int kClientWidthTwips = 11775;
inline constexpr int kClientHeightTwips = 5160;
// The caption of lblEDFTitle for each result panel, in inches.
inline constexpr const char* kPanelTitles[3] = {"Empirical Distribution Function",
                                                "Monthly Design Flows (in/day)",
                                                "Monthly Design Flow Plot (in/day)"};

// The design's caption, spelling and all.
inline constexpr const char* kWindowCaption = "Drain Flow Emperical Distribution Function";
inline constexpr const char* kErrorTitle = "drainedf";
inline constexpr int kErrorButtons = msgbox::kExclamationOk;

}  // namespace drainedf
