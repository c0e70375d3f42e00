/*
 * Drives the main window through its named controls and checks the texts, panels, charts and
 * geometry that result. The tests share a fixture that takes snapshots of the screen and reads the
 * series out of the charts. File dialogs and message boxes are answered through test seams, so an
 * answer is set before the click that opens the box. Several tests run the same read in a separate
 * Workbench and compare the boxes with it, which checks that window and commands agree. The last
 * test runs the real event loop and closes the window from inside it.
 */
#include <gtest/gtest.h>

#include <QBarSeries>
#include <QBarSet>
#include <QGroupBox>
#include <QLabel>
#include <QLineSeries>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QWindow>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "case_table.h"
#include "charts/chart_view.h"
#include "test_files.h"
#include "window/help_texts.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

// The order matters: Look() stores these texts first, so index i here is index i in Screen::texts.
// The first five are the summary boxes that a recalculation leaves alone, and index 6 is txtProb;
// the recalculation test relies on both.
const char* const kBoxes[] = {"txtNoOfPoints", "txtFlowDays", "txtMax", "txtAvg",
                              "txtStDev",      "txtPOE",      "txtProb"};

// Every text the user sees in the result boxes and captions.
struct Screen {
  // Filled by Look() in a fixed order: the seven boxes at 0 to 6, the twelve months at 7 to 18,
  // then file title, caption, button state and panel number. Two screens compare equal when all of
  // these match.
  std::vector<QString> texts;
  bool operator==(const Screen&) const = default;
};

class MainWindow : public WindowTest {
 protected:
  Screen Look() {
    Screen s;
    for (const char* b : kBoxes) s.texts.push_back(TextOf(b));
    for (int m = 0; m < 12; ++m)
      s.texts.push_back(TextOf(QString("txtMonthlyDesignFlow(%1)").arg(m)));
    s.texts.push_back(Find<QGroupBox>("fraFile1")->title());
    s.texts.push_back(Find<QLabel>("lblEDFTitle")->text());
    // The button's visibility and the panel number are stored as text too, so that a single
    // comparison of two screens also notices a change in them.
    s.texts.push_back(Find<QPushButton>("cmdReCalc")->isVisible() ? "recalc shown"
                                                                  : "recalc hidden");
    s.texts.push_back(QString::number(W().PanelInFront()));
    return s;
  }
  // The boxes must show exactly what the commands computed.
  void ExpectBoxesShow(const Workbench& expected) {
    const FormText& t = expected.Text();
    EXPECT_EQ(Find<QGroupBox>("fraFile1")->title().toStdString(), expected.State().DataFile);
    // The qualified name is needed: this method hides the base class's overload of the same name,
    // which compares the boxes with a FormText.
    WindowTest::ExpectBoxesShow(t);
  }
  // Returns the points of the first line series in the exceedance chart, or an empty list when
  // there is none. The tests use the number of points to tell which read the chart was last drawn
  // from.
  QList<QPointF> CurvePoints() {
    for (QAbstractSeries* s : W().chtPOE()->chart()->series())
      if (auto* l = qobject_cast<QLineSeries*>(s)) return l->points();
    return {};
  }
  // Takes the first bar set of the first bar series. value(0) gives null for a series without
  // sets, and a chart without bars gives null as well, so callers assert the result before using
  // it.
  QBarSet* MonthlyBars() {
    for (QAbstractSeries* s : W().chtMonthlyFlow()->chart()->series())
      if (auto* b = qobject_cast<QBarSeries*>(s)) return b->barSets().value(0);
    return nullptr;
  }
};

