// The window against whatever a user types and clicks, in every state.
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QValueAxis>
#include <cmath>

#include "analysis/text_number.h"
#include "case_table.h"
#include "charts/chart_view.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

// Pressed in this order by EveryCommand, so the first command meets the window before the others
// have changed what it shows.
const char* const kCommands[] = {"cmdCalculate", "cmdReCalc", "optGraph", "optMonthlyPlot",
                                 "optMonthly"};

class Robustness : public WindowTest {
 protected:
  // Buttons are clicked through QAbstractButton::click, which needs no visible widget; anything
  // else gets a mouse event at its centre.
  void Press(const QString& name) {
    QWidget* w = Find(name);
    if (auto* b = qobject_cast<QAbstractButton*>(w)) {
      b->click();  // works on the hidden recalculate button too
    } else {
      QTest::mouseClick(w, Qt::LeftButton);
    }
  }
  // Runs every command and panel; a message box or dialog that they open is
  // answered through the seams.
  void EveryCommand() {
    for (const char* c : kCommands) {
      // Without a file read, Calculate asks for one; the seam answers with no file name, so the
      // window stays without a file.
      if (QString(c) == "cmdCalculate" && !W().Bench().FileRead())
        FileDialogTestSeam::SetNextFileName(std::nullopt);
      const int shownBefore = MsgBoxTestSeam::CallCount();
      MsgBoxTestSeam::SetNextAnswer(1);
      Press(c);
      // A command that opened no box has left its queued answer unused. It is dropped here, or it
      // would answer a box opened by a later step.
      if (MsgBoxTestSeam::CallCount() == shownBefore) MsgBoxTestSeam::Reset();
      FileDialogTestSeam::Reset();
    }
  }
  void ExpectNumberBoxes() {
    for (const char* b : {"txtNoOfPoints", "txtFlowDays", "txtMax", "txtAvg", "txtStDev"})
      EXPECT_TRUE(IsNumberText(Find<QLineEdit>(b)->text().toStdString())) << b;
  }
};

// The recalculate button is pressed here while hidden, and must neither appear nor fill any box.
TEST_F(Robustness, EveryCommandAndPanelBeforeAFileIsRead) {
  EveryCommand();
  EXPECT_EQ(W().Bench().State().LineCount, 0);
  EXPECT_EQ(Find<QGroupBox>("fraFile1")->title(), "");
  EXPECT_TRUE(Find<QLineEdit>("txtNoOfPoints")->text().isEmpty());
  EXPECT_FALSE(Find<QPushButton>("cmdReCalc")->isVisible());
}

// Text typed into the boxes: txtPOE, txtProb and every monthly box.
struct TypedCase {
  const char* name;
  const char* poe;
  const char* prob;
  const char* monthly;
  bool poeRefused;  // while "Calculate Value Given P.O.E." is selected
};
DRAINEDF_PRINTS_CASE_NAME(TypedCase)

class Garbage : public Robustness, public ::testing::WithParamInterface<TypedCase> {};

// Each case runs under both modes, since the same P.O.E. text can be refused in one and accepted
// in the other: "150" brings the message under OptValue but none under optPOE.
TEST_P(Garbage, TypedIntoEveryEditableBox) {
  const TypedCase& c = GetParam();
  ReadWithDialog(kSixDays);
  for (const char* mode : {"OptValue", "optPOE"}) {
    Find<QRadioButton>(mode)->click();
    Type("txtPOE", c.poe);
    Type("txtProb", c.prob);
    for (int m = 0; m < 12; ++m) Type(QString("txtMonthlyDesignFlow(%1)").arg(m), c.monthly);
    const bool refused = c.poeRefused && QString(mode) == "OptValue";
    // The answer has to be queued before the press, because the box opens while the click is still
    // being handled.
    if (refused) MsgBoxTestSeam::SetNextAnswer(1);
    Press("cmdReCalc");
    if (refused) {
      EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt,
                "Enter a probability of exceedance from 0 to 100 percent.");
      // A refusal leaves the typed text in place for the user to correct.
      EXPECT_EQ(TextOf("txtPOE"), c.poe);
      MsgBoxTestSeam::Reset();
    } else {
      // Once the command is accepted, the monthly boxes must hold number text whatever was typed,
      // even "abc".
      for (int m = 0; m < 12; ++m)
        EXPECT_TRUE(IsNumberText(TextOf(QString("txtMonthlyDesignFlow(%1)").arg(m)).toStdString()));
    }
    ExpectNumberBoxes();
    // The recalculation may have rewritten this box, so the raw text is typed again to reach the
    // plot directly; the axis limits must still be finite.
    Type("txtMonthlyDesignFlow(3)", c.monthly);
    Press("optMonthlyPlot");
    auto* values = qobject_cast<QValueAxis*>(W().chtMonthlyFlow()->chart()->axes(Qt::Vertical)[0]);
    ASSERT_TRUE(values);
    EXPECT_TRUE(std::isfinite(values->min()) && std::isfinite(values->max()));
    Press("optGraph");
    Press("optMonthly");
  }
}

