// Records compared with the main record: the charts, the table, copying and
// saving it, refused files, and what the main record's commands do to it.
#include <gtest/gtest.h>

#include <QAction>
#include <QBarSeries>
#include <QBarSet>
#include <QClipboard>
#include <QDockWidget>
#include <QGroupBox>
#include <QLabel>
#include <QLegend>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "charts/chart_view.h"
#include "commands/comparison_table.h"
#include "commands/result_lines.h"
#include "test_files.h"
#include "window/comparison_dock.h"
#include "window/look.h"
#include "window/record_comparison.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

// Two years of days whose flows follow the seed, every third day dry.
std::string Record(int seed, int days = 730) {
  std::string text;
  for (int d = 0; d < days; ++d) {
    const double date = 1990.0 + (d + 0.5) / 365.25;
    const int flow = d % 3 == 0 ? 0 : (d * seed) % 97;
    text += std::to_string(date) + " 0 0 0 " + std::to_string(flow / 40.0) + " 0 0 0\r\n";
  }
  return text;
}

// The report of a file alone at a probability.
RecordResult Alone(const std::string& path, const char* poe) {
  Workbench w;
  w.Text().txtPOE = poe;
  const CommandOutcome read = w.Read(path);
  EXPECT_TRUE(read.Ran()) << path;
  return read.result;
}

class Compare : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    for (const char* name : {"main.plt", "wide.plt", "deep.plt", "other.plt"})
      files_.push_back(dir_.Write(name, Record(static_cast<int>(files_.size()) * 6 + 5)));
  }
  RecordComparison& C() { return *Find<RecordComparison>("recordComparison"); }
  void Settle() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !C().Busy(); }, 60000));
    QApplication::processEvents();
  }
  // "Compare With..." as the user does it: the dialog answers with files.
  void CompareWith(const std::vector<std::string>& paths) {
    QStringList names;
    for (const auto& p : paths) names << QString::fromStdString(p);
    FileDialogTestSeam::SetNextFileNames(names);
    QAction* compare = Action("actionCompareWith");
    ASSERT_TRUE(compare->isEnabled());
    compare->trigger();
    Settle();
  }
  void Recalculate(const char* poe) {
    Type("txtPOE", poe);
    QTest::mouseClick(Find("cmdCalculate"), Qt::LeftButton);
    Settle();
  }
  QTableWidget* Table() { return Find<QTableWidget>("comparisonTable"); }
  // The table's cells as the user reads them.
  std::vector<QStringList> TableCells() {
    std::vector<QStringList> rows;
    for (int r = 0; r < Table()->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < Table()->columnCount(); ++c) cells << Table()->item(r, c)->text();
      rows.push_back(cells);
    }
    return rows;
  }
  // What each file's own report gives, in the table's cells.
  QStringList Expected(const std::string& path, const char* poe) {
    QStringList cells;
    for (const std::string& c : ComparisonCells(Alone(path, poe)))
      cells << QString::fromStdString(c);
    cells[0] = QString::fromStdString(std::filesystem::path(path).filename().string());
    return cells;
  }
  // The exceedance chart as the user sees it: its panel in front, where its
  // series are built.
  ChartView* EdfChart() {
    W().optGraph_Click();
    QCoreApplication::processEvents();  // the legend takes its markers on the event loop
    return W().chtPOE();
  }
  std::vector<QLineSeries*> Curves() {
    std::vector<QLineSeries*> lines;
    for (QAbstractSeries* s : EdfChart()->chart()->series())
      if (auto* l = qobject_cast<QLineSeries*>(s)) lines.push_back(l);
    return lines;
  }
  QBarSeries* Bars() {
    for (QAbstractSeries* s : W().chtMonthlyFlow()->chart()->series())
      if (auto* b = qobject_cast<QBarSeries*>(s)) return b;
    return nullptr;
  }
  // What the main record shows: its boxes and caption.
  std::vector<QString> MainRecord() {
    std::vector<QString> texts;
    for (const char* b :
         {"txtNoOfPoints", "txtFlowDays", "txtMax", "txtAvg", "txtStDev", "txtPOE", "txtProb"})
      texts.push_back(TextOf(b));
    for (int m = 0; m < 12; ++m)
      texts.push_back(TextOf(QString("txtMonthlyDesignFlow(%1)").arg(m)));
    texts.push_back(Find<QGroupBox>("fraFile1")->title());
    return texts;
  }

  TempDir dir_;
  std::vector<std::string> files_;
};

