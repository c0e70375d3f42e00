// A measured record in the window: as the main record it gives the report's
// figures through every choice of the analysis; compared with a simulated
// record, the comparison shows how well they agree, in the words and
// columns of the report.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QTableWidget>
#include <sstream>

#include "charts/chart_view.h"
#include "commands/agreement_lines.h"
#include "commands/comparison_table.h"
#include "commands/record_agreement.h"
#include "commands/result_table.h"
#include "report/command_line.h"
#include "report/report.h"
#include "test_files.h"
#include "window/record_comparison.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

const std::string kMeasuredExample =
    std::string(DRAINEDF_FIXTURES) + "/../../examples/measured.csv";

// The report's output for these arguments.
std::string Report(const std::vector<std::string>& args) {
  const CommandLine line = ParseCommandLine(args);
  EXPECT_EQ(line.mode, CommandLine::Mode::Report) << line.error;
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunReport(line.report, out, err), 0) << err.str();
  return out.str();
}

// The report's text lines as the window copies them: label, a tab, value.
QString AsCopied(const std::string& report) {
  QString copied;
  std::istringstream in(report);
  for (std::string line; std::getline(in, line);) {
    const auto colon = line.find(": ");
    copied += Q(line.substr(0, colon)) + '\t' + Q(line.substr(colon + 2)) + '\n';
  }
  return copied;
}

MeasuredFormat AtSixteenHectares() {
  MeasuredFormat f;
  f.area = DrainedArea{16.0, DrainedArea::Unit::Hectares};
  return f;
}

// A workbench that read the file as the window reads it.
Workbench ReadBy(const std::string& path, const RecordSource& source,
                 RecordResult* result = nullptr) {
  Workbench w;
  w.Source() = source;
  const CommandOutcome read = w.Read(path);
  EXPECT_TRUE(read.Ran()) << path;
  if (result) *result = read.result;
  return w;
}

class MeasuredInWindow : public WindowTest {
 protected:
  // The import dialog answered with an area of 16 ha.
  void ImportAtSixteenHectares() {
    MeasuredImportTestSeam::SetNextAction([](MeasuredImportDialog& d) {
      d.findChild<QLineEdit*>("areaValue")->setText("16");
      d.accept();
    });
  }
  QString Copied() {
    Action("actionCopyResults")->trigger();
    return QGuiApplication::clipboard()->text();
  }
  RecordComparison& C() { return *Find<RecordComparison>("recordComparison"); }
  void Settle() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !C().Busy(); }, 60000));
    QApplication::processEvents();
  }
  void CompareWith(const std::string& path) {
    FileDialogTestSeam::SetNextFileNames(QStringList{Q(path)});
    Action("actionCompareWith")->trigger();
    Settle();
  }
  QTableWidget* Table() { return Find<QTableWidget>("comparisonTable"); }
  int TableColumnsWithoutAgreement() {
    return static_cast<int>(ComparisonHeader(W().Bench().Options(), false).size());
  }
  // The table's header and a row's cells under it, by column name.
  QString Cell(int row, const QString& column) {
    for (int c = 0; c < Table()->columnCount(); ++c)
      if (Table()->horizontalHeaderItem(c)->text().replace('\n', ' ') == column)
        return Table()->item(row, c)->text();
    ADD_FAILURE() << "no column " << column.toStdString();
    return {};
  }
  std::vector<QLineSeries*> Curves() {
    W().optGraph_Click();
    QCoreApplication::processEvents();
    std::vector<QLineSeries*> lines;
    for (QAbstractSeries* s : W().chtPOE()->chart()->series())
      if (auto* line = qobject_cast<QLineSeries*>(s)) lines.push_back(line);
    return lines;
  }
};