// 1e400 overflows a double (about 1.8e308), 1e39 only a float (about 3.4e38), and 1e-400
// underflows to zero. Twenty nines exceed a 64-bit integer. The P.O.E. limits are inclusive: "0"
// and "100" are accepted, "-5" and "150" refused.
INSTANTIATE_TEST_SUITE_P(
    Typed, Garbage,
    ::testing::Values(TypedCase{"words", "abc", "abc", "abc", false},
                      TypedCase{"beyond the ranges", "1e400", "1e400", "1e39", true},
                      TypedCase{"negative", "-5", "-1e400", "-5", true},
                      TypedCase{"above 100 percent", "150", "", "1e400", true},
                      TypedCase{"nan and inf", "nan", "inf", "nan", false},
                      TypedCase{"blanks and commas", "  7 . 5 ", "0 . 5", "1,5", false},
                      TypedCase{"tiny", "100", "1e-400", "-1e-400", false},
                      TypedCase{"zeros and many digits", "0", "-0", "99999999999999999999", false}),
    CaseName());

// Comparing the whole form's text shows that nothing from the first read is added to the second.
TEST_F(Robustness, TheSameFileReadTwiceGivesTheSameResults) {
  FileDialogTestSeam::SetNextFileName(Q(kSixDays));
  Press("picSF");
  const FormText first = W().Bench().Text();
  FileDialogTestSeam::SetNextFileName(Q(kSixDays));
  Press("picSF");
  EXPECT_EQ(W().Bench().Text(), first);
  EXPECT_EQ(TextOf("txtAvg"), " 2");
}

TEST_F(Robustness, AHelpBoxOverEachState) {
  watchdog_.stop();  // the real box is modal here; the timer below closes it
  auto helpOverWindow = [&] {
    for (int i = 0; i < 4; ++i) {
      bool closed = false;
      // Queued before the click, because the click does not return while the modal box is open;
      // the box's own event loop runs this and closes it.
      QTimer::singleShot(0, [&] {
        frmMsgBox& box = frmMsgBox::Instance();
        EXPECT_TRUE(box.isVisible());
        EXPECT_EQ(box.windowTitle().isEmpty(), false);
        box.cmdAction()[0]->click();
        closed = true;
      });
      const FormText text = W().Bench().Text();
      QTest::mouseClick(Find(QString("lblExplain(%1)").arg(i)), Qt::LeftButton);
      EXPECT_TRUE(closed);
      // Opening and closing help must leave every text of the form unchanged, in each state tried
      // below.
      EXPECT_EQ(W().Bench().Text(), text);
    }
  };
  helpOverWindow();  // at start
  FileDialogTestSeam::SetNextFileName(Q(kSixDays));
  Press("picSF");
  helpOverWindow();  // after a read
  Press("optGraph");
  helpOverWindow();  // over the exceedance chart
  Type("txtPOE", "500");
  // The seam takes the refusal's message for 500 percent, so the help boxes that follow are real
  // ones again.
  MsgBoxTestSeam::SetNextAnswer(1);
  Press("cmdReCalc");
  helpOverWindow();  // after a refused command
}

}  // namespace
}  // namespace drainedf