TEST_F(MainWindow, StartsInItsLoadState) {
  EXPECT_EQ(W().windowTitle(), "Drain Flow Emperical Distribution Function");
  EXPECT_EQ(TextOf("txtPOE"), "10");
  EXPECT_EQ(TextOf("txtProb"), "");
  EXPECT_TRUE(Find<QRadioButton>("OptValue")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("optPOE")->isChecked());
  EXPECT_TRUE(Find<QRadioButton>("optMonthly")->isChecked());
  EXPECT_FALSE(Find<QRadioButton>("optGraph")->isChecked());
  EXPECT_FALSE(Find<QPushButton>("cmdReCalc")->isVisible());
  EXPECT_EQ(W().PanelInFront(), 1);
  EXPECT_EQ(Find<QLabel>("lblEDFTitle")->text(), "Monthly Design Flows (in/day)");
  EXPECT_EQ(W().Bench().State().LineCount, 0);
  EXPECT_EQ(Find<QGroupBox>("fraFile1")->title(), "");
  for (const char* b : {"txtNoOfPoints", "txtFlowDays", "txtMax", "txtAvg", "txtStDev"}) {
    EXPECT_TRUE(Find<QLineEdit>(b)->isReadOnly()) << b;
    EXPECT_EQ(Find<QLineEdit>(b)->palette().color(QPalette::Base), QColor(224, 224, 224));
  }
  for (const char* b : {"txtPOE", "txtProb", "txtMonthlyDesignFlow(0)", "txtMonthlyDesignFlow(11)"})
    EXPECT_FALSE(Find<QLineEdit>(b)->isReadOnly()) << b;
  // The monthly data panel lies above the two chart panels.
  auto* panel1 = Find<QGroupBox>("fraDisplayResults(1)");
  // Qt keeps child widgets in stacking order, with later ones drawn on top, so a greater index
  // among the siblings means that the panel lies in front.
  const QObjectList& siblings = panel1->parent()->children();
  EXPECT_GT(siblings.indexOf(panel1), siblings.indexOf(Find("fraDisplayResults(0)")));
  EXPECT_GT(siblings.indexOf(panel1), siblings.indexOf(Find("fraDisplayResults(2)")));
  EXPECT_TRUE(Find<QLabel>("statusNotes")->text().isEmpty());
}

