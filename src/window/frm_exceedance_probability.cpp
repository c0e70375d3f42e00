#include "window/frm_exceedance_probability.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMimeData>
#include <QUrl>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QResizeEvent>
#include <QScreen>
#include <QStatusBar>
#include <cmath>

#include "charts/chart_view.h"
#include "msgbox/frm_msg_box.h"
#include "commands/result_lines.h"
#include "window/chart_export.h"
#include "window/chart_readouts.h"
#include "window/click_label.h"
#include "window/file_dialog.h"
#include "window/help_texts.h"

namespace drainedf {
namespace {

constexpr int kClientWidthTwips = 11775;
constexpr int kClientHeightTwips = 5160;

const QColor kButtonBack(192, 192, 255);
const QColor kLockedBack(224, 224, 224);
const QColor kHelpBack(128, 128, 255);

// A busy cursor for as long as a command runs.
class BusyCursor {
 public:
  BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~BusyCursor() { QApplication::restoreOverrideCursor(); }
  BusyCursor(const BusyCursor&) = delete;
  BusyCursor& operator=(const BusyCursor&) = delete;
};

void SetBack(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

// A button that shows its back colour.
QPushButton* GraphicalButton(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setStyleSheet(QString("QPushButton { background-color: %1; border: 1px solid #6060a0; }"
                           "QPushButton:pressed { background-color: #a0a0e6; }"
                           "QPushButton:focus { border: 1px dotted #202060; }")
                       .arg(kButtonBack.name()));
  b->setAutoDefault(false);
  return b;
}

QLabel* CentredLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  l->setWordWrap(true);
  return l;
}

QLineEdit* Box(QWidget* parent, bool locked, const QColor& back) {
  auto* t = new QLineEdit(parent);
  t->setAlignment(Qt::AlignCenter);
  t->setReadOnly(locked);
  SetBack(t, QPalette::Base, back);
  return t;
}

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Text(const QString& s) { return s.toStdString(); }

ChartAppearance PoeAppearance() {
  ChartAppearance a;
  a.titleFont = QFont("MS Sans Serif", 10);
  a.labelFont = QFont("Georgia", 9);
  return a;
}

ChartAppearance MonthlyAppearance() {
  ChartAppearance a;
  a.titleFont = QFont("Bookman Old Style", 8);
  a.labelFont = QFont("MS Sans Serif", 8);
  return a;
}

// The design's fonts are Windows fonts; where they are missing, the
// metric-compatible faces stand in before any other.
void InstallFontSubstitutes() {
  QFont::insertSubstitutions("MS Sans Serif",
                             {"Microsoft Sans Serif", "Liberation Sans", "Arial", "Nimbus Sans"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "Nimbus Sans"});
  QFont::insertSubstitutions("Bookman Old Style", {"URW Bookman", "TeX Gyre Bonum"});
  QFont::insertSubstitutions("Georgia", {"Gelasio", "DejaVu Serif"});
}

}  // namespace

frmExceedanceProbability::frmExceedanceProbability(QWidget* parent) : QMainWindow(parent) {
  InstallFontSubstitutes();
  setObjectName("frmExceedanceProbability");
  setWindowTitle(kWindowCaption);
  setFont(QFont("MS Sans Serif", 8));
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen) pixelsPerTwip_ = screen->logicalDotsPerInchX() / 1440.0;

  client_ = new QWidget(this);
  client_->setObjectName("client");
  setCentralWidget(client_);
  baseClient_ = QSize(Px(kClientWidthTwips), Px(kClientHeightTwips));
  client_->setMinimumSize(baseClient_);

  auto* notes = new QLabel(this);
  notes->setObjectName("statusNotes");
  notes->setTextFormat(Qt::PlainText);
  statusBar()->addWidget(notes, 1);
  statusBar()->setSizeGripEnabled(true);

  BuildControls();
  AddMenus();
  ConnectChartReadouts(*this);
  setAcceptDrops(true);

  // Load: the monthly data panel in front, as optMonthly is selected.
  fraDisplayResults_[1]->raise();
  DrawExceedanceDesignState(*chtPOE_);

  resize(sizeHint().expandedTo(minimumSizeHint()));
  adjustSize();
  if (screen) {
    const QRect area = screen->availableGeometry();
    move(area.center() - QPoint(frameGeometry().width() / 2, frameGeometry().height() / 2));
  }
}

frmExceedanceProbability::~frmExceedanceProbability() = default;

int frmExceedanceProbability::Px(double twips) const {
  return static_cast<int>(std::lround(twips * pixelsPerTwip_));
}

QWidget* frmExceedanceProbability::Place(QWidget* w, const char* name, int left, int top,
                                         int width, int height, bool growWidth, bool growHeight,
                                         bool followBottom) {
  w->setObjectName(name);
  placed_.push_back({w, QRect(left, top, width, height), growWidth, growHeight, followBottom});
  return w;
}