TEST_F(Compare, ThreeRecordsSideBySideInTheChartsAndTheTable) {
  Type("txtPOE", "25");
  W().ReadFile(QString::fromStdString(files_[0]));
  const std::vector<QString> main = MainRecord();
  EXPECT_FALSE(Find<QDockWidget>("comparisonDock")->isVisible());
  EXPECT_FALSE(EdfChart()->chart()->legend()->isVisible());

  CompareWith({files_[1], files_[2]});
  EXPECT_EQ(MainRecord(), main);  // the main record is as it was
  EXPECT_TRUE(Find<QDockWidget>("comparisonDock")->isVisible());

  // The exceedance chart: a curve per record, the main one in its colour,
  // a legend that names each file.
  const auto curves = Curves();
  ASSERT_EQ(curves.size(), 3u);
  EXPECT_EQ(curves[0]->pen().color(), QColor(0, 0, 202));
  EXPECT_EQ(curves[1]->pen().color(), ComparedRecordColour(0));
  EXPECT_EQ(curves[2]->pen().color(), ComparedRecordColour(1));
  EXPECT_TRUE(EdfChart()->chart()->legend()->isVisible());
  EXPECT_EQ(EdfChart()->LegendNames(), (QStringList{"main.plt", "wide.plt", "deep.plt"}));
  for (std::size_t i = 0; i < 3; ++i) {
    Workbench alone;
    alone.Text().txtPOE = "25";
    const CommandOutcome outcome = alone.Read(files_[i]);
    ASSERT_TRUE(outcome.exceedance);
    EXPECT_EQ(curves[i]->points().size(), static_cast<qsizetype>(outcome.exceedance->rows.size()));
    const QList<QPointF> points = curves[i]->points();
    for (qsizetype p = 0; p < points.size(); ++p) {
      const ExceedancePoint& row = outcome.exceedance->rows[static_cast<std::size_t>(p)];
      ASSERT_EQ(points[p], QPointF(row.flow, row.poe)) << i << " " << p;
    }
    EXPECT_NE(EdfChart()->Curves()[i].record.toolTip.toStdString().find(files_[i]),
              std::string::npos);
  }
  EXPECT_TRUE(EdfChart()->DesignPointShown());
  EXPECT_EQ(EdfChart()->RecordDesignPointsShown(), 2);

  // The monthly chart: grouped bars and an annual line per record.
  QBarSeries* bars = Bars();
  ASSERT_TRUE(bars);
  ASSERT_EQ(bars->count(), 3);
  for (int r = 0; r < 3; ++r) {
    const FormText alone = Alone(files_[static_cast<std::size_t>(r)], "25").text;
    EXPECT_EQ(bars->barSets()[r]->at(0), std::stof(alone.txtMonthlyDesignFlow[0])) << r;
  }
  EXPECT_EQ(W().chtMonthlyFlow()->LegendNames(), (QStringList{"main.plt", "wide.plt", "deep.plt"}));

  // The table: one row per record with the figures of its own report.
  const auto rows = TableCells();
  ASSERT_EQ(rows.size(), 3u);
  for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(rows[r], Expected(files_[r], "25")) << r;
  EXPECT_EQ(Table()->horizontalHeaderItem(7)->text(), "Annual Design\nFlow (in/day)");
  EXPECT_NE(Table()->item(1, 0)->toolTip().toStdString().find(files_[1]), std::string::npos);

  // Update at another probability analyses every record again.
  Recalculate("5");
  for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(TableCells()[r], Expected(files_[r], "5")) << r;
  EXPECT_EQ(Curves().size(), 3u);
  // So does "<<--".
  Type("txtPOE", "50");
  QTest::mouseClick(Find("cmdReCalc"), Qt::LeftButton);
  Settle();
  for (std::size_t r = 0; r < 3; ++r) EXPECT_EQ(TableCells()[r], Expected(files_[r], "50")) << r;
}