TEST_F(MainWindow, PlacesEveryControlInTwips) {
  // A twip is 1/1440 inch. At 96 dots per inch that makes 15 twips a pixel, so picSF's width of
  // 4095 twips becomes 273 pixels. Taking the density from the screen keeps the test valid at
  // other settings.
  const double pxPerTwip = QGuiApplication::primaryScreen()->logicalDotsPerInchX() / 1440.0;
  // Rounds to the nearest pixel instead of cutting off: at 96 dots per inch a top of 353 twips is
  // 23.53 pixels and becomes 24.
  auto px = [&](int twips) { return static_cast<int>(std::lround(twips * pxPerTwip)); };
  // The month boxes form two columns of six rows, 576 twips apart. Index 11 is in row 11 - 6 = 5
  // of the right column, so its label's top is 502 + 2880 = 3382; index 8 is in row 2, so its
  // box's top is 480 + 1152 = 1632.
  const struct {
    const char* name;
    // Left and top are relative to the control's parent, as QWidget::geometry() reports them, so
    // moving a frame does not change the numbers of the controls inside it.
    int left, top, width, height;
  } cases[] = {
      {"picSF", 120, 120, 4095, 495},
      {"lblExplain(1)", 4200, 120, 255, 495},
      {"lblEDFTitle", 4680, 120, 6615, 375},
      {"fraFile1", 120, 620, 4335, 3855},
      {"Label6", 120, 375, 1815, 240},
      {"txtNoOfPoints", 2040, 353, 1575, 285},
      {"Label4", 120, 2175, 1815, 360},
      {"txtStDev", 2040, 2160, 1575, 285},
      {"lblExplain(2)", 3640, 360, 255, 2085},
      {"Frame1", 0, 2520, 4215, 1215},
      {"OptValue", 40, 195, 2415, 375},
      {"txtPOE", 2520, 240, 680, 285},
      {"optPOE", 40, 720, 2415, 375},
      {"txtProb", 2520, 765, 680, 285},
      {"lblExplain(3)", 3360, 225, 255, 825},
      {"cmdReCalc", 3600, 230, 495, 830},
      {"cmdCalculate", 120, 4560, 1695, 375},
      {"lblExplain(0)", 1800, 4560, 255, 375},
      {"cmdExit", 2760, 4560, 1695, 375},
      {"fraDisplayResults(0)", 4560, 720, 7095, 3855},
      {"chtPOE", 0, 0, 6930, 3975},
      {"fraDisplayResults(1)", 4560, 600, 7095, 3975},
      {"fraMonthly", 480, 120, 6375, 3855},
      {"lblMonth(0)", 240, 502, 855, 240},
      {"txtMonthlyDesignFlow(0)", 1200, 480, 975, 285},
      {"lblMonth(11)", 3480, 502 + 576 * 5, 855, 240},
      {"txtMonthlyDesignFlow(8)", 4440, 480 + 576 * 2, 975, 285},
      {"fraDisplayResults(2)", 4560, 720, 7095, 3975},
      {"chtMonthlyFlow", 0, 0, 7050, 3975},
      {"optGraph", 4560, 4800, 1095, 255},
      {"optMonthlyPlot", 6420, 4800, 2175, 255},
      {"optMonthly", 9360, 4800, 2295, 255},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Find(c.name)->geometry(), QRect(px(c.left), px(c.top), px(c.width), px(c.height)))
        << c.name;
  EXPECT_EQ(W().centralWidget()->size(), QSize(px(11775), px(5160)));
  const char* texts[][2] = {{"picSF", "Read Existing Daily Flow File"},
                            {"cmdCalculate", "Update"},
                            {"cmdExit", "Close Window"},
                            {"cmdReCalc", "<<--"}};
  for (const auto& t : texts) EXPECT_EQ(Find<QPushButton>(t[0])->text(), t[1]);
  EXPECT_EQ(Find<QLabel>("lblMonth(6)")->text(), "July");
  EXPECT_EQ(Find<QRadioButton>("optMonthly")->text(), " Monthly Design Flow Data");
}

TEST_F(MainWindow, ShowsTheDesignsColoursAndFonts) {
  for (int i = 0; i < 4; ++i) {
    auto* help = Find<QLabel>(QString("lblExplain(%1)").arg(i));
    EXPECT_EQ(help->palette().color(QPalette::Window), QColor(128, 128, 255));
    EXPECT_TRUE(help->autoFillBackground());
    EXPECT_TRUE(help->font().bold());
    EXPECT_EQ(help->font().pointSize(), 12);
    EXPECT_TRUE(help->text().isEmpty());
  }
  auto* title = Find<QLabel>("lblEDFTitle");
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(0, 0, 128));
  // The size is fractional, so it is read with pointSizeF(); pointSize() gives an integer and
  // could not tell 15.75 from a neighbouring size.
  EXPECT_EQ(title->font().pointSizeF(), 15.75);
  // The mask leaves out the vertical alignment flags, which may be set as well without failing the
  // test.
  EXPECT_EQ(title->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
  for (const char* b : {"picSF", "cmdReCalc", "cmdCalculate", "cmdExit"})
    EXPECT_TRUE(Find<QPushButton>(b)->styleSheet().contains("#c0c0ff")) << b;
  for (const char* b : {"txtPOE", "txtProb", "txtMonthlyDesignFlow(5)"})
    EXPECT_EQ(Find<QLineEdit>(b)->palette().color(QPalette::Base), QColor(Qt::white)) << b;
  for (const char* b : {"txtNoOfPoints", "txtPOE", "txtMonthlyDesignFlow(5)"})
    EXPECT_EQ(Find<QLineEdit>(b)->alignment(), Qt::AlignCenter) << b;
}

