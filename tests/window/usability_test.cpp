// The window as a person uses it with the keyboard, the clipboard, the help
// labels and the file dialog.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>

#include "commands/result_lines.h"
#include "window/help_texts.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

const char* const kSummaryBoxes[] = {"txtNoOfPoints", "txtFlowDays", "txtMax", "txtAvg",
                                     "txtStDev"};

class Usability : public WindowTest {
 protected:
  // The clipboard text that "Copy Results" gives for a command's texts.
  static QString ResultsOf(const RecordResult& result) {
    QString text;
    for (const ResultLine& line : ResultLines(result))
      text += QString::fromStdString(line.label + '\t' + line.value) + '\n';
    return text;
  }
  static RecordResult SixDaysAt(const char* poe) {
    Workbench bench;
    bench.Text().txtPOE = poe;
    const CommandOutcome read = bench.Read(kSixDays);
    EXPECT_TRUE(read.Ran());
    return read.result;
  }
  QString Copied() {
    QGuiApplication::clipboard()->clear();
    W().CopyResults();
    return QGuiApplication::clipboard()->text();
  }
};

TEST_F(Usability, EnterInATypedBoxRunsWhatUpdateRuns) {
  // Before a file is read, Enter asks for one, as "Update" does.
  FileDialogTestSeam::SetNextFileName(Q(kSixDays));
  QTest::keyClick(Find("txtPOE"), Qt::Key_Return);
  EXPECT_EQ(FileDialogTestSeam::CallCount(), 1);
  EXPECT_EQ(TextOf("txtNoOfPoints"), " 6");

  // After it, Enter in any typed box recalculates from what the boxes hold.
  const struct {
    const char* box;
    Qt::Key key;
    const char* poe;
  } cases[] = {
      {"txtPOE", Qt::Key_Return, "50"},
      {"txtProb", Qt::Key_Enter, "10"},
      {"txtMonthlyDesignFlow(0)", Qt::Key_Return, "50"},
      {"txtMonthlyDesignFlow(11)", Qt::Key_Enter, "10"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.box);
    Type("txtPOE", c.poe);
    Type("txtMonthlyDesignFlow(3)", "9.5");  // typing that the command replaces
    QTest::keyClick(Find(c.box), c.key);
    const RecordResult expected = SixDaysAt(c.poe);
    EXPECT_EQ(TextOf("txtProb").toStdString(), expected.text.txtProb);
    EXPECT_EQ(TextOf("txtMonthlyDesignFlow(3)").toStdString(),
              expected.text.txtMonthlyDesignFlow[3]);
  }
  EXPECT_EQ(FileDialogTestSeam::CallCount(), 1);

  // Enter in a box of a refused probability is refused as "Update" is.
  Type("txtPOE", "150");
  MsgBoxTestSeam::SetNextAnswer(1);
  QTest::keyClick(Find("txtPOE"), Qt::Key_Return);
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt,
            "Enter a probability of exceedance from 0 to 100 percent.");
}

TEST_F(Usability, EachHelpLabelSaysWhatItExplains) {
  const struct {
    int index;
    const char* names;  // a word of what the label stands beside
  } cases[] = {
      {0, "Update"}, {1, "daily flow file"}, {2, "statistics"}, {3, "probability of exceedance"}};
  QSet<QString> tips;
  for (const auto& c : cases) {
    auto* label = Find<QLabel>(QString("lblExplain(%1)").arg(c.index));
    const QString tip = label->toolTip();
    EXPECT_TRUE(tip.contains(c.names)) << tip.toStdString();
    EXPECT_TRUE(tip.startsWith("Help")) << tip.toStdString();
    tips.insert(tip);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(label);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->text(QAccessible::Name), tip);
    EXPECT_FALSE(a->text(QAccessible::Description).isEmpty());
    EXPECT_TRUE(label->text().isEmpty());  // still a blank bar to look at
  }
  EXPECT_EQ(tips.size(), 4);
}

// Plot files first, as the design writes the filter, then measured records
// and every file.
TEST_F(Usability, TheFileDialogShowsTheFiltersAsTheDesignWritesThem) {
  const std::unique_ptr<QFileDialog> dialog = PlotFileDialog(&W());
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->show();
  auto* types = dialog->findChild<QComboBox*>("fileTypeCombo");
  ASSERT_TRUE(types);
  ASSERT_EQ(types->count(), 3);
  EXPECT_EQ(types->itemText(0), "SOILFLUX Plot Files(*.plt)");
  EXPECT_EQ(types->itemText(1), "Measured Records (*.csv *.tsv *.txt)");
  EXPECT_EQ(types->itemText(2), "All Files (*)");
  // The first pattern is *.plt.
  EXPECT_EQ(dialog->nameFilters(),
            (QStringList{kPlotFileFilter, kMeasuredFileFilter, kAllFilesFilter}));
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(QDir(dialog->directory()).canonicalPath(), QDir::current().canonicalPath());
  dialog->close();
}

TEST_F(Usability, CopiedResultsDescribeTheLastCommandThatRan) {
  ReadWithDialog(kSixDays);
  const QString atTen = ResultsOf(SixDaysAt("10"));
  EXPECT_EQ(Copied(), atTen);

  // A refused probability changes nothing, and neither does typing.
  Type("txtPOE", "120");
  MsgBoxTestSeam::SetNextAnswer(1);
  Find<QPushButton>("cmdReCalc")->click();
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  EXPECT_EQ(TextOf("txtPOE"), "120");
  Type("txtMonthlyDesignFlow(6)", "7");
  EXPECT_EQ(Copied(), atTen);
  Activate();
  Find("txtPOE")->setFocus();
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(Find("txtPOE"), Qt::Key_C, Qt::ControlModifier);  // Ctrl+C, nothing selected
  EXPECT_EQ(QGuiApplication::clipboard()->text(), atTen);

  // The next command that runs is what is copied.
  Type("txtPOE", "50");
  Find<QPushButton>("cmdReCalc")->click();
  EXPECT_EQ(Copied(), ResultsOf(SixDaysAt("50")));

  // In "Calculate P.O.E. Given Value" the probability copied is the one found.
  Find<QRadioButton>("optPOE")->click();
  Type("txtProb", "2");
  Find<QPushButton>("cmdReCalc")->click();
  Workbench byFlow;
  byFlow.Text().lookup = LookupMode::POEGivenValue;
  byFlow.Text().txtProb = "2";
  const CommandOutcome read = byFlow.Read(kSixDays);
  ASSERT_TRUE(read.Ran());
  EXPECT_EQ(Copied(), ResultsOf(read.result));
}

TEST_F(Usability, TabSkipsTheSummaryBoxesThatStaySelectable) {
  ReadWithDialog(kSixDays);
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  Find("picSF")->setFocus();
  QSet<QString> reached;
  for (int i = 0; i < 80; ++i) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    reached.insert(QApplication::focusWidget()->objectName());
  }
  for (const char* typed : {"txtPOE", "txtProb", "txtMonthlyDesignFlow(0)", "cmdCalculate"})
    EXPECT_TRUE(reached.contains(typed)) << typed;
  for (const char* summary : kSummaryBoxes) {
    EXPECT_FALSE(reached.contains(summary)) << summary;
    // A click still selects, and Ctrl+C copies the selection.
    auto* box = Find<QLineEdit>(summary);
    QTest::mouseClick(box, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), box) << summary;
    box->selectAll();
    QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), box->text()) << summary;
  }
}

}  // namespace
}  // namespace drainedf
