#include "window/frm_exceedance_probability.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QTableWidget>
#include <QUrl>

#include "analysis/visible_text.h"
#include "charts/chart_view.h"
#include "commands/result_lines.h"
#include "msgbox/frm_msg_box.h"
#include "window/chart_export.h"
#include "window/chart_readouts.h"
#include "window/click_label.h"
#include "window/comparison_dock.h"
#include "window/file_dialog.h"
#include "window/help_texts.h"
#include "window/look.h"
#include "window/main_menu.h"
#include "window/path_frame.h"
#include "window/path_text.h"
#include "window/period_dialog.h"
#include "window/recent_files.h"
#include "window/record_charts.h"
#include "window/record_comparison.h"

namespace drainedf {
namespace {

constexpr int kClientWidthTwips = 11775;
constexpr int kClientHeightTwips = 5160;

// A busy cursor for as long as a command runs.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Text(const QString& s) { return s.toStdString(); }

// The caption of lblEDFTitle for each result panel, in inches.
constexpr const char* kPanelTitles[3] = {"Empirical Distribution Function",
                                         "Monthly Design Flows (in/day)",
                                         "Monthly Design Flow Plot (in/day)"};

// The note of a read whose file holds no record of the period asked.
std::string WholeRecordNote(const Period& asked) {
  return "The file holds no daily records from " + PeriodText(asked)
         + "; the whole record was read.";
}

double ScreenPixelsPerTwip() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchX() / 1440.0 : 1.0 / 15.0;
}

}  // namespace

frmExceedanceProbability::frmExceedanceProbability(const QString& settingsFile, QWidget* parent)
    : QMainWindow(parent), settings_(settingsFile), layout_(ScreenPixelsPerTwip()) {
  InstallFontSubstitutes();
  setObjectName("frmExceedanceProbability");
  setWindowTitle(kWindowCaption);
  setFont(WindowFont());

  client_ = new QWidget(this);
  client_->setObjectName("client");
  setCentralWidget(client_);
  baseClient_ = layout_.Px(QSize(kClientWidthTwips, kClientHeightTwips));
  client_->setMinimumSize(baseClient_);

  statusNotes_ = new QLabel(this);
  statusNotes_->setObjectName("statusNotes");
  statusNotes_->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(statusNotes_, 1);
  statusPeriod_ = new QLabel(this);
  statusPeriod_->setObjectName("statusPeriod");
  statusPeriod_->setTextFormat(Qt::PlainText);
  statusBar()->addPermanentWidget(statusPeriod_);
  statusBar()->setSizeGripEnabled(true);

  bench_.Options().unit = settings_.Get(kUnitSetting);
  BuildControls();
  actions_ = MakeWindowActions(*this);
  charts_ = std::make_unique<RecordCharts>(*chtPOE_, *chtMonthlyFlow_);
  comparison_ = new RecordComparison(*this, *charts_);
  recentMenu_ = AddMenus(*menuBar(), actions_, OpenRecent());
  ConnectActions();
  ConnectChartReadouts(*statusBar(), {chtPOE_, chtMonthlyFlow_});
  ShowUnit();
  ShowPeriod();
  setAcceptDrops(true);

  // Load: the monthly data panel in front, as optMonthly is selected.
  fraDisplayResults_[1]->raise();
  chtPOE_->DrawExceedanceDesignState();
  chtPOE_->OfferLogarithmicFlowAxis(settings_.Get(kLogarithmicFlowAxisSetting));
  connect(chtPOE_, &ChartView::LogarithmicFlowAxisChosen, this,
          [this](bool on) { settings_.Set(kLogarithmicFlowAxisSetting, on); });

  resize(sizeHint().expandedTo(minimumSizeHint()));
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
}

frmExceedanceProbability::~frmExceedanceProbability() = default;