TEST_F(MainWindow, ReadFillsEveryBoxWithTheCommandsTexts) {
  ReadWithDialog(kSample);
  // A second Workbench reads the same file without a window. Its starting values must equal the
  // window's, or the two sets of texts would differ for reasons other than the display.
  Workbench expected;
  ASSERT_FALSE(expected.Read(kSample).IsRefused());
  ExpectBoxesShow(expected);
  EXPECT_TRUE(Find<QPushButton>("cmdReCalc")->isVisible());
  EXPECT_EQ(W().PanelInFront(), 1);  // a read does not change the panel
  // The exceedance chart's series wait until its panel is shown.
  EXPECT_TRUE(CurvePoints().isEmpty());
  Click("optGraph");
  // The division is between integers: 10957 / 2 is 5478, and 1 more gives 5479 points. The six-day
  // file follows the same rule with 6 / 2 + 1 = 4.
  EXPECT_EQ(CurvePoints().size(), static_cast<qsizetype>(10957 / 2 + 1));
  ASSERT_TRUE(MonthlyBars());
  // The expected value is a float widened to double. The plain literal 0.217 is a different
  // double, and an exact comparison with it would fail.
  EXPECT_EQ(MonthlyBars()->at(0), static_cast<double>(0.217f));
}

// The same button has two roles. With no file read it asks for one through the dialog; afterwards
// it recalculates from the boxes, so the count of dialogs stays at 1 through the second click.
TEST_F(MainWindow, UpdateReadsFirstAndRecalculatesAfter) {
  FileDialogTestSeam::SetNextFileName(Q(kSixDays));
  Click("cmdCalculate");
  EXPECT_EQ(FileDialogTestSeam::CallCount(), 1);
  EXPECT_EQ(TextOf("txtNoOfPoints"), " 6");
  Type("txtPOE", "50");
  Click("cmdCalculate");
  EXPECT_EQ(FileDialogTestSeam::CallCount(), 1);  // no dialog once a file is read
  EXPECT_EQ(TextOf("txtProb"), " 0.5");
}

TEST_F(MainWindow, RecalculateLeavesTheSummaryAndFollowsTheProbability) {
  ReadWithDialog(kSample);
  const Screen before = Look();
  // keyClicks() inserts at the cursor, so the old "10" has to be cleared first or it would be
  // mixed with the new digits.
  Find<QLineEdit>("txtPOE")->clear();
  QTest::keyClicks(Find("txtPOE"), "2.5");
  Click("cmdReCalc");
  Workbench expected;
  // The probability is set before the read, because the read computes with it. Reading at 2.5 must
  // then give the same boxes as the window's read at 10 followed by a recalculation at 2.5.
  expected.Text().txtPOE = "2.5";
  ASSERT_FALSE(expected.Read(kSample).IsRefused());
  ExpectBoxesShow(expected);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(TextOf(kBoxes[i]), before.texts[i]) << kBoxes[i];
  EXPECT_NE(TextOf("txtProb"), before.texts[6]);
}

TEST_F(MainWindow, AfterAProbabilityFromFlowTheMonthsFollowTheNewPoe) {
  ReadWithDialog(kSample);
  Find<QRadioButton>("optPOE")->click();
  Type("txtProb", "0.15");
  Click("cmdReCalc");
  Workbench expected;
  // The lookup mode and the typed probability go in before the read, so that this one read gives
  // what the window reaches in two steps. The POE box is now a result and moves away from 10,
  // while txtProb keeps the text as typed.
  expected.Text().lookup = LookupMode::POEGivenValue;
  expected.Text().txtProb = "0.15";
  ASSERT_FALSE(expected.Read(kSample).IsRefused());
  ExpectBoxesShow(expected);
  EXPECT_NE(TextOf("txtPOE"), "10");
  EXPECT_EQ(TextOf("txtProb"), "0.15");
}