void frmExceedanceProbability::BuildControls() {
  QWidget* win = client_;

  picSF_ = GraphicalButton("Read Existing Daily Flow File", win);
  Place(picSF_, "picSF", 120, 120, 4095, 495);

  for (int i = 0; i < 4; ++i) {
    lblExplain_[i] = new ClickLabel(QString());
    lblExplain_[i]->setTextFormat(Qt::PlainText);
    lblExplain_[i]->setAlignment(Qt::AlignCenter);
    lblExplain_[i]->setFont(QFont("MS Sans Serif", 12, QFont::Bold));
    lblExplain_[i]->setAutoFillBackground(true);
    lblExplain_[i]->setCursor(Qt::PointingHandCursor);
    SetBack(lblExplain_[i], QPalette::Window, kHelpBack);
    connect(lblExplain_[i], &ClickLabel::clicked, this, [this, i] { lblExplain_Click(i); });
  }
  lblExplain_[1]->setParent(win);
  Place(lblExplain_[1], "lblExplain(1)", 4200, 120, 255, 495);

  lblEDFTitle_ = new QLabel("Monthly Design Flows (in/day)", win);
  lblEDFTitle_->setTextFormat(Qt::PlainText);
  lblEDFTitle_->setAlignment(Qt::AlignCenter);
  QFont titleFont("Arial");
  titleFont.setPointSizeF(15.75);
  lblEDFTitle_->setFont(titleFont);
  SetBack(lblEDFTitle_, QPalette::WindowText, QColor(0, 0, 128));
  Place(lblEDFTitle_, "lblEDFTitle", 4680, 120, 6615, 375, true);

  fraFile1_ = new QGroupBox(QString(), win);
  Place(fraFile1_, "fraFile1", 120, 620, 4335, 3855);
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
    Place(CentredLabel(r.label, fraFile1_), r.labelName, 120, r.labelTop, 1815, r.labelHeight);
    *r.box = Box(fraFile1_, true, kLockedBack);
    Place(*r.box, r.boxName, 2040, r.boxTop, 1575, 285);
  }
  lblExplain_[2]->setParent(fraFile1_);
  Place(lblExplain_[2], "lblExplain(2)", 3640, 360, 255, 2085);

  Frame1_ = new QGroupBox(QString(), fraFile1_);
  Place(Frame1_, "Frame1", 0, 2520, 4215, 1215);
  OptValue_ = new QRadioButton("Calculate Value Given P.O.E.", Frame1_);
  OptValue_->setChecked(true);
  Place(OptValue_, "OptValue", 40, 195, 2415, 375);
  txtPOE_ = Box(Frame1_, false, Qt::white);
  txtPOE_->setText("10");
  Place(txtPOE_, "txtPOE", 2520, 240, 680, 285);
  optPOE_ = new QRadioButton("Calculate P.O.E. Given Value", Frame1_);
  Place(optPOE_, "optPOE", 40, 720, 2415, 375);
  txtProb_ = Box(Frame1_, false, Qt::white);
  Place(txtProb_, "txtProb", 2520, 765, 680, 285);
  lblExplain_[3]->setParent(Frame1_);
  Place(lblExplain_[3], "lblExplain(3)", 3360, 225, 255, 825);
  cmdReCalc_ = GraphicalButton("<<--", Frame1_);
  cmdReCalc_->hide();
  Place(cmdReCalc_, "cmdReCalc", 3600, 230, 495, 830);

  cmdCalculate_ = GraphicalButton("Update", win);
  Place(cmdCalculate_, "cmdCalculate", 120, 4560, 1695, 375);
  lblExplain_[0]->setParent(win);
  Place(lblExplain_[0], "lblExplain(0)", 1800, 4560, 255, 375);
  cmdExit_ = GraphicalButton("Close Window", win);
  Place(cmdExit_, "cmdExit", 2760, 4560, 1695, 375);

  // The three result panels lie on one another; one is in front.
  fraDisplayResults_[0] = new QGroupBox(QString(), win);
  fraDisplayResults_[0]->setAutoFillBackground(true);
  Place(fraDisplayResults_[0], "fraDisplayResults(0)", 4560, 720, 7095, 3855, true, true);
  auto* picPlot1 = new QWidget(fraDisplayResults_[0]);
  Place(picPlot1, "picPlot1", 0, 0, 7095, 4095, true, true);
  chtPOE_ = new ChartView(PoeAppearance(), picPlot1);
  Place(chtPOE_, "chtPOE", 0, 0, 6930, 3975, true, true);

  fraDisplayResults_[1] = new QGroupBox(QString(), win);
  fraDisplayResults_[1]->setAutoFillBackground(true);
  Place(fraDisplayResults_[1], "fraDisplayResults(1)", 4560, 600, 7095, 3975, true, true);
  auto* fraMonthly = new QGroupBox(QString(), fraDisplayResults_[1]);
  Place(fraMonthly, "fraMonthly", 480, 120, 6375, 3855);
  for (int m = 0; m < 12; ++m) {
    const int column = m / 6, row = m % 6;
    const QByteArray labelName = QString("lblMonth(%1)").arg(m).toLatin1();
    const QByteArray boxName = QString("txtMonthlyDesignFlow(%1)").arg(m).toLatin1();
    auto* label = CentredLabel(kMonthNames[m], fraMonthly);
    placed_.push_back({label, QRect(column ? 3480 : 240, 502 + 576 * row, 855, 240), false, false, false});
    label->setObjectName(labelName);
    txtMonthlyDesignFlow_[m] = Box(fraMonthly, false, Qt::white);
    txtMonthlyDesignFlow_[m]->setObjectName(boxName);
    placed_.push_back({txtMonthlyDesignFlow_[m], QRect(column ? 4440 : 1200, 480 + 576 * row, 975, 285),
                       false, false, false});
  }

  fraDisplayResults_[2] = new QGroupBox(QString(), win);
  fraDisplayResults_[2]->setAutoFillBackground(true);
  Place(fraDisplayResults_[2], "fraDisplayResults(2)", 4560, 720, 7095, 3975, true, true);
  auto* picPlot = new QWidget(fraDisplayResults_[2]);
  Place(picPlot, "picPlot", 0, 0, 6975, 3855, true, true);
  chtMonthlyFlow_ = new ChartView(MonthlyAppearance(), picPlot);
  Place(chtMonthlyFlow_, "chtMonthlyFlow", 0, 0, 7050, 3975, true, true);

  optGraph_ = new QRadioButton("EDF Plot", win);
  Place(optGraph_, "optGraph", 4560, 4800, 1095, 255, false, false, true);
  optMonthlyPlot_ = new QRadioButton("Monthly Design Flow Plot", win);
  Place(optMonthlyPlot_, "optMonthlyPlot", 6420, 4800, 2175, 255, false, false, true);
  optMonthly_ = new QRadioButton(" Monthly Design Flow Data", win);
  optMonthly_->setChecked(true);
  Place(optMonthly_, "optMonthly", 9360, 4800, 2295, 255, false, false, true);

  // Two independent groups of option buttons.
  auto* panels = new QButtonGroup(this);
  panels->setObjectName("panelOptions");
  for (QRadioButton* b : {optGraph_, optMonthlyPlot_, optMonthly_}) panels->addButton(b);
  auto* lookup = new QButtonGroup(this);
  lookup->setObjectName("lookupOptions");
  lookup->addButton(OptValue_);
  lookup->addButton(optPOE_);

  connect(picSF_, &QPushButton::clicked, this, &frmExceedanceProbability::picSF_Click);
  connect(cmdCalculate_, &QPushButton::clicked, this, &frmExceedanceProbability::cmdCalculate_Click);
  connect(cmdReCalc_, &QPushButton::clicked, this, &frmExceedanceProbability::cmdReCalc_Click);
  connect(cmdExit_, &QPushButton::clicked, this, &frmExceedanceProbability::cmdExit_Click);
  connect(optGraph_, &QRadioButton::clicked, this, &frmExceedanceProbability::optGraph_Click);
  connect(optMonthly_, &QRadioButton::clicked, this, &frmExceedanceProbability::optMonthly_Click);
  connect(optMonthlyPlot_, &QRadioButton::clicked, this,
          &frmExceedanceProbability::optMonthlyPlot_Click);

  LayOut();
}

