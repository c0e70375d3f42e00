// The window as a person uses it with the keyboard, the clipboard, the help
// labels and the file dialog.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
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

TEST_F(Usability, AMessageOfAnEarlierCommandClearsWhenTheNextRuns) {
  const TempDir dir;
  const std::string noted =
      dir.Write("noted.plt", Line("1990.1", "dry") + Line("1990.2", "2.54") + Line("1990.3", "0"));
  const QString note = "1 item of the file is not a number; the first is on line 1: \"dry\"";
  W().ReadFile(Q(noted));
  EXPECT_EQ(Find<QLabel>("statusNotes")->text(), note);
  auto copied = [this] {
    Action("actionCopyResults")->trigger();
    EXPECT_EQ(Find<QLabel>("statusNotes")->text(), "The results are on the clipboard.");
  };
  // The next command shows the notes of the results it leaves shown.
  copied();
  Find<QPushButton>("cmdCalculate")->click();
  EXPECT_EQ(Find<QLabel>("statusNotes")->text(), note);
  copied();
  Find<QRadioButton>("optGraph")->click();
  EXPECT_EQ(Find<QLabel>("statusNotes")->text(), note);
  // A refused command too: the results shown stay, and their notes.
  copied();
  Type("txtPOE", "150");
  MsgBoxTestSeam::SetNextAnswer(1);
  Find<QPushButton>("cmdCalculate")->click();
  EXPECT_EQ(Find<QLabel>("statusNotes")->text(), note);
  Type("txtPOE", "10");
  copied();
  MsgBoxTestSeam::SetNextAnswer(1);
  W().ReadFile(Q(dir.Path("gone.plt")));
  EXPECT_EQ(Find<QLabel>("statusNotes")->text(), note);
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

TEST_F(Usability, AFiguresBoxOffersCopyResultsUnderItsOwnMenu) {
  ReadWithDialog(kSixDays);
  for (const char* name :
       {"txtNoOfPoints", "txtStDev", "txtMonthlyDesignFlow(0)", "txtMonthlyDesignFlow(11)"}) {
    auto* box = Find<QLineEdit>(name);
    QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QCoreApplication::sendEvent(box, &click);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr) << name;
    QAction* copy = nullptr;
    for (QAction* a : menu->actions())
      if (a->text().remove('&') == "Copy Results") copy = a;
    ASSERT_NE(copy, nullptr) << name;
    EXPECT_TRUE(copy->isEnabled());
    QGuiApplication::clipboard()->clear();
    copy->trigger();
    menu->close();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), ResultsOf(SixDaysAt("10"))) << name;
  }
}

TEST_F(Usability, CopiedResultsCarryTheNumbersUsed) {
  // Nothing to copy before a command has run.
  EXPECT_FALSE(Action("actionCopyResults")->isEnabled());
  QGuiApplication::clipboard()->setText("untouched");
  Action("actionCopyResults")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "untouched");
  EXPECT_TRUE(Find<QLabel>("statusNotes")->text().isEmpty());

  // Letters in the P.O.E. read as 0, and 0 is what is copied.
  Type("txtPOE", "abc");
  ReadWithDialog(kSixDays);
  EXPECT_TRUE(Action("actionCopyResults")->isEnabled());
  EXPECT_EQ(TextOf("txtPOE"), "abc");
  EXPECT_TRUE(Copied().contains("\nP.O.E. (%)\t0\n")) << Copied().toStdString();
  EXPECT_EQ(Copied(), ResultsOf(SixDaysAt("0")));

  // The flow typed in "Calculate P.O.E. Given Value", as read.
  Find<QRadioButton>("optPOE")->click();
  Type("txtProb", "2 in");
  Find<QPushButton>("cmdReCalc")->click();
  EXPECT_TRUE(Copied().contains("\nAnnual Design Flow (in/day)\t2\n")) << Copied().toStdString();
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

// The Tab key's stops from the read button round to it again, one for each
// of the panels in front, with the place in the chain that each panel
// gives its controls. A stop is a control the user sees: never one of a
// panel behind the one in front, never a chart that shows no focus.
struct TabCase {
  const char* option;  // brings the panel to the front
  int panel;
  std::vector<const char*> inPanel;  // the panel's stops, in order
};

class TabChain : public Usability, public ::testing::WithParamInterface<TabCase> {
 protected:
  QStringList Stops() {
    QStringList stops;
    Find("picSF")->setFocus();
    for (int i = 0; i < 100; ++i) {
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      QWidget* at = QApplication::focusWidget();
      if (at == Find("picSF")) break;
      stops << at->objectName();
    }
    return stops;
  }
};

TEST_P(TabChain, StopsOnlyWhereTheUserSees) {
  const TabCase& c = GetParam();
  ReadWithDialog(kSixDays);
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  Find<QRadioButton>(c.option)->click();
  QStringList expected = {"OptValue", "txtPOE", "txtProb", "cmdReCalc", "cmdCalculate", "cmdExit"};
  for (const char* stop : c.inPanel) expected << stop;
  const QStringList stops = Stops();
  EXPECT_EQ(stops.mid(0, expected.size()), expected) << stops.join(' ').toStdString();
  // Then the panel options, one stop for the group (the arrow keys choose).
  ASSERT_GT(stops.size(), expected.size());
  EXPECT_TRUE(
      QStringList({"optGraph", "optMonthlyPlot", "optMonthly"}).contains(stops[expected.size()]))
      << stops.join(' ').toStdString();
  for (const QString& stop : stops) {
    QWidget* w = Find(stop);
    EXPECT_TRUE(w->isVisible()) << stop.toStdString();
    for (int p = 0; p < 3; ++p) {
      if (p == c.panel) continue;
      EXPECT_FALSE(Find(QString("fraDisplayResults(%1)").arg(p))->isAncestorOf(w))
          << stop.toStdString();
    }
  }
}

std::vector<const char*> MonthlyBoxes() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (int m = 0; m < 12; ++m) n.push_back("txtMonthlyDesignFlow(" + std::to_string(m) + ")");
    return n;
  }();
  std::vector<const char*> boxes;
  for (const std::string& n : names) boxes.push_back(n.c_str());
  return boxes;
}

INSTANTIATE_TEST_SUITE_P(Panels, TabChain,
                         ::testing::Values(TabCase{"optGraph", 0, {}},
                                           TabCase{"optMonthly", 1, MonthlyBoxes()},
                                           TabCase{"optMonthlyPlot", 2, {}}),
                         [](const auto& param) { return std::string(param.param.option); });

TEST_F(Usability, TheReadButtonHasTheFocusAtStart) {
  W().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  EXPECT_EQ(QApplication::focusWidget(), Find("picSF"));
}

}  // namespace
}  // namespace drainedf