TEST_F(MainWindow, ATypedMonthlyBoxShowsOnTheNextPanelSwitch) {
  ReadWithDialog(kSample);
  const QString january = TextOf("txtMonthlyDesignFlow(0)");
  Type("txtMonthlyDesignFlow(6)", "0.75");
  // Text that is not a number must not stop the panel switch, which draws the bars from the month
  // boxes without recalculating. January's unchanged text below confirms that.
  Type("txtProb", "abc");
  Click("optMonthlyPlot");
  ASSERT_TRUE(MonthlyBars());
  EXPECT_EQ(MonthlyBars()->at(6), 0.75);
  EXPECT_EQ(TextOf("txtMonthlyDesignFlow(0)"), january);  // nothing recomputed
  EXPECT_EQ(TextOf("txtMonthlyDesignFlow(6)"), "0.75");
  for (QAbstractSeries* s : W().chtMonthlyFlow()->chart()->series())
    if (auto* l = qobject_cast<QLineSeries*>(s)) {
      EXPECT_EQ(l->at(0).y(), 0.0);
    }
}

struct PanelCase {
  const char* name;  // the option
  // The number PanelInFront() reports. It does not follow the order of the option buttons: the
  // monthly plot is panel 2 and the monthly data is panel 1.
  int panel;
  const char* caption;
};
DRAINEDF_PRINTS_CASE_NAME(PanelCase)

class PanelOption : public MainWindow, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelOption, BringsItsPanelAndCaption) {
  const PanelCase& c = GetParam();
  Click(c.name);
  EXPECT_EQ(W().PanelInFront(), c.panel);
  EXPECT_EQ(Find<QLabel>("lblEDFTitle")->text(), c.caption);
  EXPECT_TRUE(Find<QRadioButton>(c.name)->isChecked());
  int checked = 0;
  // Each isChecked() adds 0 or 1, so the sum shows that exactly one of the three panel options is
  // on. For optMonthly the click falls on the option that is already checked at the start, and the
  // state must hold.
  for (const char* o : {"optGraph", "optMonthlyPlot", "optMonthly"})
    checked += Find<QRadioButton>(o)->isChecked();
  EXPECT_EQ(checked, 1);
  EXPECT_TRUE(Find<QRadioButton>("OptValue")->isChecked());  // the other group stays
}

INSTANTIATE_TEST_SUITE_P(
    Panels, PanelOption,
    ::testing::Values(PanelCase{"optGraph", 0, "Empirical Distribution Function"},
                      PanelCase{"optMonthlyPlot", 2, "Monthly Design Flow Plot (in/day)"},
                      PanelCase{"optMonthly", 1, "Monthly Design Flows (in/day)"}),
    CaseName());

TEST_F(MainWindow, EdfPlotBeforeAnyReadShowsTheDesignState) {
  Click("optMonthlyPlot");
  // With no file read the plot still has its twelve bars, all at 0, while the exceedance chart has
  // no series at all and just its axes with their initial titles.
  ASSERT_TRUE(MonthlyBars());
  for (int m = 0; m < 12; ++m) EXPECT_EQ(MonthlyBars()->at(m), 0.0);
  Click("optGraph");
  ChartView* chart = W().chtPOE();
  EXPECT_TRUE(chart->chart()->series().isEmpty());
  EXPECT_EQ(chart->chart()->axes(Qt::Horizontal)[0]->titleText(), "X Axis");
  EXPECT_EQ(chart->chart()->axes(Qt::Vertical)[0]->titleText(), "Y Axis");
}

TEST_F(MainWindow, ASecondFileReplacesEverything) {
  ReadWithDialog(kSample);
  ReadWithDialog(kSixDays);
  Workbench expected;
  ASSERT_FALSE(expected.Read(kSixDays).IsRefused());
  ExpectBoxesShow(expected);
  Click("optGraph");
  EXPECT_EQ(CurvePoints().size(), 4);
}