void frmExceedanceProbability::LayOut() {
  const QSize extra = (client_->size() - baseClient_).expandedTo(QSize(0, 0));
  for (const Placed& p : placed_) {
    QRect r(Px(p.twips.x()), Px(p.twips.y()), Px(p.twips.width()), Px(p.twips.height()));
    if (p.growWidth) r.setWidth(r.width() + extra.width());
    if (p.growHeight) r.setHeight(r.height() + extra.height());
    if (p.followBottom) r.moveTop(r.top() + extra.height());
    p.widget->setGeometry(r);
  }
}

void frmExceedanceProbability::resizeEvent(QResizeEvent* e) {
  QMainWindow::resizeEvent(e);
  LayOut();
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
  fraFile1_->setTitle(Text(t.fraFile1));
  txtNoOfPoints_->setText(Text(t.txtNoOfPoints));
  txtFlowDays_->setText(Text(t.txtFlowDays));
  txtMax_->setText(Text(t.txtMax));
  txtAvg_->setText(Text(t.txtAvg));
  txtStDev_->setText(Text(t.txtStDev));
  txtPOE_->setText(Text(t.txtPOE));
  txtProb_->setText(Text(t.txtProb));
  for (int m = 0; m < 12; ++m) txtMonthlyDesignFlow_[m]->setText(Text(t.txtMonthlyDesignFlow[m]));
  cmdReCalc_->setVisible(t.cmdReCalcVisible);
}