void frmExceedanceProbability::BuildControls() {
  using F = TwipsLayout;
  TwipsLayout& at = layout_;
  QWidget* win = client_;

  picSF_ = at.Place(GraphicalButton("Read Existing Daily Flow File", win), "picSF",
                    {120, 120, 4095, 495});
  lblExplain_[1] = at.Place(HelpLabel(win), "lblExplain(1)", {4200, 120, 255, 495});

  lblEDFTitle_ = at.Place(new QLabel(kPanelTitles[1], win), "lblEDFTitle", {4680, 120, 6615, 375},
                          F::GrowWidth);
  lblEDFTitle_->setTextFormat(Qt::PlainText);
  lblEDFTitle_->setAlignment(Qt::AlignCenter);
  lblEDFTitle_->setFont(TitleFont());
  SetBack(lblEDFTitle_, QPalette::WindowText, kTitleFore);

  fraFile1_ = at.Place(new PathFrame(QString(), win), "fraFile1", {120, 620, 4335, 3855});
  struct Row {
    const char* label;
    const char* labelName;
    int labelTop, labelHeight;
    QLineEdit** box;
    const char* boxName;
    int boxTop;
  };
  const Row rows[] = {
      {"Number of Days", "Label6", 375, 240, &txtNoOfPoints_, "txtNoOfPoints", 353},
      {"Number of Flow Days", "Label2", 826, 240, &txtFlowDays_, "txtFlowDays", 804},
      {"Maximum Daily flow (in)", "Label5", 1277, 240, &txtMax_, "txtMax", 1255},
      {"Average Daily Flow (in)", "Label1", 1728, 240, &txtAvg_, "txtAvg", 1706},
      {"Mean Annual Flow (in)", "Label4", 2175, 360, &txtStDev_, "txtStDev", 2160},
  };
  for (const Row& r : rows) {
    QLabel* label = at.Place(CentredLabel(r.label, fraFile1_), r.labelName,
                             {120, r.labelTop, 1815, r.labelHeight});
    unitCaptions_.emplace_back(label, r.label);
    *r.box = at.Place(Box(fraFile1_, true, kLockedBack), r.boxName, {2040, r.boxTop, 1575, 285});
    // Selectable for copying, but out of the tab chain.
    (*r.box)->setFocusPolicy(Qt::ClickFocus);
  }
  lblExplain_[2] = at.Place(HelpLabel(fraFile1_), "lblExplain(2)", {3640, 360, 255, 2085});

  Frame1_ = at.Place(new QGroupBox(QString(), fraFile1_), "Frame1", {0, 2520, 4215, 1215});
  OptValue_ = at.Place(new QRadioButton("Calculate Value Given P.O.E.", Frame1_), "OptValue",
                       {40, 195, 2415, 375});
  OptValue_->setChecked(true);
  txtPOE_ = at.Place(Box(Frame1_, false, Qt::white), "txtPOE", {2520, 240, 680, 285});
  txtPOE_->setText("10");
  optPOE_ = at.Place(new QRadioButton("Calculate P.O.E. Given Value", Frame1_), "optPOE",
                     {40, 720, 2415, 375});
  txtProb_ = at.Place(Box(Frame1_, false, Qt::white), "txtProb", {2520, 765, 680, 285});
  lblExplain_[3] = at.Place(HelpLabel(Frame1_), "lblExplain(3)", {3360, 225, 255, 825});
  cmdReCalc_ = at.Place(GraphicalButton("<<--", Frame1_), "cmdReCalc", {3600, 230, 495, 830});
  cmdReCalc_->hide();

  cmdCalculate_ = at.Place(GraphicalButton("Update", win), "cmdCalculate", {120, 4560, 1695, 375});
  lblExplain_[0] = at.Place(HelpLabel(win), "lblExplain(0)", {1800, 4560, 255, 375});
  cmdExit_ = at.Place(GraphicalButton("Close Window", win), "cmdExit", {2760, 4560, 1695, 375});

  // The three result panels lie on one another; one is in front.
  auto panel = [&](int i, const QRect& twips) {
    fraDisplayResults_[i] = at.Place(new QGroupBox(QString(), win),
                                     QString("fraDisplayResults(%1)").arg(i), twips, F::GrowBoth);
    fraDisplayResults_[i]->setAutoFillBackground(true);
    return fraDisplayResults_[i];
  };
  auto* picPlot1 = at.Place(new QWidget(panel(0, {4560, 720, 7095, 3855})), "picPlot1",
                            {0, 0, 7095, 4095}, F::GrowBoth);
  chtPOE_ =
      at.Place(new ChartView(PoeAppearance(), picPlot1), "chtPOE", {0, 0, 6930, 3975}, F::GrowBoth);

  auto* fraMonthly = at.Place(new QGroupBox(QString(), panel(1, {4560, 600, 7095, 3975})),
                              "fraMonthly", {480, 120, 6375, 3855});
  // Months 0 to 5 in the left column, 6 to 11 in the right.
  for (int m = 0; m < 12; ++m) {
    const int column = m / 6, row = m % 6;
    at.Place(CentredLabel(kMonthNames[m], fraMonthly), QString("lblMonth(%1)").arg(m),
             {column ? 3480 : 240, 502 + 576 * row, 855, 240});
    txtMonthlyDesignFlow_[m] =
        at.Place(Box(fraMonthly, false, Qt::white), QString("txtMonthlyDesignFlow(%1)").arg(m),
                 {column ? 4440 : 1200, 480 + 576 * row, 975, 285});
  }

  auto* picPlot = at.Place(new QWidget(panel(2, {4560, 720, 7095, 3975})), "picPlot",
                           {0, 0, 6975, 3855}, F::GrowBoth);
  chtMonthlyFlow_ = at.Place(new ChartView(MonthlyAppearance(), picPlot), "chtMonthlyFlow",
                             {0, 0, 7050, 3975}, F::GrowBoth);

  optGraph_ = at.Place(new QRadioButton("EDF Plot", win), "optGraph", {4560, 4800, 1095, 255},
                       F::FollowBottom);
  optMonthlyPlot_ = at.Place(new QRadioButton("Monthly Design Flow Plot", win), "optMonthlyPlot",
                             {6420, 4800, 2175, 255}, F::FollowBottom);
  optMonthly_ = at.Place(new QRadioButton(" Monthly Design Flow Data", win), "optMonthly",
                         {9360, 4800, 2295, 255}, F::FollowBottom);
  optMonthly_->setChecked(true);

  // Two independent groups of option buttons.
  auto* panels = new QButtonGroup(this);
  panels->setObjectName("panelOptions");
  for (QRadioButton* b : {optGraph_, optMonthlyPlot_, optMonthly_}) panels->addButton(b);
  auto* lookup = new QButtonGroup(this);
  lookup->setObjectName("lookupOptions");
  lookup->addButton(OptValue_);
  lookup->addButton(optPOE_);

  for (int i = 0; i < 4; ++i) {
    const HelpText& help = kHelpTexts[static_cast<std::size_t>(i)];
    const QString about = QString("Help on ") + help.subject;
    lblExplain_[i]->setToolTip(about);
    lblExplain_[i]->setAccessibleName(about);
    lblExplain_[i]->setAccessibleDescription(QString("Explains ") + help.subject + ".");
    connect(lblExplain_[i], &ClickLabel::clicked, this, [this, i] { lblExplain_Click(i); });
  }
  connect(picSF_, &QPushButton::clicked, this, &frmExceedanceProbability::picSF_Click);
  connect(cmdCalculate_, &QPushButton::clicked, this,
          &frmExceedanceProbability::cmdCalculate_Click);
  connect(cmdReCalc_, &QPushButton::clicked, this, &frmExceedanceProbability::cmdReCalc_Click);
  connect(cmdExit_, &QPushButton::clicked, this, &frmExceedanceProbability::cmdExit_Click);
  connect(optGraph_, &QRadioButton::clicked, this, &frmExceedanceProbability::optGraph_Click);
  connect(optMonthly_, &QRadioButton::clicked, this, &frmExceedanceProbability::optMonthly_Click);
  connect(optMonthlyPlot_, &QRadioButton::clicked, this,
          &frmExceedanceProbability::optMonthlyPlot_Click);
  // Enter in a box that a command reads runs what "Update" runs.
  std::vector<QLineEdit*> typed = {txtPOE_, txtProb_};
  typed.insert(typed.end(), txtMonthlyDesignFlow_.begin(), txtMonthlyDesignFlow_.end());
  for (QLineEdit* box : typed)
    connect(box, &QLineEdit::returnPressed, this, &frmExceedanceProbability::cmdCalculate_Click);

  layout_.LayOut(client_->size() - baseClient_);
}

