// frmExceedanceProbability: the application's window.
#pragma once

#include <QMainWindow>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "commands/workbench.h"
#include "msgbox/msg_codes.h"
#include "window/twips_layout.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace drainedf {

class ChartView;
class ClickLabel;
class PathFrame;

class frmExceedanceProbability : public QMainWindow {
  Q_OBJECT

 public:
  explicit frmExceedanceProbability(QWidget* parent = nullptr);
  ~frmExceedanceProbability() override;

  const Workbench& Bench() const { return bench_; }
  ChartView* chtPOE() const { return chtPOE_; }
  ChartView* chtMonthlyFlow() const { return chtMonthlyFlow_; }
  // The result panel in front: 0 the exceedance chart, 1 the monthly data,
  // 2 the monthly chart.
  int PanelInFront() const { return panelInFront_; }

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
  // then value, to the clipboard.
  void CopyResults();
  void CopyChart(ChartView* view);
  void SaveChartAs(ChartView* view);

 protected:
  void resizeEvent(QResizeEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void dragEnterEvent(QDragEnterEvent* e) override;
  void dropEvent(QDropEvent* e) override;

 private:
  void BuildControls();

  // chosenPath: the file's name as bytes; nothing: ask with the dialog.
  void ReadCommand(const std::optional<std::string>& chosenPath);
  void RecalculateCommand();
  void BringToFront(int panel, const char* title);
  void DrawMonthlyChart();

  void CopyBoxesIn();
  void WriteBoxesOut();
  void ShowOutcome(const CommandOutcome& outcome);
  // The exceedance chart's series are built when its panel is in front:
  // until then the last table waits here.
  void DrawExceedance(const ExceedanceTable& table);
  void DrawPendingExceedance();
  void ShowError(const std::string& message);
  void ShowNotes(const QString& text);
  void AddMenus();

  Workbench bench_;
  // The texts and notes of the last command that ran, which "Copy Results"
  // copies: the boxes may hold typing that no command has used.
  FormText results_;
  std::vector<std::string> notes_;
  TwipsLayout layout_;
  QSize baseClient_;
  int panelInFront_ = 1;
  std::optional<ExceedanceTable> pendingExceedance_;

  QWidget* client_ = nullptr;
  QLabel* statusNotes_ = nullptr;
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

inline constexpr const char* kWindowCaption = "Drain Flow Emperical Distribution Function";
inline constexpr const char* kErrorTitle = "drainedf";
inline constexpr int kErrorButtons = msgbox::kExclamationOk;

}  // namespace drainedf