TEST_F(Compare, CopyAndSaveTheTable) {
  W().ReadFile(QString::fromStdString(files_[0]));
  CompareWith({files_[1], files_[2]});
  std::vector<RecordResult> alone;
  for (std::size_t i = 0; i < 3; ++i) alone.push_back(Alone(files_[i], "10"));

  QGuiApplication::clipboard()->clear();
  Action("actionCopyResults")->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), ComparisonTabSeparated(alone));
  // Ctrl+C in a box without a selection copies the same.
  Activate();
  Find("txtPOE")->setFocus();
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(Find("txtPOE"), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), ComparisonTabSeparated(alone));

  const std::string saved = dir_.Path("comparison.csv");
  FileDialogTestSeam::SetNextFileName(QString::fromStdString(saved));
  ASSERT_TRUE(Action("actionSaveComparison")->isEnabled());
  Action("actionSaveComparison")->trigger();
  std::ifstream in(saved, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), ComparisonCsv(alone));
  EXPECT_TRUE(Find<QLabel>("statusNotes")->text().startsWith("The comparison was saved to "));

  // A place that cannot be written is refused with a message; nothing is written.
  const std::string nowhere = dir_.Path("no such folder/comparison.csv");
  FileDialogTestSeam::SetNextFileName(QString::fromStdString(nowhere));
  MsgBoxTestSeam::SetNextAnswer(1);
  Action("actionSaveComparison")->trigger();
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  EXPECT_TRUE(MsgBoxTestSeam::LastRequest()->Prompt.startsWith(
      QString::fromStdString("Cannot save the comparison to \"" + nowhere + "\":\n")));
  EXPECT_FALSE(std::filesystem::exists(nowhere));
  // A cancelled dialog writes nothing.
  FileDialogTestSeam::SetNextFileName(std::nullopt);
  Action("actionSaveComparison")->trigger();
}

TEST_F(Compare, AFileThatCannotBeAnalysedChangesNothing) {
  W().ReadFile(QString::fromStdString(files_[0]));
  CompareWith({files_[1]});
  const std::vector<QString> main = MainRecord();
  const auto table = TableCells();
  const std::string gone = dir_.Path("gone.plt");
  const std::string empty = dir_.Write("empty.plt", "");
  for (const std::string& bad : {gone, empty}) {
    SCOPED_TRACE(bad);
    Workbench alone;
    const std::string message = alone.Read(bad).message;
    MsgBoxTestSeam::SetNextAnswer(1);
    CompareWith({bad});
    ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
    EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt.toStdString(), message);
    EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Title, kErrorTitle);
    EXPECT_EQ(MainRecord(), main);
    EXPECT_EQ(TableCells(), table);
    EXPECT_EQ(Curves().size(), 2u);
  }
  // Among good files, the one refused is left out and named.
  MsgBoxTestSeam::SetNextAnswer(1);
  CompareWith({gone, files_[2]});
  EXPECT_NE(MsgBoxTestSeam::LastRequest()->Prompt.toStdString().find(gone), std::string::npos);
  EXPECT_EQ(TableCells().size(), 3u);
  EXPECT_EQ(TableCells()[2], Expected(files_[2], "10"));
}

TEST_F(Compare, ARecordThatVanishesLeavesTheComparisonWithAMessage) {
  W().ReadFile(QString::fromStdString(files_[0]));
  CompareWith({files_[1], files_[2]});
  std::filesystem::remove(files_[1]);
  Workbench alone;
  const std::string message = alone.Read(files_[1]).message;
  MsgBoxTestSeam::SetNextAnswer(1);
  Recalculate("20");
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt.toStdString(), message);
  const auto rows = TableCells();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[1], Expected(files_[2], "20"));
  EXPECT_EQ(EdfChart()->LegendNames(), (QStringList{"main.plt", "deep.plt"}));
}

TEST_F(Compare, ANewMainRecordKeepsTheComparison) {
  W().ReadFile(QString::fromStdString(files_[0]));
  CompareWith({files_[1], files_[2]});
  Type("txtPOE", "30");
  W().ReadFile(QString::fromStdString(files_[3]));
  Settle();
  const auto rows = TableCells();
  ASSERT_EQ(rows.size(), 3u);
  EXPECT_EQ(rows[0], Expected(files_[3], "30"));
  EXPECT_EQ(rows[1], Expected(files_[1], "30"));
  EXPECT_EQ(rows[2], Expected(files_[2], "30"));
  EXPECT_EQ(EdfChart()->LegendNames(), (QStringList{"other.plt", "wide.plt", "deep.plt"}));
}

TEST_F(Compare, RecordsTakeTheLookupOfTheMainRecord) {
  Find<QRadioButton>("optPOE")->click();
  Type("txtProb", "0.8");
  W().ReadFile(QString::fromStdString(files_[0]));
  CompareWith({files_[1]});
  Workbench alone;
  alone.Text().lookup = LookupMode::POEGivenValue;
  alone.Text().txtProb = "0.8";
  const CommandOutcome read = alone.Read(files_[1]);
  ASSERT_TRUE(read.Ran());
  QStringList expected;
  for (const std::string& c : ComparisonCells(read.result)) expected << QString::fromStdString(c);
  expected[0] = "wide.plt";
  EXPECT_EQ(TableCells()[1], expected);
  EXPECT_EQ(TableCells()[1][7], "0.8");  // the typed flow
}

