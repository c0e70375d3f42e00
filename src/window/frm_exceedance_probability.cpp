/*
 * Carries each command from the window's controls to the workbench and its results back. The boxes
 * are copied into the workbench's text, the command runs under a busy cursor, and an outcome that
 * ran goes through ShowOutcome to the boxes, notes, charts, events, intervals and comparison.
 * Period, season and unit live in the workbench's options: a setter puts the new value there, has
 * the file read again through Reanalyse, and puts the old value back when that is refused. The
 * Show methods then bring captions, ticks and status bar in line with the options as they stand.
 */
#include "window/frm_exceedance_probability.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>

#include "analysis/month.h"
#include "analysis/season.h"
#include "charts/chart_view.h"
#include "commands/result_lines.h"
#include "msgbox/frm_msg_box.h"
#include "window/chart_readouts.h"
#include "window/click_label.h"
#include "window/file_dialog.h"
#include "window/interval_runs.h"
#include "window/look.h"
#include "window/measured_import_dialog.h"
#include "window/path_frame.h"
#include "window/path_text.h"
#include "window/period_dialog.h"
#include "window/recent_files.h"
#include "window/record_charts.h"
#include "window/record_comparison.h"
#include "window/return_period_dock.h"
#include "window/season_dialog.h"
#include "window/tab_chain.h"

namespace drainedf {
namespace {

// A busy cursor for as long as a command runs.
class BusyCursor {
 public:
  // Qt keeps override cursors on a stack, so one restore must match each set. Copying is deleted
  // because a copy would restore a second time, and the destructor restores even when a command
  // throws.
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Text(const QString& s) { return s.toStdString(); }

// The note of a read whose file holds no record of the period asked.
std::string WholeRecordNote(const Period& asked) {
  return "The file holds no daily records from " + PeriodText(asked)
         + "; the whole record was read.";
}

// The same for a season.
std::string WholeYearNote(const Season& asked) {
  return "The file holds no daily records in the season " + SeasonText(asked)
         + "; the whole year was read.";
}

// The season of the settings, and the first month of its years where it is
// a month.
void RestoreSeason(const Settings& settings, AnalysisOptions& options) {
  // The month is range-checked while still 64 bits wide, before the cast to int. A stored 10 is
  // kept, while 0 or 13 becomes 1; ShowSeason later indexes kMonthNames with the month minus 1 and
  // relies on this range.
  options.season = settings.Get(kSeasonSetting);
  const std::int64_t month = settings.Get(kYearStartSetting);
  options.yearStartMonth = month >= 1 && month <= 12 ? static_cast<int>(month) : 1;
}

// A twip is 1/1440 inch. At 96 dots per inch this gives 96 / 1440 = 1/15, the same value used when
// there is no screen, so a client width of 11775 twips is 785 pixels.
double ScreenPixelsPerTwip() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen ? screen->logicalDotsPerInchX() / 1440.0 : 1.0 / 15.0;
}

}  // namespace

// The order of the steps matters. The chart views must exist before RecordCharts takes them by
// reference, charts_ before BuildReturnPeriods attaches the dock to it, the dock before its chart
// gets readouts, and actions_ before ShowUnit sets the ticks of the two units.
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
  // Plain text, because a QLabel otherwise guesses the format and could take a note or path
  // containing angle brackets for markup.
  statusNotes_->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(statusNotes_, 1);
  statusPeriod_ = new QLabel(this);
  statusPeriod_->setObjectName("statusPeriod");
  statusPeriod_->setTextFormat(Qt::PlainText);
  statusBar()->addPermanentWidget(statusPeriod_);
  statusSeason_ = new QLabel(this);
  statusSeason_->setObjectName("statusSeason");
  statusSeason_->setTextFormat(Qt::PlainText);
  statusBar()->addPermanentWidget(statusSeason_);
  statusBar()->setSizeGripEnabled(true);

