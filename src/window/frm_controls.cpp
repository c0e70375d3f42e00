// frmExceedanceProbability's controls: each where the design puts it, in
// twips, with its name, its look and its signals.
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "charts/chart_view.h"
#include "commands/result_lines.h"
#include "window/click_label.h"
#include "window/frm_exceedance_probability.h"
#include "window/help_texts.h"
#include "window/look.h"
#include "window/path_frame.h"

namespace drainedf {

// Creates parents before their children, because each rectangle (left, top, width, height) is
// relative to the parent: the labels at 120 in fraFile1_ stand 240 twips from the client's left
// edge. Connections come after the controls they use, and the first layout comes last.
void frmExceedanceProbability::BuildControls() {
  using F = TwipsLayout;
  // A reference, not a copy: the placements must be recorded in layout_ itself, which the last
  // statement lays out.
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
    // The address of the form's own pointer, so that the loop can create the box and store it in
    // that member.
    QLineEdit** box;
    const char* boxName;
    int boxTop;
  };
  const Row rows[] = {
      {"Number of Days", "Label6", 375, 240, &txtNoOfPoints_, "txtNoOfPoints", 353},
      {"Number of Flow Days", "Label2", 826, 240, &txtFlowDays_, "txtFlowDays", 804},
      {"Maximum Daily flow (in)", "Label5", 1277, 240, &txtMax_, "txtMax", 1255},
      {"Average Daily Flow (in)", "Label1", 1728, 240, &txtAvg_, "txtAvg", 1706},
      {kMeanAnnualFlowLabel, "Label4", 2175, 360, &txtStDev_, "txtStDev", 2160},
  };
  for (const Row& r : rows) {
    QLabel* label = at.Place(CentredLabel(r.label, fraFile1_), r.labelName,
                             {120, r.labelTop, 1815, r.labelHeight});
    // Every row's label is kept with its caption as written here, including the rows that name no
    // unit.
    unitCaptions_.emplace_back(label, r.label);
    *r.box = at.Place(Box(fraFile1_, true, kLockedBack), r.boxName, {2040, r.boxTop, 1575, 285});
    // Selectable for copying, but out of the tab chain.
    (*r.box)->setFocusPolicy(Qt::ClickFocus);
  }
  lblExplain_[2] = at.Place(HelpLabel(fraFile1_), "lblExplain(2)", {3640, 360, 255, 2085});

  Frame1_ = at.Place(new QGroupBox(QString(), fraFile1_), "Frame1", {0, 2520, 4215, 1215});
  OptValue_ = at.Place(new QRadioButton("Calculate Value Given P.O.E.", Frame1_), "OptValue",
                       {40, 195, 2415, 375});
  // The starting state is a matching pair: this option is checked and its box holds 10, while
  // txtProb_ starts without text.
  OptValue_->setChecked(true);
  txtPOE_ = at.Place(Box(Frame1_, false, Qt::white), "txtPOE", {2520, 240, 680, 285});
  txtPOE_->setText("10");
  optPOE_ = at.Place(new QRadioButton("Calculate P.O.E. Given Value", Frame1_), "optPOE",
                     {40, 720, 2415, 375});
  txtProb_ = at.Place(Box(Frame1_, false, Qt::white), "txtProb", {2520, 765, 680, 285});
  lblExplain_[3] = at.Place(HelpLabel(Frame1_), "lblExplain(3)", {3360, 225, 255, 825});
  cmdReCalc_ = at.Place(GraphicalButton("<<--", Frame1_), "cmdReCalc", {3600, 230, 495, 830});
  // Hidden at the start but placed and connected like the rest, so it needs no further setup when
  // shown.
  cmdReCalc_->hide();

  cmdCalculate_ = at.Place(GraphicalButton("Update", win), "cmdCalculate", {120, 4560, 1695, 375});
  lblExplain_[0] = at.Place(HelpLabel(win), "lblExplain(0)", {1800, 4560, 255, 375});
  cmdExit_ = at.Place(GraphicalButton("Close Window", win), "cmdExit", {2760, 4560, 1695, 375});

  // The three result panels lie on one another; one is in front.
  auto panel = [&](int i, const QRect& twips) {
    fraDisplayResults_[i] = at.Place(new QGroupBox(QString(), win),
                                     QString("fraDisplayResults(%1)").arg(i), twips, F::GrowBoth);
    // The panels overlap, so each must paint its own background, or those behind would show
    // through.
    fraDisplayResults_[i]->setAutoFillBackground(true);
    return fraDisplayResults_[i];
  };
  // The panel is made inside the argument, so it exists before its child. Qt stacks later siblings
  // above earlier ones, so panel 2 starts above panels 0 and 1.
  auto* picPlot1 = at.Place(new QWidget(panel(0, {4560, 720, 7095, 3855})), "picPlot1",
                            {0, 0, 7095, 4095}, F::GrowBoth);
  chtPOE_ =
      at.Place(new ChartView(PoeAppearance(), picPlot1), "chtPOE", {0, 0, 6930, 3975}, F::GrowBoth);

  auto* fraMonthly = at.Place(new QGroupBox(QString(), panel(1, {4560, 600, 7095, 3975})),
                              "fraMonthly", {480, 120, 6375, 3855});
  // Months 0 to 5 in the left column, 6 to 11 in the right.
  for (int m = 0; m < 12; ++m) {
    // Month 7, for example, gives column 1 and row 1: its label goes to left 3480, top 1078, and
    // its box to left 4440, top 1056. The label sits 22 twips lower to line up with the text in
    // the box.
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
  // Checking a button in code emits no clicked signal, and the slots below listen to clicked. So
  // this line runs no slot and by itself brings no panel to the front.
  optMonthly_->setChecked(true);

  // Two independent groups of option buttons.
  auto* panels = new QButtonGroup(this);
  panels->setObjectName("panelOptions");
  // The group makes these three exclusive among themselves, so choosing a panel leaves the choice
  // between OptValue_ and optPOE_ as it was.
  for (QRadioButton* b : {optGraph_, optMonthlyPlot_, optMonthly_}) panels->addButton(b);
  auto* lookup = new QButtonGroup(this);
  lookup->setObjectName("lookupOptions");
  lookup->addButton(OptValue_);
  lookup->addButton(optPOE_);

  // The same index picks the label, its help text and the argument of the click slot, so
  // kHelpTexts must keep the order of the lblExplain numbers. All four labels must exist by now;
  // they were created in the order 1, 2, 3, 0.
  for (int i = 0; i < 4; ++i) {
    const HelpText& help = kHelpTexts[static_cast<std::size_t>(i)];
    const QString about = QString("Help on ") + help.subject;
    lblExplain_[i]->setToolTip(about);
    lblExplain_[i]->setAccessibleName(about);
    lblExplain_[i]->setAccessibleDescription(QString("Explains ") + help.subject + ".");
    // Captures i by value, since the loop variable is gone by the time a label is clicked.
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
  // Copies the pointers, so the monthly boxes must have been created already. The read-only result
  // boxes are left out.
  typed.insert(typed.end(), txtMonthlyDesignFlow_.begin(), txtMonthlyDesignFlow_.end());
  for (QLineEdit* box : typed)
    connect(box, &QLineEdit::returnPressed, this, &frmExceedanceProbability::cmdCalculate_Click);

  // Passes how far the client area exceeds its base size: a client of 900 by 600 on a base of 800
  // by 500 gives 100 by 100. It must follow the last Place call, or controls added later would
  // miss this first layout.
  layout_.LayOut(client_->size() - baseClient_);
}

}  // namespace drainedf