TEST_F(MeasuredInWindow, TheMainRecordGivesTheReportsFiguresThroughEveryChoice) {
  ImportAtSixteenHectares();
  ReadWithDialog(kMeasuredExample);
  const std::vector<std::string> read = {"--report", kMeasuredExample, "--flow-unit",
                                         "L/s",      "--area",         "16ha"};
  EXPECT_EQ(Find<QLabel>("statusNotes")->text(), "Years below 90 % complete: 1989 (86.8 %).");
  EXPECT_EQ(Copied(), AsCopied(Report(read)));

  // A unit, a period and a probability: the file read again as it was
  // imported, without asking again.
  auto with = [&read](std::vector<std::string> more) {
    more.insert(more.begin(), read.begin(), read.end());
    return AsCopied(Report(more));
  };
  W().SetUnit(FlowUnit::Millimetres);
  EXPECT_EQ(Copied(), with({"--units", "mm"}));
  W().SetPeriod(Period{1989, 1990});
  EXPECT_EQ(Copied(), with({"--units", "mm", "--from", "1989", "--to", "1990"}));
  Type("txtPOE", "25");
  Click("cmdCalculate");
  EXPECT_EQ(Copied(), with({"--units", "mm", "--from", "1989", "--to", "1990", "--poe", "25"}));
  EXPECT_EQ(MeasuredImportTestSeam::CallCount(), 1);

  // Its exceedance curve: the command's table, as for a plot file.
  Workbench alone;
  alone.Source() = {RecordSource::Reader::Measured, AtSixteenHectares()};
  alone.Options() = W().Bench().Options();
  alone.Text().txtPOE = "25";
  const CommandOutcome curve = alone.Read(kMeasuredExample);
  ASSERT_TRUE(curve.exceedance);
  const std::vector<QLineSeries*> curves = Curves();
  ASSERT_EQ(curves.size(), 1u);
  ASSERT_EQ(curves[0]->count(), static_cast<int>(curve.exceedance->rows.size()));
  EXPECT_EQ(curves[0]->at(0).y(), curve.exceedance->rows[0].poe);
}

// The agreement of the simulated record with the measured one, as the
// report gives it and the table shows it.
struct Agreed {
  QString pairedDays, nse, kge, pbias, difference;
};
Agreed Expected(const Workbench& simulated, const Workbench& measured) {
  const AgreementResult a{kMeasuredExample, AgreementOfRecords(simulated, measured), {}};
  const AgreementFigures f = FiguresOf(a, LookupMode::ValueGivenPOE);
  return {Q(f.pairedDays), Q(f.nse), Q(f.kge), Q(f.pbiasPercent), Q(f.designFlowDifference)};
}

TEST_F(MeasuredInWindow, AComparisonWithAMeasuredRecordShowsHowWellTheyAgree) {
  ReadWithDialog(kSample);
  ImportAtSixteenHectares();
  CompareWith(kMeasuredExample);
  ASSERT_EQ(Table()->rowCount(), 2);
  RecordResult simulatedRow;
  RecordResult measuredRow;
  const Workbench simulated = ReadBy(kSample, {RecordSource::Reader::PlotFile, {}}, &simulatedRow);
  const Workbench measured =
      ReadBy(kMeasuredExample, {RecordSource::Reader::Measured, AtSixteenHectares()}, &measuredRow);
  const Agreed expected = Expected(simulated, measured);
  EXPECT_EQ(expected.pairedDays, "1011");
  EXPECT_EQ(Cell(0, "Observed File"), "measured.csv");
  EXPECT_EQ(Cell(0, "Paired Days"), expected.pairedDays);
  EXPECT_EQ(Cell(0, "NSE"), expected.nse);
  EXPECT_EQ(Cell(0, "KGE"), expected.kge);
  EXPECT_EQ(Cell(0, "PBIAS (%)"), expected.pbias);
  EXPECT_EQ(Cell(0, "Annual Design Flow Difference (in/day)"), expected.difference);
  // The measured record agrees with nothing.
  EXPECT_EQ(Cell(1, "Paired Days"), "");
  EXPECT_EQ(Cell(1, "NSE"), "");

  // The copy and the saved CSV carry it in the report's columns: the
  // simulated record's cells are those of the report with --observed.
  const std::string report =
      Report({"--report", kSample, "--observed", kMeasuredExample, "--area", "16ha", "--csv"});
  const QString copied = Copied();
  const QStringList lines = copied.split('\n');
  ASSERT_GE(lines.size(), 3);
  const QStringList header = lines[0].split('\t');
  const QStringList row = lines[1].split('\t');
  simulatedRow.agreement =
      AgreementResult{kMeasuredExample, AgreementOfRecords(simulated, measured), {}};
  for (const std::string& note : simulatedRow.agreement->figures->notes)
    simulatedRow.notes.push_back(note);
  EXPECT_EQ(copied.toStdString(), ResultsTabSeparated({simulatedRow, measuredRow}));
  std::istringstream csv(report);
  std::string reportHeader, reportRow;
  std::getline(csv, reportHeader);
  std::getline(csv, reportRow);
  const QStringList reportColumns = Q(reportHeader).trimmed().split(',');
  const QStringList reportCells = Q(reportRow).trimmed().split(',');
  // Every figure of the row, the agreement's included, to the digit.
  ASSERT_EQ(reportColumns.size(), reportCells.size());
  for (qsizetype c = 0; c < reportColumns.size(); ++c) {
    const QString& column = reportColumns[c];
    if (column == "File" || column == "Observed File" || column == "Error") continue;
    const auto at = header.indexOf(column);
    ASSERT_GE(at, 0) << column.toStdString();
    EXPECT_EQ(row[at], reportCells[c]) << column.toStdString();
  }
  EXPECT_GE(reportColumns.indexOf("Annual Design Flow Difference (in/day)"), 0);

  // Both curves on the exceedance chart; the status bar's readout names the
  // record nearest to the pointer, by its name.
  ASSERT_EQ(Curves().size(), 2u);
  ChartView* chart = W().chtPOE();
  chart->ShowReadoutAt(chart->PositionOf(0.05, 20.0).toPoint());
  EXPECT_TRUE(chart->Readout().startsWith("sample.plt: Flow")
              || chart->Readout().startsWith("measured.csv: Flow"))
      << chart->Readout().toStdString();
  EXPECT_FALSE(chart->Readout().contains("; ")) << chart->Readout().toStdString();
}