TEST_F(Compare, TheTableAndTheCsvCarryTheNumbersUsed) {
  Type("txtPOE", "abc");  // read as 0
  W().ReadFile(QString::fromStdString(files_[0]));
  CompareWith({files_[1]});
  const int poe = static_cast<int>(ComparisonHeader({}).size()) - 15;  // "P.O.E. (%)"
  ASSERT_EQ(Table()->horizontalHeaderItem(poe)->text(), "P.O.E. (%)");
  for (const QStringList& row : TableCells()) EXPECT_EQ(row[poe], "0");
  const std::string saved = dir_.Path("typed.csv");
  FileDialogTestSeam::SetNextFileName(QString::fromStdString(saved));
  Action("actionSaveComparison")->trigger();
  std::ifstream in(saved, std::ios::binary);
  std::string header, line;
  std::getline(in, header);
  for (int r = 0; r < 2; ++r) {
    ASSERT_TRUE(std::getline(in, line));
    EXPECT_EQ(QString::fromStdString(line).split(',').value(poe), "0") << line;
  }
  EXPECT_EQ(TextOf("txtPOE"), "abc");
}

TEST_F(Compare, ClearComparisonGoesBackToTheMainRecordsCharts) {
  W().ReadFile(QString::fromStdString(files_[0]));
  const QSize window = W().size(), client = W().centralWidget()->size();
  CompareWith({files_[1], files_[2]});
  // The window grows by the table; the client area keeps its size.
  QApplication::processEvents();
  EXPECT_GT(W().height(), window.height());
  EXPECT_EQ(W().centralWidget()->size(), client);
  ASSERT_TRUE(Action("actionClearComparison")->isEnabled());
  Action("actionClearComparison")->trigger();
  Settle();
  EXPECT_FALSE(Find<QDockWidget>("comparisonDock")->isVisible());
  EXPECT_FALSE(C().Exists());
  // And gives the room back.
  QApplication::processEvents();
  EXPECT_EQ(W().size(), window);
  EXPECT_EQ(W().centralWidget()->size(), client);
  ASSERT_EQ(Curves().size(), 1u);
  EXPECT_EQ(Curves()[0]->pen().color(), QColor(0, 0, 202));
  EXPECT_FALSE(EdfChart()->chart()->legend()->isVisible());
  ASSERT_EQ(Bars()->count(), 1);
  EXPECT_EQ(Bars()->barSets()[0]->color(), QColor(255, 128, 128));
  EXPECT_FALSE(W().chtMonthlyFlow()->chart()->legend()->isVisible());
  EXPECT_EQ(EdfChart()->RecordDesignPointsShown(), 0);
  // Copy Results copies the main record's results again.
  W().CopyResults();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().startsWith(
      QString::fromStdString("File\t" + files_[0] + "\nNumber of Days\t")));
  // An update compares nothing.
  Recalculate("20");
  EXPECT_FALSE(C().Exists());
  EXPECT_EQ(Curves().size(), 1u);
}

// Comparing a record with itself, or with one compared already, adds
// nothing and says so; the records compared stay as they were.
struct DuplicateCase {
  const char* name;
  // The files asked for, by name in the test's folder ("main.plt" is the
  // main record, "wide.plt" is compared already); "link.plt" links to main.plt.
  std::vector<const char*> asked;
  const char* refused;  // the file named in the message
  bool itself;          // the main record (else one compared already)
  std::size_t rows;     // the table's rows afterwards
};

class CompareDuplicate : public Compare, public ::testing::WithParamInterface<DuplicateCase> {};

TEST_P(CompareDuplicate, SaysSoAndAddsNothing) {
  const DuplicateCase& c = GetParam();
  std::filesystem::create_symlink(files_[0], dir_.Path("link.plt"));
  W().ReadFile(QString::fromStdString(files_[0]));
  CompareWith({files_[1]});
  ASSERT_EQ(TableCells().size(), 2u);
  std::vector<std::string> asked;
  for (const char* name : c.asked) asked.push_back(dir_.Path(name));
  MsgBoxTestSeam::SetNextAnswer(1);
  CompareWith(asked);
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  const std::string path = dir_.Path(c.refused);
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt.toStdString(),
            c.itself ? ComparedWithItselfMessage(path) : ComparedAlreadyMessage(path));
  EXPECT_EQ(TableCells().size(), c.rows);
  EXPECT_EQ(Curves().size(), c.rows);
}

INSTANTIATE_TEST_SUITE_P(
    Files, CompareDuplicate,
    ::testing::Values(DuplicateCase{"TheMainRecord", {"main.plt"}, "main.plt", true, 2},
                      DuplicateCase{"TheMainRecordByALink", {"link.plt"}, "link.plt", true, 2},
                      DuplicateCase{"OneComparedAlready", {"wide.plt"}, "wide.plt", false, 2},
                      DuplicateCase{
                          "TwiceInOneRequest", {"deep.plt", "deep.plt"}, "deep.plt", false, 3}),
    [](const auto& param) { return std::string(param.param.name); });

