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
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <QUrl>

#include "analysis/visible_text.h"
#include "charts/chart_view.h"
#include "commands/result_lines.h"
#include "msgbox/frm_msg_box.h"
#include "window/analysis_menu.h"
#include "window/chart_export.h"
#include "window/chart_readouts.h"
#include "window/click_label.h"
#include "window/file_dialog.h"
#include "window/help_texts.h"
#include "window/look.h"
#include "window/main_menu.h"
#include "window/path_frame.h"
#include "window/path_text.h"
#include "window/period_dialog.h"
#include "window/recent_files.h"
#include "window/record_comparison.h"
#include "window/unit_setting.h"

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

frmExceedanceProbability::frmExceedanceProbability(QWidget* parent)
    : QMainWindow(parent), layout_(ScreenPixelsPerTwip()) {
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

  bench_.Options().unit = StoredUnit();
  BuildControls();
  AddMenus();
  comparison_ = new RecordComparison(*this);
  AddMainMenu(*this, *comparison_);
  ConnectChartReadouts(*this);
  AddAnalysisMenu(*this);
  ShowUnit();
  ShowPeriod();
  setAcceptDrops(true);

  // Load: the monthly data panel in front, as optMonthly is selected.
  fraDisplayResults_[1]->raise();
  DrawExceedanceDesignState(*chtPOE_);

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

void frmExceedanceProbability::ShowOutcome(const CommandOutcome& outcome) {
  if (outcome.IsRefused()) {
    ShowError(outcome.message);
    return;
  }
  if (!outcome.Ran()) return;
  result_ = outcome.result;
  QStringList lines;
  for (const auto& n : outcome.result.notes) lines << Text(n);
  ShowNotes(lines.join("  "));
  WriteBoxesOut();
  if (outcome.exceedance) comparison_->DrawExceedance(*outcome.exceedance);
  if (outcome.monthly) comparison_->DrawMonthly(*outcome.monthly);
  ShowOutcomeOnCharts(*this, outcome);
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
  CommandOutcome outcome;
  {
    BusyCursor busy;
    outcome = bench_.Read(*path);
    Period& period = bench_.Options().period;
    if (fallBackToWholeRecord && outcome.fileError == PlotFileError::Kind::NoRecordsInPeriod) {
      const Period asked = period;
      period = Period{};
      outcome = bench_.Read(*path);
      if (outcome.Ran()) {
        outcome.result.notes.insert(outcome.result.notes.begin(), WholeRecordNote(asked));
      } else {
        period = asked;
      }
    }
    // The results are drawn under the busy cursor; a refusal's message box
    // shows without it.
    if (!outcome.IsRefused()) ShowOutcome(outcome);
  }
  if (outcome.Ran()) RememberRecentFile(*path);
  if (outcome.IsRefused()) ShowOutcome(outcome);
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
      StoreUnit(unit);
      // Before any read only the monthly chart, drawn from the boxes, shows a flow.
      if (!bench_.FileRead() && chtMonthlyFlow_->ChartType() == kChartTypeCombination)
        DrawMonthlyChart();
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
  emit unitChanged(unit);
}

void frmExceedanceProbability::ShowPeriod() {
  const Period& period = bench_.Options().period;
  statusPeriod_->setText(period.IsWholeRecord() ? QString()
                                                : Text("Period: " + PeriodText(period)));
  statusPeriod_->setVisible(!period.IsWholeRecord());
}

void frmExceedanceProbability::RecalculateCommand() {
  CopyBoxesIn();
  CommandOutcome outcome;
  {
    BusyCursor busy;
    outcome = bench_.Recalculate();
    if (!outcome.IsRefused()) ShowOutcome(outcome);
  }
  if (outcome.IsRefused()) ShowOutcome(outcome);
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
  lblEDFTitle_->setText(Text(InUnit(kPanelTitles[panel], bench_.Options().unit)));
}

void frmExceedanceProbability::DrawMonthlyChart() {
  CopyBoxesIn();
  comparison_->DrawMonthly(bench_.PlotMonthlyFlows());
}

void frmExceedanceProbability::optGraph_Click() {
  BringToFront(0);
  if (!bench_.FileRead()) return;
  CommandOutcome outcome;
  {
    BusyCursor busy;
    outcome = bench_.PlotPOE();
    if (outcome.exceedance) {
      comparison_->DrawExceedance(*outcome.exceedance);
    } else {
      comparison_->ShowExceedance();  // the chart of the last command, as it stood
    }
  }
  if (outcome.IsRefused()) ShowError(outcome.message);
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

void frmExceedanceProbability::AddMenus() {
  auto chartMenu = [this](ChartView* view) {
    auto* copy = new QAction("Copy Chart", view);
    copy->setObjectName("copyChart");
    connect(copy, &QAction::triggered, this, [this, view] { CopyChart(view); });
    auto* save = new QAction("Save Chart As\u2026", view);
    save->setObjectName("saveChartAs");
    connect(save, &QAction::triggered, this, [this, view] { SaveChartAs(view); });
    view->addAction(copy);
    view->addAction(save);
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
  };
  chartMenu(chtPOE_);
  chartMenu(chtMonthlyFlow_);
  for (QWidget* panel :
       {static_cast<QWidget*>(fraFile1_), static_cast<QWidget*>(fraDisplayResults_[1])}) {
    auto* copy = new QAction("Copy Results", panel);
    copy->setObjectName("copyResults");
    connect(copy, &QAction::triggered, this, &frmExceedanceProbability::CopyResults);
    panel->addAction(copy);
    panel->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
  // The boxes take no drops, so that a file dropped anywhere is read.
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    box->setAcceptDrops(false);
    box->installEventFilter(this);
  }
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

// Ctrl+C copies the results unless a box has text selected.
void frmExceedanceProbability::keyPressEvent(QKeyEvent* e) {
  if (e->matches(QKeySequence::Copy)) {
    CopyResults();
    e->accept();
    return;
  }
  QMainWindow::keyPressEvent(e);
}

bool frmExceedanceProbability::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::KeyPress) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    auto* key = static_cast<QKeyEvent*>(e);
    if (box && key->matches(QKeySequence::Copy) && !box->hasSelectedText()) {
      CopyResults();
      return true;
    }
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