  // The stored unit and season enter the options before any caption is written, so the Show calls
  // further down already display them. The period is not restored here.
  bench_.Options().unit = settings_.Get(kUnitSetting);
  RestoreSeason(settings_, bench_.Options());
  BuildControls();
  actions_ = MakeWindowActions(*this);
  charts_ = std::make_unique<RecordCharts>(*chtPOE_, *chtMonthlyFlow_);
  intervals_ = new IntervalRuns(*this, settings_);
  comparison_ = new RecordComparison(*this, *charts_);
  BuildReturnPeriods();
  recentMenu_ = AddMenus(*menuBar(), actions_, OpenRecent());
  ConnectActions();
  ConnectIntervals();
  ConnectChartReadouts(*statusBar(), {chtPOE_, chtMonthlyFlow_, returnPeriods_->Chart()});
  ShowUnit();
  ShowPeriod();
  ShowSeason();
  setAcceptDrops(true);

  // Load: the monthly data panel in front, as optMonthly is selected.
  fraDisplayResults_[1]->raise();
  // Panel 1 matches the initial value of panelInFront_, which ShowUnit has already used for the
  // title.
  PanelInTabChain(fraDisplayResults_, 1);
  chtPOE_->DrawExceedanceDesignState();
  chtPOE_->OfferLogarithmicFlowAxis(settings_.Get(kLogarithmicFlowAxisSetting));
  connect(chtPOE_, &ChartView::LogarithmicFlowAxisChosen, this,
          [this](bool on) { settings_.Set(kLogarithmicFlowAxisSetting, on); });

  resize(sizeHint().expandedTo(minimumSizeHint()));
  adjustSize();
  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    // Half the frame is taken from the screen's centre to get the top left corner: with an area of
    // 1920 by 1040 at the origin and a frame of 800 by 420, the centre (959, 519) gives (559,
    // 309).
    move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
}

// Defined here and not in the header, where RecordCharts is only declared: destroying the
// unique_ptr needs the complete type.
frmExceedanceProbability::~frmExceedanceProbability() = default;

void frmExceedanceProbability::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  // The layout is given the growth over the initial client size, not the size itself. With a base
  // of 785 by 344, a client of 885 by 400 passes 100 by 56.
  layout_.LayOut(client_->size() - baseClient_);
}

// The text goes in as typed, without parsing. A command that is to use the current typing needs
// this call first, since the workbench does not see the boxes.
void frmExceedanceProbability::CopyBoxesIn() {
  FormText& t = bench_.Text();
  t.txtPOE = Text(txtPOE_->text());
  t.txtProb = Text(txtProb_->text());
  for (int m = 0; m < 12; ++m) t.txtMonthlyDesignFlow[m] = Text(txtMonthlyDesignFlow_[m]->text());
  t.lookup = OptValue_->isChecked() ? LookupMode::ValueGivenPOE : LookupMode::POEGivenValue;
}

// Overwrites typing with the workbench's text, so it belongs after a command that ran. The
// recalculate button appears once there is a file to recalculate.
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

// As a template defined in this source file, it can be called only from here unless it is
// explicitly instantiated. The inner block ends the busy cursor before ShowError opens its box.
template <typename Command>
CommandOutcome frmExceedanceProbability::Run(Command command) {
  CommandOutcome outcome;
  ShowResultNotes();  // no message of an earlier command stays
  {
    const BusyCursor busy;
    outcome = command();
  }
  if (outcome.IsRefused()) ShowError(outcome.message);
  return outcome;
}

// result_ is set first because ShowResultNotes reads its notes and AskMainIntervals copies its
// text. An outcome that did not run returns at once, leaving the earlier results on display.
void frmExceedanceProbability::ShowOutcome(const CommandOutcome& outcome) {
  if (!outcome.Ran()) return;
  result_ = outcome.result;
  ShowResultNotes();
  WriteBoxesOut();
  charts_->MainRan(bench_.State().DataFile, bench_.Options(), outcome);
  FormEvents();
  AskMainIntervals();
  comparison_->MainRan();
}

void frmExceedanceProbability::ShowResultNotes() {
  QStringList lines;
  // Before the first command value_or supplies an empty result, so the loop adds nothing and the
  // status bar is cleared.
  for (const auto& n : result_.value_or(RecordResult{}).notes) lines << Text(n);
  ShowNotes(lines.join("  "));
}

bool frmExceedanceProbability::BoxesReady() {
  CopyBoxesIn();
  if (auto refused = bench_.CheckProbability()) {
    // The notes are put back before the message box opens, so that an older status message does
    // not stay beside the refusal.
    ShowResultNotes();
    ShowError(*refused);
    return false;
  }
  return true;
}