// A period that leaves a compared record without records keeps it in the
// table, without figures and with why; the period that brings its records
// back brings its figures back.
TEST_F(Compare, APeriodLeavingARecordEmptyKeepsItInTheTable) {
  std::string later;
  for (int d = 0; d < 400; ++d)
    later += std::to_string(1995.0 + (d + 0.5) / 365.25) + " 0 0 0 " + std::to_string(d % 7 / 8.0)
             + " 0 0 0\r\n";
  const std::string laterPath = dir_.Write("later.plt", later);
  W().ReadFile(QString::fromStdString(files_[0]));
  CompareWith({laterPath, files_[1]});
  const std::vector<QStringList> whole = TableCells();
  ASSERT_EQ(whole.size(), 3u);
  ASSERT_EQ(Curves().size(), 3u);

  W().SetPeriod(Period{1990, 1991});
  Settle();
  const std::vector<QStringList> cut = TableCells();
  ASSERT_EQ(cut.size(), 3u);
  EXPECT_EQ(cut[1][0], "later.plt");
  EXPECT_EQ(cut[1].back(), "no records in the period");
  for (int col = 2; col + 1 < cut[1].size(); ++col) EXPECT_EQ(cut[1][col], "") << col;
  EXPECT_EQ(cut[2][0], "wide.plt");
  EXPECT_EQ(Curves().size(), 2u);  // nothing to draw for it
  // Saved and copied with it, and why, in the error column.
  W().CopyResults();
  const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
  EXPECT_TRUE(lines.size() > 2 && lines[2].startsWith(QString::fromStdString(laterPath)));
  EXPECT_TRUE(lines.size() > 2 && lines[2].endsWith("\tno records in the period"));

  W().SetPeriod(Period{});
  Settle();
  EXPECT_EQ(TableCells(), whole);
  EXPECT_EQ(Curves().size(), 3u);
}

TEST_F(Compare, AtMostEightComparedRecords) {
  W().ReadFile(QString::fromStdString(files_[0]));
  std::vector<std::string> nine;
  for (int i = 0; i < 9; ++i)
    nine.push_back(dir_.Write("n" + std::to_string(i) + ".plt", Record(i + 2, 60)));
  MsgBoxTestSeam::SetNextAnswer(1);
  CompareWith(nine);
  ASSERT_TRUE(MsgBoxTestSeam::LastRequest());
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt.toStdString(),
            "A comparison holds at most eight records besides the main record; " + nine[8]
                + " was not added.");
  EXPECT_EQ(TableCells().size(), 9u);
  // A hundred more: the first eight refusals, then how many more there are.
  std::vector<std::string> hundred;
  for (int i = 0; i < 100; ++i) hundred.push_back(dir_.Path("h" + std::to_string(i) + ".plt"));
  MsgBoxTestSeam::SetNextAnswer(1);
  CompareWith(hundred);
  std::string listed;
  for (int i = 0; i < 8; ++i)
    listed += (i ? "\n\n" : "") + ComparisonFullMessage(hundred[static_cast<std::size_t>(i)]);
  EXPECT_EQ(MsgBoxTestSeam::LastRequest()->Prompt.toStdString(), listed + "\n\n...and 92 more");
  EXPECT_EQ(TableCells().size(), 9u);
  ASSERT_EQ(Curves().size(), 9u);
  // Each compared record in a colour of its own.
  QSet<QRgb> colours;
  for (QLineSeries* c : Curves()) colours.insert(c->pen().color().rgb());
  EXPECT_EQ(colours.size(), 9);
}

TEST_F(Compare, TheStatusBarShowsProgressWhileRecordsAreRead) {
  W().ReadFile(QString::fromStdString(files_[0]));
  auto* progress = Find<QProgressBar>("comparisonProgress");
  EXPECT_FALSE(progress->isVisible());
  std::vector<std::string> big;
  for (int i = 0; i < 3; ++i)
    big.push_back(dir_.Write("big" + std::to_string(i) + ".plt", Record(i + 3, 20000)));
  C().CompareFiles(big);
  EXPECT_TRUE(C().Busy());
  EXPECT_TRUE(progress->isVisible());
  Settle();
  EXPECT_FALSE(progress->isVisible());
  EXPECT_EQ(TableCells().size(), 4u);
}

}  // namespace
}  // namespace drainedf