void frmExceedanceProbability::ShowError(const std::string& message) {
  ShowMsg(Text(message), kErrorButtons, kErrorTitle, this, 0, -1, -1);
}

void frmExceedanceProbability::ShowOutcome(const CommandOutcome& outcome) {
  if (outcome.IsRefused()) {
    ShowError(outcome.message);
    return;
  }
  if (!outcome.Ran()) return;
  notes_ = outcome.notes;
  QStringList lines;
  for (const auto& n : outcome.notes) lines << Text(n);
  ShowNotes(lines.join("  "));
  WriteBoxesOut();
  if (outcome.exceedance) DrawExceedanceChart(*chtPOE_, *outcome.exceedance);
  if (outcome.monthly) drainedf::DrawMonthlyChart(*chtMonthlyFlow_, *outcome.monthly);
  ShowOutcomeOnCharts(*this, outcome);
}

void frmExceedanceProbability::ReadCommand(const std::optional<QString>& chosenPath) {
  CopyBoxesIn();
  if (auto refused = bench_.CheckProbability()) {
    ShowError(*refused);
    return;
  }
  const std::optional<QString> path = chosenPath ? chosenPath : ChoosePlotFile(this);
  if (!path) return;  // cancelled: nothing changes
  CommandOutcome outcome;
  {
    BusyCursor busy;
    outcome = bench_.Read(Text(*path));
  }
  ShowOutcome(outcome);
}

void frmExceedanceProbability::RecalculateCommand() {
  CopyBoxesIn();
  CommandOutcome outcome;
  {
    BusyCursor busy;
    outcome = bench_.Recalculate();
  }
  ShowOutcome(outcome);
}

void frmExceedanceProbability::ReadFile(const QString& path) { ReadCommand(path); }

void frmExceedanceProbability::picSF_Click() { ReadCommand(std::nullopt); }

void frmExceedanceProbability::cmdCalculate_Click() {
  if (bench_.UpdateRecalculates()) {
    RecalculateCommand();
  } else {
    ReadCommand(std::nullopt);
  }
}

void frmExceedanceProbability::cmdReCalc_Click() { RecalculateCommand(); }

void frmExceedanceProbability::BringToFront(int panel, const char* title) {
  fraDisplayResults_[static_cast<std::size_t>(panel)]->raise();
  panelInFront_ = panel;
  lblEDFTitle_->setText(title);
}

void frmExceedanceProbability::DrawMonthlyChart() {
  CopyBoxesIn();
  drainedf::DrawMonthlyChart(*chtMonthlyFlow_, bench_.PlotMonthlyFlows());
}

void frmExceedanceProbability::optGraph_Click() {
  BringToFront(0, "Empirical Distribution Function");
  if (bench_.State().LineCount == 0) return;
  CommandOutcome outcome;
  {
    BusyCursor busy;
    outcome = bench_.PlotPOE();
  }
  if (outcome.IsRefused()) {
    ShowError(outcome.message);
  } else if (outcome.exceedance) {
    DrawExceedanceChart(*chtPOE_, *outcome.exceedance);
  }
}

void frmExceedanceProbability::optMonthly_Click() {
  BringToFront(1, "Monthly Design Flows (in/day)");
  DrawMonthlyChart();
}

void frmExceedanceProbability::optMonthlyPlot_Click() {
  BringToFront(2, "Monthly Design Flow Plot (in/day)");
  DrawMonthlyChart();
}

void frmExceedanceProbability::cmdExit_Click() {
  hide();
  close();
}

void frmExceedanceProbability::ShowNotes(const QString& text) {
  findChild<QLabel*>("statusNotes")->setText(text);
}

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
  for (QWidget* panel : {static_cast<QWidget*>(fraFile1_), static_cast<QWidget*>(fraDisplayResults_[1])}) {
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
  CopyBoxesIn();
  QStringList lines;
  for (const ResultLine& line : ResultLines(bench_.Text(), notes_))
    lines << Text(line.label) + '\t' + Text(line.value);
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
  ShowNotes("The chart was saved to " + *path);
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
  ReadFile(e->mimeData()->urls().front().toLocalFile());
}

void frmExceedanceProbability::lblExplain_Click(int index) {
  const HelpText& help = kHelpTexts[static_cast<std::size_t>(index)];
  ShowMsg(help.explanation, 64, help.title, nullptr, 0, -2, -2);
}

}  // namespace drainedf