TEST_F(MainWindow, TheExceedanceChartIsDrawnWhenItsPanelIsShown) {
  // In front, the chart follows the read at once.
  Click("optGraph");
  ReadWithDialog(kSixDays);
  EXPECT_EQ(CurvePoints().size(), 4);
  // Behind another panel it waits, and "EDF Plot" draws it.
  Click("optMonthly");
  ReadWithDialog(kSample);
  // Still the 4 points of the six-day file: the read behind another panel has not touched the
  // chart, and the 5479 points appear after the click on its option.
  EXPECT_EQ(CurvePoints().size(), 4);
  Click("optGraph");
  EXPECT_EQ(CurvePoints().size(), static_cast<qsizetype>(10957 / 2 + 1));

  // A file gone by then: the chart of the read is shown, without a word.
  const TempDir dir;
  // The six-day file is copied so that the copy can be deleted without harm to the shared one.
  // Binary mode keeps the line ends as they are.
  std::ifstream six(kSixDays, std::ios::binary);
  const std::string path =
      dir.Write("six.plt", std::string(std::istreambuf_iterator<char>(six), {}));
  Click("optMonthly");
  ReadWithDialog(QString::fromStdString(path));
  // The file goes after the read and before its panel is shown, so the chart can be drawn just
  // from what the read kept in memory. The call count taken next shows that no message box
  // appears.
  std::filesystem::remove(path);
  const int calls = MsgBoxTestSeam::CallCount();
  Click("optGraph");
  EXPECT_EQ(MsgBoxTestSeam::CallCount(), calls);
  EXPECT_EQ(CurvePoints().size(), 4);
}

TEST_F(MainWindow, CancelAndUnreadableFilesChangeNothing) {
  const TempDir dir;
  const QString gone = QString::fromStdString(dir.Path("gone.plt"));
  // The first round runs in a window with nothing read, the second with results and a drawn curve.
  // Both must come through a cancelled dialog and a missing file unchanged.
  for (bool readFirst : {false, true}) {
    if (readFirst) {
      ReadWithDialog(kSixDays);
      Click("optGraph");  // the exceedance chart drawn
    }
    const Screen before = Look();
    const qsizetype points = CurvePoints().size();

    FileDialogTestSeam::SetNextFileName(std::nullopt);  // cancelled
    Click("picSF");
    EXPECT_EQ(Look(), before);
    EXPECT_EQ(MsgBoxTestSeam::CallCount(), 0);

    MsgBoxTestSeam::SetNextAnswer(1);
    ReadWithDialog(gone);
    EXPECT_EQ(Look(), before);
    EXPECT_EQ(CurvePoints().size(), points);
    const auto shown = MsgBoxTestSeam::LastRequest();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Prompt, "Cannot open the file \"" + gone + "\":\nNo such file or directory.");
    EXPECT_EQ(shown->Buttons, 48);
    EXPECT_EQ(shown->Title, "drainedf");
    // Clears the recorded request and the count, since the second round again expects 0 message
    // boxes after its cancelled dialog.
    MsgBoxTestSeam::Reset();
  }
}

TEST_F(MainWindow, AProbabilityOutOfRangeStopsBeforeTheDialog) {
  Type("txtPOE", "120");
  MsgBoxTestSeam::SetNextAnswer(1);
  Click("picSF");
  EXPECT_EQ(FileDialogTestSeam::CallCount(), 0);
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt,
            "Enter a probability of exceedance from 0 to 100 percent.");
  // In "Calculate P.O.E. Given Value" the box is rewritten, not read.
  Find<QRadioButton>("optPOE")->click();
  ReadWithDialog(kSixDays);
  EXPECT_EQ(TextOf("txtPOE"), " 66.7");
}

TEST_F(MainWindow, NotesGoToTheStatusBar) {
  const TempDir dir;
  const std::string dry = dir.Write("dry.plt", "1990.1 0 0 0 0 0 0 0\r\n1990.2 0 0 0 0 0 0 0\r\n");
  ReadWithDialog(QString::fromStdString(dry));
  EXPECT_EQ(Find<QLabel>("statusNotes")->text(), "The file holds no day with drain flow.");
  ReadWithDialog(kSixDays);
  EXPECT_EQ(Find<QLabel>("statusNotes")->text(), "");
}