void frmExceedanceProbability::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  layout_.LayOut(client_->size() - baseClient_);
}

void frmExceedanceProbability::CopyBoxesIn() {
  FormText& t = bench_.Text();
  t.txtPOE = Text(txtPOE_->text());
  t.txtProb = Text(txtProb_->text());
  for (int m = 0; m < 12; ++m) t.txtMonthlyDesignFlow[m] = Text(txtMonthlyDesignFlow_[m]->text());
  t.lookup = OptValue_->isChecked() ? LookupMode::ValueGivenPOE : LookupMode::POEGivenValue;
}

void frmExceedanceProbability::WriteBoxesOut() {
  const FormText& t = bench_.Text();
  fraFile1_->SetPath(VisiblePath(bench_.State().DataFile));
  txtNoOfPoints_->setText(Text(t.txtNoOfPoints));
  txtFlowDays_->setText(Text(t.txtFlowDays));
  txtMax_->setText(Text(t.txtMax));
  txtAvg_->setText(Text(t.txtAvg));
  txtStDev_->setText(Text(t.txtStDev));
  txtPOE_->setText(Text(t.txtPOE));
  txtProb_->setText(Text(t.txtProb));
  for (int m = 0; m < 12; ++m) txtMonthlyDesignFlow_[m]->setText(Text(t.txtMonthlyDesignFlow[m]));
  cmdReCalc_->setVisible(bench_.FileRead());
}