std::optional<RecordSource> frmExceedanceProbability::SourceToRead(const std::string& path,
                                                                   bool measuredFilter) {
  if (measuredFilter || ImportsAsMeasured(path)) return ChooseRecordSource(this, path, settings_);
  return RecordSource{RecordSource::Reader::PlotFile, {}};
}

bool frmExceedanceProbability::ReadCommand(const std::optional<std::string>& chosenPath,
                                           bool fallBackToWholeRecord) {
  // Checked before the file dialog, so that the user does not pick a file only to have the
  // probability refused. ReadWith checks again because Reanalyse enters there directly.
  if (!BoxesReady()) return false;
  std::optional<std::string> path = chosenPath;
  bool measuredFilter = false;
  if (!path) {
    const std::optional<ChosenFiles> chosen = ChoosePlotFile(this);
    if (!chosen) return false;  // cancelled: nothing changes
    path = PathBytes(chosen->paths.front());
    measuredFilter = chosen->measuredFilter;
  }
  const std::optional<RecordSource> source = SourceToRead(*path, measuredFilter);
  if (!source) return false;  // the import cancelled: nothing changes
  return ReadWith(*path, *source, fallBackToWholeRecord);
}

bool frmExceedanceProbability::ReadWith(const std::string& path, const RecordSource& source,
                                        bool fallBackToWholeRecord) {
  if (!BoxesReady()) return false;
  // A copy, not a reference: the next line overwrites the workbench's source, and a refused read
  // needs the old one back.
  const RecordSource before = bench_.Source();
  bench_.Source() = source;
  const CommandOutcome outcome = Run([&] {
    CommandOutcome read = bench_.Read(path);
    // A file without a record in the period (or the season) asked for is
    // read whole (or for the whole year), with a note; the choice is dropped.
    auto fallBack = [&](PlotFileError::Kind refusal, auto& choice, auto whole, auto note) {
      // Suppose 1990 to 1995 is asked of a file that ends in 1980. The refusal matches, the period
      // becomes Period{}, and the second read runs with the note placed first. If the second read
      // is refused too, the period asked is restored and that later refusal is reported. Since
      // read is captured by reference, the season's call sees whatever the period's call left.
      if (!fallBackToWholeRecord || read.fileError != refusal) return;
      const auto asked = choice;
      choice = whole;
      read = bench_.Read(path);
      if (read.Ran()) {
        read.result.notes.insert(read.result.notes.begin(), note(asked));
      } else {
        choice = asked;
      }
    };
    AnalysisOptions& o = bench_.Options();
    fallBack(PlotFileError::Kind::NoRecordsInPeriod, o.period, Period{}, WholeRecordNote);
    // Dropping the season here changes the options alone. The stored setting is written in
    // SetSeason, so the next run starts with the remembered season again.
    fallBack(PlotFileError::Kind::NoRecordsInSeason, o.season, Season{}, WholeYearNote);
    ShowOutcome(read);
    return read;
  });
  if (outcome.Ran()) {
    RememberRecentFile(settings_, path);
    FillRecentMenu(*recentMenu_, OpenRecent());
  } else {
    bench_.Source() = before;
  }
  // Needed after success as well, because the fallback may have dropped the period or the season.
  ShowPeriod();
  ShowSeason();
  return outcome.Ran();
}

// With no file read there is nothing to refuse, so true lets the setters keep the choice. The
// false argument turns the fallback off: a newly chosen period without records is refused, not
// silently replaced by the whole record.
bool frmExceedanceProbability::Reanalyse() {
  if (!bench_.FileRead()) return true;
  return ReadWith(bench_.State().DataFile, bench_.Source(), false);
}

void frmExceedanceProbability::ChoosePeriod() {
  // The qualified name is needed: inside the class a plain ChoosePeriod would find this member and
  // not the dialog's function.
  if (const auto chosen =
          drainedf::ChoosePeriod(this, bench_.Options().period, bench_.RecordYears()))
    SetPeriod(*chosen);
}