TEST_F(MainWindow, EachHelpLabelOpensItsTitleAndText) {
  for (int i = 0; i < 4; ++i) {
    const Screen before = Look();
    MsgBoxTestSeam::SetNextAnswer(1);
    Click(QString("lblExplain(%1)").arg(i));
    const auto shown = MsgBoxTestSeam::LastRequest();
    ASSERT_TRUE(shown) << i;
    EXPECT_EQ(shown->Title, kHelpTexts[i].title);
    EXPECT_EQ(shown->Prompt, kHelpTexts[i].explanation);
    EXPECT_EQ(shown->Buttons, 64);
    EXPECT_EQ(shown->frmOwner, nullptr);
    EXPECT_EQ(shown->TextAlignment, 0);
    EXPECT_EQ(shown->X, -2);
    EXPECT_EQ(shown->Y, -2);
    EXPECT_EQ(Look(), before);
  }
  // The loop compares the boxes with the table they may well be filled from, so it cannot notice a
  // wrong table. These checks pin the last text's beginning, end and two phrases in between.
  EXPECT_TRUE(QString(kHelpTexts[3].explanation).startsWith("The Probability of Exceedance (POE)"));
  EXPECT_TRUE(
      QString(kHelpTexts[3].explanation).endsWith("monthly flow values will be determined."));
  EXPECT_TRUE(QString(kHelpTexts[3].explanation).contains("a POE can be specified"));
  EXPECT_TRUE(QString(kHelpTexts[3].explanation).contains("in which case the associated POE"));
}

TEST_F(MainWindow, EnlargingGrowsTheResultPanelsOnly) {
  const QRect left = Find("fraFile1")->geometry();
  const QRect panel = Find("fraDisplayResults(0)")->geometry();
  const QRect option = Find("optGraph")->geometry();
  W().resize(W().width() + 200, W().height() + 100);
  QApplication::processEvents();
  EXPECT_EQ(Find("fraFile1")->geometry(), left);
  EXPECT_EQ(Find("fraDisplayResults(0)")->geometry().size(), panel.size() + QSize(200, 100));
  // The chart keeps its margin inside the panel as both grow: 7095 - 6930 = 165 twips, which is 11
  // pixels at 96 dots per inch.
  EXPECT_EQ(Find("chtPOE")->width(), Find("fraDisplayResults(0)")->width() - 11);
  EXPECT_EQ(Find("optGraph")->geometry().top(), option.top() + 100);
  // Asks for less than the contents allow; the window has to stop at the central widget's minimum
  // width.
  W().resize(100, 100);
  QApplication::processEvents();
  EXPECT_GE(W().centralWidget()->width(), W().centralWidget()->minimumWidth());
}

TEST_F(MainWindow, CloseWindowEndsTheWindow) {
  Click("cmdExit");
  EXPECT_FALSE(W().isVisible());
}

// Closing ends the program's event loop with status 0, by "Close Window" as
// by the window's frame.
TEST_F(MainWindow, CloseWindowEndsTheEventLoop) {
  for (const bool byButton : {true, false}) {
    SCOPED_TRACE(byButton ? "Close Window" : "the frame");
    // Shown again in each round, because the round before has closed the window.
    W().show();
    // A timer of 0 ms fires once exec() is running, so the window closes inside the loop. Closed
    // before exec(), it would have no running loop to end.
    QTimer::singleShot(0, &W(), [&] {
      if (byButton) {
        Click("cmdExit");
      } else {
        W().windowHandle()->close();
      }
    });
    // Should the loop not end, this ends it with a status the test rejects.
    QTimer stuck;
    // A local of the loop body, so it is destroyed at the end of each round and cannot fire during
    // the next one. It allows 10 seconds.
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, [] { QCoreApplication::exit(99); });
    stuck.start(10000);
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_FALSE(W().isVisible());
  }
}

}  // namespace
}  // namespace drainedf