void frmExceedanceProbability::ShowError(const std::string& message) {
  ShowMsg(Text(message), kErrorButtons, kErrorTitle, this, 0, msgbox::kCentreOnOwner,
          msgbox::kCentreOnOwner);
}

template <typename Command>
CommandOutcome frmExceedanceProbability::Run(Command command) {
  CommandOutcome outcome;
  {
    const BusyCursor busy;
    outcome = command();
  }
  if (outcome.IsRefused()) ShowError(outcome.message);
  return outcome;
}

void frmExceedanceProbability::ShowOutcome(const CommandOutcome& outcome) {
  if (!outcome.Ran()) return;
  result_ = outcome.result;
  QStringList lines;
  for (const auto& n : outcome.result.notes) lines << Text(n);
  ShowNotes(lines.join("  "));
  WriteBoxesOut();
  charts_->MainRan(bench_.State().DataFile, bench_.Options(), outcome);
  comparison_->MainRan();
}

bool frmExceedanceProbability::ReadCommand(const std::optional<std::string>& chosenPath,
                                           bool fallBackToWholeRecord) {
  CopyBoxesIn();
  if (auto refused = bench_.CheckProbability()) {
    ShowError(*refused);
    return false;
  }
  std::optional<std::string> path = chosenPath;
  if (!path) {
    const std::optional<QString> chosen = ChoosePlotFile(this);
    if (!chosen) return false;  // cancelled: nothing changes
    path = PathBytes(*chosen);
  }
  const CommandOutcome outcome = Run([&] {
    CommandOutcome read = bench_.Read(*path);
    Period& period = bench_.Options().period;
    if (fallBackToWholeRecord && read.fileError == PlotFileError::Kind::NoRecordsInPeriod) {
      const Period asked = period;
      period = Period{};
      read = bench_.Read(*path);
      if (read.Ran()) {
        read.result.notes.insert(read.result.notes.begin(), WholeRecordNote(asked));
      } else {
        period = asked;
      }
    }
    ShowOutcome(read);
    return read;
  });
  if (outcome.Ran()) {
    RememberRecentFile(settings_, *path);
    FillRecentMenu(*recentMenu_, OpenRecent());
  }
  ShowPeriod();
  return outcome.Ran();
}

bool frmExceedanceProbability::Reanalyse() {
  if (!bench_.FileRead()) return true;
  return ReadCommand(bench_.State().DataFile, false);
}

void frmExceedanceProbability::ChoosePeriod() {
  if (const auto chosen =
          drainedf::ChoosePeriod(this, bench_.Options().period, bench_.RecordYears()))
    SetPeriod(*chosen);
}

void frmExceedanceProbability::SetPeriod(const Period& period) {
  Period& current = bench_.Options().period;
  if (period == current) return;
  const Period before = current;
  current = period;
  if (!Reanalyse()) current = before;
  ShowPeriod();
}

void frmExceedanceProbability::SetUnit(FlowUnit unit) {
  FlowUnit& current = bench_.Options().unit;
  if (unit != current) {
    const FlowUnit before = current;
    current = unit;
    if (Reanalyse()) {
      settings_.Set(kUnitSetting, unit);
      // Before any read only the monthly chart, drawn from the boxes, shows a flow.
      if (!bench_.FileRead() && charts_->HasMonthly()) DrawMonthlyChart();
    } else {
      current = before;
    }
  }
  ShowUnit();
}

void frmExceedanceProbability::ShowUnit() {
  const FlowUnit unit = bench_.Options().unit;
  for (const auto& [label, caption] : unitCaptions_) {
    label->setText(Text(InUnit(caption, unit)));
    FitCaption(label);
  }
  lblEDFTitle_->setText(Text(InUnit(kPanelTitles[panelInFront_], unit)));
  actions_.inches->setChecked(unit == FlowUnit::Inches);
  actions_.millimetres->setChecked(unit == FlowUnit::Millimetres);
}