TEST_F(MeasuredInWindow, AMeasuredMainRecordAgreesWithEachSimulatedOneCompared) {
  ImportAtSixteenHectares();
  ReadWithDialog(kMeasuredExample);
  CompareWith(kSample);
  ASSERT_EQ(Table()->rowCount(), 2);
  const Agreed expected =
      Expected(ReadBy(kSample, {RecordSource::Reader::PlotFile, {}}),
               ReadBy(kMeasuredExample, {RecordSource::Reader::Measured, AtSixteenHectares()}));
  EXPECT_EQ(Cell(0, "Paired Days"), "");
  EXPECT_EQ(Cell(1, "Observed File"), "measured.csv");
  EXPECT_EQ(Cell(1, "Paired Days"), expected.pairedDays);
  EXPECT_EQ(Cell(1, "NSE"), expected.nse);
  EXPECT_EQ(Cell(1, "KGE"), expected.kge);
  EXPECT_EQ(Cell(1, "PBIAS (%)"), expected.pbias);
  // A period for both: the agreement on the period's days.
  W().SetPeriod(Period{1989, 1989});
  Settle();
  Workbench simulated;
  simulated.Options().period = Period{1989, 1989};
  ASSERT_TRUE(simulated.Read(kSample).Ran());
  Workbench measured;
  measured.Options().period = Period{1989, 1989};
  measured.Source() = {RecordSource::Reader::Measured, AtSixteenHectares()};
  ASSERT_TRUE(measured.Read(kMeasuredExample).Ran());
  EXPECT_EQ(Cell(1, "Paired Days"), Expected(simulated, measured).pairedDays);
  EXPECT_EQ(Cell(1, "Paired Days"), "317");
}

TEST_F(MeasuredInWindow, AMeasuredRecordOpenedAsTheMainRecordPairsTheRecordsComparedBefore) {
  // Plot files alone: the comparison keeps their results only.
  ReadWithDialog(kSixDays);
  CompareWith(kSample);
  ASSERT_EQ(Table()->rowCount(), 2);
  EXPECT_EQ(Table()->columnCount(), TableColumnsWithoutAgreement());
  // The measured record read as the main record: the compared sample is
  // read again and paired with it.
  ImportAtSixteenHectares();
  ReadWithDialog(kMeasuredExample);
  Settle();
  const Agreed expected =
      Expected(ReadBy(kSample, {RecordSource::Reader::PlotFile, {}}),
               ReadBy(kMeasuredExample, {RecordSource::Reader::Measured, AtSixteenHectares()}));
  EXPECT_EQ(Cell(1, "Observed File"), "measured.csv");
  EXPECT_EQ(Cell(1, "Paired Days"), expected.pairedDays);
  EXPECT_EQ(Cell(1, "NSE"), expected.nse);
  EXPECT_EQ(Cell(1, "KGE"), expected.kge);
  EXPECT_EQ(Cell(1, "PBIAS (%)"), expected.pbias);
  EXPECT_EQ(Cell(1, "Annual Design Flow Difference (in/day)"), expected.difference);
}

}  // namespace
}  // namespace drainedf