void frmExceedanceProbability::SetPeriod(const Period& period) {
  // A reference into the workbench's options, so assigning to it is what the next read sees;
  // before must therefore be a copy.
  Period& current = bench_.Options().period;
  if (period == current) return;
  const Period before = current;
  current = period;
  if (!Reanalyse()) current = before;
  // Shown again because, on a refusal, ReadWith may already have put the refused period in the
  // status bar before it was taken back here.
  ShowPeriod();
}

void frmExceedanceProbability::ChooseSeason() {
  const AnalysisOptions& o = bench_.Options();
  if (const auto chosen = drainedf::ChooseSeason(this, {o.season, o.yearStartMonth}))
    SetSeason(*chosen);
}

void frmExceedanceProbability::SetSeason(const SeasonChoice& choice) {
  AnalysisOptions& o = bench_.Options();
  const SeasonChoice before{o.season, o.yearStartMonth};
  // Season and first month are taken or put back together, and stored only once accepted. Before
  // any file is read Reanalyse accepts at once, so the choice is still remembered.
  if (choice != before) {
    o.season = choice.season;
    o.yearStartMonth = choice.yearStartMonth;
    if (Reanalyse()) {
      settings_.Set(kSeasonSetting, o.season);
      settings_.Set(kYearStartSetting, std::int64_t{o.yearStartMonth});
    } else {
      o.season = before.season;
      o.yearStartMonth = before.yearStartMonth;
    }
  }
  ShowSeason();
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
  // Called even when the unit is unchanged or refused, so that the ticks and captions agree with
  // the options again.
  ShowUnit();
}

void frmExceedanceProbability::ShowUnit() {
  const FlowUnit unit = bench_.Options().unit;
  for (const auto& [label, caption] : unitCaptions_) {
    // Compared by content, since equal string literals may have different addresses. Each caption
    // is rebuilt from its stored wording in inches, so switching units back and forth does not
    // build on an earlier conversion.
    const bool meanFlow = std::string_view(caption) == kMeanAnnualFlowLabel;
    label->setText(Text(meanFlow ? MeanFlowLabel(bench_.Options()) : InUnit(caption, unit)));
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

void frmExceedanceProbability::ShowSeason() {
  const AnalysisOptions& o = bench_.Options();
  // With a whole-year season and first month 10, the text is "Years from" and kMonthNames[9];
  // after a season the same words follow a comma in lower case. January as first month adds
  // nothing, and with no words the label is hidden.
  QStringList words;
  if (!o.season.IsWholeYear()) words << Text("Season: " + SeasonText(o.season));
  if (o.yearStartMonth != 1)
    words << QString(words.isEmpty() ? "Years from %1" : "years from %1")
                 .arg(kMonthNames[o.yearStartMonth - 1]);
  statusSeason_->setText(words.join(", "));
  statusSeason_->setVisible(!words.isEmpty());
  // The mean flow caption is made from the options, so a change of season has to refresh the
  // captions too.
  ShowUnit();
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
  // The first press, with no file read, asks for one; later presses recalculate that file with the
  // current boxes.
  if (bench_.FileRead()) {
    RecalculateCommand();
  } else {
    ReadCommand(std::nullopt);
  }
}

void frmExceedanceProbability::cmdReCalc_Click() { RecalculateCommand(); }

// The panel must be 0 to 2: it indexes the frames and kPanelTitles without a check. panelInFront_
// is kept so that ShowUnit can rebuild the right title when the unit changes.
void frmExceedanceProbability::BringToFront(int panel) {
  fraDisplayResults_[static_cast<std::size_t>(panel)]->raise();
  PanelInTabChain(fraDisplayResults_, panel);
  panelInFront_ = panel;
  charts_->SetExceedanceInFront(panel == 0);
  lblEDFTitle_->setText(Text(InUnit(kPanelTitles[panel], bench_.Options().unit)));
}

// Draws from the boxes as they stand, so it works before any file is read and shows typed design
// flows. result_ is left alone, so the last command's results can still be copied.
void frmExceedanceProbability::DrawMonthlyChart() {
  CopyBoxesIn();
  charts_->SetMainMonthly(bench_.PlotMonthlyFlows(), bench_.Options());
}

void frmExceedanceProbability::optGraph_Click() {
  BringToFront(0);
  // Without a file there is no curve to plot, and only the panel changes. With one, the outcome
  // does not go through ShowOutcome: boxes, notes and result_ keep the last command's values.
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

}  // namespace drainedf