void frmExceedanceProbability::ShowPeriod() {
  const Period& period = bench_.Options().period;
  statusPeriod_->setText(period.IsWholeRecord() ? QString()
                                                : Text("Period: " + PeriodText(period)));
  statusPeriod_->setVisible(!period.IsWholeRecord());
}

void frmExceedanceProbability::RecalculateCommand() {
  CopyBoxesIn();
  Run([this] {
    CommandOutcome outcome = bench_.Recalculate();
    ShowOutcome(outcome);
    return outcome;
  });
}

void frmExceedanceProbability::ReadFile(const QString& path) { ReadCommand(PathBytes(path)); }

void frmExceedanceProbability::ReadFileBytes(const std::string& path) { ReadCommand(path); }

void frmExceedanceProbability::picSF_Click() { ReadCommand(std::nullopt); }

void frmExceedanceProbability::cmdCalculate_Click() {
  if (bench_.FileRead()) {
    RecalculateCommand();
  } else {
    ReadCommand(std::nullopt);
  }
}

void frmExceedanceProbability::cmdReCalc_Click() { RecalculateCommand(); }

void frmExceedanceProbability::BringToFront(int panel) {
  fraDisplayResults_[static_cast<std::size_t>(panel)]->raise();
  panelInFront_ = panel;
  charts_->SetExceedanceInFront(panel == 0);
  lblEDFTitle_->setText(Text(InUnit(kPanelTitles[panel], bench_.Options().unit)));
}

void frmExceedanceProbability::DrawMonthlyChart() {
  CopyBoxesIn();
  charts_->SetMainMonthly(bench_.PlotMonthlyFlows(), bench_.Options());
}

void frmExceedanceProbability::optGraph_Click() {
  BringToFront(0);
  if (!bench_.FileRead()) return;
  Run([this] {
    CommandOutcome outcome = bench_.PlotPOE();
    if (outcome.exceedance) {
      charts_->SetMainCurve(*outcome.exceedance);
    } else {
      charts_->ShowExceedance();  // the chart of the last command, as it stood
    }
    return outcome;
  });
}

void frmExceedanceProbability::optMonthly_Click() {
  BringToFront(1);
  DrawMonthlyChart();
}

void frmExceedanceProbability::optMonthlyPlot_Click() {
  BringToFront(2);
  DrawMonthlyChart();
}

// Closing the last window ends the program, as closing the frame does. (A
// window hidden first would close unseen and leave the program running.)
void frmExceedanceProbability::cmdExit_Click() { close(); }

void frmExceedanceProbability::ShowNotes(const QString& text) { statusNotes_->setText(text); }

void frmExceedanceProbability::ConnectActions() {
  const WindowActions& a = actions_;
  connect(a.open, &QAction::triggered, this, &frmExceedanceProbability::picSF_Click);
  connect(a.compareWith, &QAction::triggered, comparison_, &RecordComparison::CompareWith);
  connect(a.clearComparison, &QAction::triggered, comparison_, &RecordComparison::Clear);
  connect(a.copyResults, &QAction::triggered, this, &frmExceedanceProbability::CopyResults);
  connect(a.saveComparison, &QAction::triggered, comparison_, &RecordComparison::SaveAs);
  connect(a.close, &QAction::triggered, this, &frmExceedanceProbability::cmdExit_Click);
  connect(a.period, &QAction::triggered, this, &frmExceedanceProbability::ChoosePeriod);
  connect(a.inches, &QAction::triggered, this, [this] { SetUnit(FlowUnit::Inches); });
  connect(a.millimetres, &QAction::triggered, this, [this] { SetUnit(FlowUnit::Millimetres); });
  for (int i = 0; i < 4; ++i)
    connect(a.help[static_cast<std::size_t>(i)], &QAction::triggered, this,
            [this, i] { lblExplain_Click(i); });
  connect(a.about, &QAction::triggered, this, [this] {
    ShowMsg(AboutText(), msgbox::kInformationOk, "About DrainEDF", this, 0, msgbox::kCentreOnOwner,
            msgbox::kCentreOnOwner);
  });
  connect(comparison_, &RecordComparison::Changed, this, &frmExceedanceProbability::RefreshActions);
  connect(menuBar()->findChild<QMenu*>("menuFile"), &QMenu::aboutToShow, this,
          &frmExceedanceProbability::RefreshActions);
  RefreshActions();

  // The context menus: each chart's own commands, and the results.
  for (ChartView* view : {chtPOE_, chtMonthlyFlow_}) {
    auto* copy = new QAction("Copy Chart", view);
    copy->setObjectName("copyChart");
    connect(copy, &QAction::triggered, this, [this, view] { CopyChart(view); });
    auto* save = new QAction("Save Chart As\u2026", view);
    save->setObjectName("saveChartAs");
    connect(save, &QAction::triggered, this, [this, view] { SaveChartAs(view); });
    view->addAction(copy);
    view->addAction(save);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
  for (QWidget* results :
       {static_cast<QWidget*>(fraFile1_), static_cast<QWidget*>(fraDisplayResults_[1]),
        static_cast<QWidget*>(comparison_->Dock()->Table())}) {
    results->addAction(a.copyResults);
    results->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
  // The boxes take no drops, so that a file dropped anywhere is read; and
  // Ctrl+C in a box without a selection copies the results.
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    box->setAcceptDrops(false);
    box->installEventFilter(this);
  }
}

RecentFilesMenu frmExceedanceProbability::OpenRecent() {
  return {[this] { return RecentFiles(settings_); },
          [this](const std::string& path) { ReadFileBytes(path); }};
}

void frmExceedanceProbability::RefreshActions() {
  actions_.compareWith->setEnabled(comparison_->CanCompare());
  actions_.clearComparison->setEnabled(comparison_->Exists() || comparison_->Busy());
  actions_.saveComparison->setEnabled(comparison_->Exists());
}

void frmExceedanceProbability::CopyResults() {
  if (comparison_->Exists()) {
    QGuiApplication::clipboard()->setText(comparison_->TabSeparated());
    ShowNotes("The comparison is on the clipboard.");
    return;
  }
  QStringList lines;
  for (const ResultLine& line : ResultLines(result_.value_or(RecordResult{})))
    lines << Text(line.label) + '\t' + Text(VisibleText(line.value));
  QGuiApplication::clipboard()->setText(lines.join('\n') + '\n');
  ShowNotes("The results are on the clipboard.");
}

void frmExceedanceProbability::CopyChart(ChartView* view) {
  drainedf::CopyChart(*view);
  ShowNotes("The chart is on the clipboard.");
}

void frmExceedanceProbability::SaveChartAs(ChartView* view) {
  const std::optional<QString> path = ChooseChartFile(this);
  if (!path) return;
  if (const auto error = SaveChart(*view, *path)) {
    ShowError(Text(*error));
    return;
  }
  ShowNotes("The chart was saved to " + VisiblePath(*path));
}

// A box with text selected copies it; without, it leaves Ctrl+C to "Copy
// Results".
bool frmExceedanceProbability::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::ShortcutOverride) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy) && !box->hasSelectedText())
      return true;
  }
  return QMainWindow::eventFilter(watched, e);
}

namespace {
// Why a drop is not read, or nothing when it is one local file.
std::optional<QString> RefuseDrop(const QMimeData* mime) {
  if (!mime || !mime->hasUrls()) return QString("Drop a plot file on the window to read it.");
  const QList<QUrl> urls = mime->urls();
  if (urls.size() != 1) return QString("Drop one plot file at a time; nothing was read.");
  if (!urls.front().isLocalFile())
    return QString("Only a file on this computer can be read; nothing was read.");
  if (QFileInfo(urls.front().toLocalFile()).isDir())
    return QString("A folder cannot be read; drop a plot file.");
  return std::nullopt;
}
}  // namespace

// Every drag is taken, so that a drop that cannot be read is explained.
void frmExceedanceProbability::dragEnterEvent(QDragEnterEvent* e) { e->acceptProposedAction(); }

void frmExceedanceProbability::dropEvent(QDropEvent* e) {
  if (const auto why = RefuseDrop(e->mimeData())) {
    ShowNotes(*why);
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  ReadFileBytes(LocalFileBytes(e->mimeData()->urls().front()));
}

void frmExceedanceProbability::lblExplain_Click(int index) {
  const HelpText& help = kHelpTexts[static_cast<std::size_t>(index)];
  ShowMsg(help.explanation, msgbox::kInformationOk, help.title, nullptr, 0, msgbox::kCentreOnScreen,
          msgbox::kCentreOnScreen);
}

}  // namespace drainedf
