// The intervals in the window: "Confidence Interval..." and its refusals,
// the choice kept across a restart, the band and whiskers drawn from what
// ComputeIntervals gives for the command shown, intervals that follow the
// commands, a cancelled run that changes nothing, and the notes.
#include <gtest/gtest.h>

#include <QAreaSeries>
#include <QCheckBox>
#include <QClipboard>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <fstream>
#include <sstream>

#include "case_table.h"
#include "charts/chart_intervals.h"
#include "charts/chart_view.h"
#include "commands/comparison_table.h"
#include "commands/interval_lines.h"
#include "commands/result_table.h"
#include "report/report_run.h"
#include "window/interval_marks_of.h"
#include "window/interval_runs.h"
#include "window/record_comparison.h"
#include "window/settings.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

IntervalOptions Options(double confidence, std::int64_t replicates, std::int64_t seed) {
  IntervalOptions o;
  o.confidence = confidence;
  o.replicates = replicates;
  o.seed = seed;
  return o;
}

// A few years of days, each with the flow of its year: the intervals rest
// on the years there are.
std::string Years(int years) {
  std::string text;
  for (int y = 0; y < years; ++y)
    for (int d = 0; d < 365; ++d) {
      const std::string date = std::to_string(1990 + y + (d + 0.5) / 365.25);
      text += Line(date.c_str(), d % 4 == 0 ? "0" : std::to_string(0.1 * (y + 1)).c_str());
    }
  return text;
}

class IntervalsInTheWindow : public WindowTest {
 protected:
  IntervalRuns& Runs() { return W().Intervals(); }
  // "Confidence Interval..." as the user fills it in and presses OK.
  void Choose(bool on, const QString& confidence, const QString& replicates, const QString& seed) {
    IntervalDialogTestSeam::SetNextAction([=](IntervalDialog& d) {
      d.findChild<QCheckBox*>("intervalsOn")->setChecked(on);
      d.findChild<QLineEdit*>("confidence")->setText(confidence);
      d.findChild<QLineEdit*>("replicates")->setText(replicates);
      d.findChild<QLineEdit*>("seed")->setText(seed);
      d.accept();
    });
    Action("intervalsAction")->trigger();
  }
  void TurnOn(const QString& replicates = "200") { Choose(true, "90", replicates, "1"); }
  // Until every interval asked for has come and been shown.
  void Settle() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !Runs().Busy(); }, 120000));
    QApplication::processEvents();
  }
  // The intervals that the report's commands give for the file alone, with
  // the typed POE, the options and the choice of intervals.
  static IntervalResult Direct(const std::string& path, const char* poe,
                               const AnalysisOptions& options = {},
                               const IntervalOptions& intervals = Options(90, 200, 1)) {
    Workbench w;
    w.Text().txtPOE = poe;
    w.Options() = options;
    EXPECT_TRUE(w.Read(path).Ran()) << path;
    return *ComputeIntervals(w, intervals);
  }
  // What the charts draw of the main record: its band (the exceedance
  // chart in front, where its series are built) and its whiskers.
  std::optional<CurveBand> Band() {
    W().optGraph_Click();
    return W().chtPOE()->Curves().front().band;
  }
  std::optional<BarWhiskers> Whiskers() {
    W().optMonthlyPlot_Click();
    return W().chtMonthlyFlow()->Bars().front().whiskers;
  }
  void ExpectDrawn(const IntervalResult& expected) {
    const std::optional<CurveBand> band = Band();
    ASSERT_TRUE(band);
    const std::optional<CurveBand> expectedBand = BandOf(expected);
    EXPECT_EQ(band->confidence, expectedBand->confidence);
    EXPECT_EQ(band->points, expectedBand->points);
    const std::optional<BarWhiskers> whiskers = Whiskers();
    ASSERT_TRUE(whiskers);
    const MonthlyTable& shown = W().chtMonthlyFlow()->Bars().front().table;
    EXPECT_EQ(whiskers->whiskers, WhiskersOf(expected, shown, shown)->whiskers);
  }
  QString StatusNotes() { return Find<QLabel>("statusNotes")->text(); }

  TempDir dir_;
};

TEST_F(IntervalsInTheWindow, BandAndWhiskersAreDrawnFromTheIntervalsOfTheCommand) {
  TurnOn();
  ReadWithDialog(kSample);
  // Until the intervals come, none are drawn.
  EXPECT_FALSE(W().chtMonthlyFlow()->Bars().front().whiskers);
  Settle();
  const IntervalResult expected = Direct(kSample, "10");
  ASSERT_TRUE(expected.HasIntervals());
  ExpectDrawn(expected);

  // The band is an area series on the chart's axes: at each POE of the
  // band, from the lower to the upper design flow.
  const auto& bands = W().chtPOE()->Intervals().Bands();
  ASSERT_EQ(bands.size(), 1u);
  const QList<QPointF> upper = bands[0]->upperSeries()->points();
  const QList<QPointF> lower = bands[0]->lowerSeries()->points();
  ASSERT_EQ(upper.size(), static_cast<qsizetype>(kBandPoints));
  ASSERT_EQ(lower.size(), upper.size());
  for (std::size_t j = 0; j < kBandPoints; ++j) {
    const auto i = static_cast<qsizetype>(j);
    EXPECT_EQ(upper[i], QPointF(expected.band[j].flow.upper, expected.band[j].poe));
    EXPECT_EQ(lower[i], QPointF(expected.band[j].flow.lower, expected.band[j].poe));
  }

  // A whisker on every month with a design flow and two at the ends of the
  // annual line, each standing from its lower to its upper bound.
  W().optMonthlyPlot_Click();
  const ChartView& monthly = *W().chtMonthlyFlow();
  const std::vector<ChartIntervals::Whisker> whiskers = monthly.Intervals().Whiskers();
  ASSERT_EQ(whiskers.size(), 12u + 2u);
  const QTransform toViewport = monthly.viewportTransform();
  for (const ChartIntervals::Whisker& w : whiskers) {
    SCOPED_TRACE(w.month);
    const Interval& i =
        w.month < 0 ? *expected.annual : *expected.monthly[static_cast<std::size_t>(w.month)];
    EXPECT_EQ(w.interval, (FlowInterval{i.lower, i.upper}));
    // Its ends where the value axis shows its bounds, to half a pixel.
    const QPointF low = monthly.ValueAt(toViewport.map(w.line.p1()));
    const QPointF high = monthly.ValueAt(toViewport.map(w.line.p2()));
    const double pixel =
        (monthly.ShownView().y.max - monthly.ShownView().y.min) / monthly.PlotArea().height();
    EXPECT_NEAR(low.y(), i.lower, pixel / 2);
    EXPECT_NEAR(high.y(), i.upper, pixel / 2);
    // On its month's bar, which takes the middle half of the month's width.
    if (w.month >= 0) {
      EXPECT_NEAR(toViewport.map(w.line.p1()).x(), monthly.PositionOf(w.month, 0.0).x(),
                  monthly.PlotArea().width() / 12 / 4);
    }
  }
  EXPECT_EQ(monthly.Intervals().AnnualBands().size(), 1u);
}

TEST_F(IntervalsInTheWindow, IntervalsFollowTheCommandShown) {
  TurnOn();
  ReadWithDialog(kSample);
  Settle();
  ExpectDrawn(Direct(kSample, "10"));

  // "Update" at another POE: the intervals of the read go at once, those of
  // the update come.
  Type("txtPOE", "25");
  Click("cmdCalculate");
  EXPECT_FALSE(W().chtMonthlyFlow()->Bars().front().whiskers);
  Settle();
  ExpectDrawn(Direct(kSample, "25"));

  // A period and a unit: the command runs again, and so do the intervals.
  W().SetPeriod(Period{1965, 1980});
  Settle();
  AnalysisOptions options;
  options.period = Period{1965, 1980};
  ExpectDrawn(Direct(kSample, "25", options));
  W().SetUnit(FlowUnit::Millimetres);
  Settle();
  options.unit = FlowUnit::Millimetres;
  ExpectDrawn(Direct(kSample, "25", options));

  // Looking up a flow: the annual interval is of its P.O.E., and the
  // annual line, at the flow typed, has no whisker.
  Find<QRadioButton>("optPOE")->click();
  Type("txtProb", "2");
  Click("cmdCalculate");
  Settle();
  const std::optional<BarWhiskers> whiskers = Whiskers();
  ASSERT_TRUE(whiskers);
  EXPECT_FALSE(whiskers->whiskers.annual);

  // A box typed over shows its value without a whisker; the others keep
  // theirs.
  W().SetUnit(FlowUnit::Inches);
  W().SetPeriod(Period{});
  Find<QRadioButton>("OptValue")->click();
  Click("cmdCalculate");
  Settle();
  Type("txtMonthlyDesignFlow(0)", "0.5");
  const std::optional<BarWhiskers> typedOver = Whiskers();
  ASSERT_TRUE(typedOver);
  EXPECT_FALSE(typedOver->whiskers.months[0]);
  EXPECT_TRUE(typedOver->whiskers.months[1]);
}

TEST_F(IntervalsInTheWindow, ACancelledRunChangesNothing) {
  TurnOn();
  ReadWithDialog(kSample);
  Settle();
  const std::optional<CurveBand> before = Band();
  ASSERT_TRUE(before);
  const std::vector<QString> boxes = {TextOf("txtProb"), TextOf("txtMonthlyDesignFlow(0)")};

  // Many replicates: the progress shows once the run takes longer than a
  // moment, and its button cancels it.
  Choose(true, "95", "100000", "3");
  ASSERT_TRUE(Runs().Busy());
  EXPECT_FALSE(Runs().ProgressShown());
  ASSERT_TRUE(QTest::qWaitFor([this] { return Runs().ProgressShown(); }, 5000));
  EXPECT_GT(Find<QProgressBar>("intervalProgressBar")->maximum(), 0);
  QTest::mouseClick(Find<QToolButton>("cancelIntervals"), Qt::LeftButton);
  EXPECT_FALSE(Runs().Busy());
  EXPECT_FALSE(Runs().ProgressShown());
  QTest::qWait(100);  // what the worker may still send
  QApplication::processEvents();
  EXPECT_EQ(StatusNotes(), "The intervals were cancelled.");
  const std::optional<CurveBand> after = Band();
  ASSERT_TRUE(after);
  EXPECT_EQ(after->confidence, 90.0);
  EXPECT_EQ(after->points, before->points);
  EXPECT_EQ(boxes, (std::vector<QString>{TextOf("txtProb"), TextOf("txtMonthlyDesignFlow(0)")}));

  // Esc cancels too; a read cancelled shows its figures without intervals.
  Activate();
  Type("txtPOE", "20");
  Click("cmdCalculate");
  ASSERT_TRUE(Runs().Busy());
  QTest::keyClick(&W(), Qt::Key_Escape);
  EXPECT_FALSE(Runs().Busy());
  QTest::qWait(100);
  QApplication::processEvents();
  EXPECT_FALSE(Band());
  EXPECT_FALSE(Whiskers());
  Workbench direct;
  direct.Text().txtPOE = "20";
  ASSERT_TRUE(direct.Read(kSample).Ran());
  EXPECT_EQ(TextOf("txtProb"), Q(direct.Text().txtProb));
}

TEST_F(IntervalsInTheWindow, TurnedOffTheIntervalsGo) {
  TurnOn();
  ReadWithDialog(kSample);
  Settle();
  ASSERT_TRUE(Band());
  Choose(false, "90", "200", "1");
  EXPECT_FALSE(Runs().Busy());
  EXPECT_FALSE(Band());
  EXPECT_FALSE(Whiskers());
  Click("cmdCalculate");
  EXPECT_FALSE(Runs().Busy());
  EXPECT_FALSE(Band());
}

TEST_F(IntervalsInTheWindow, TheNotesOfFewYearsShowInTheStatusBar) {
  TurnOn();
  ReadWithDialog(dir_.Write("five.plt", Years(5)));
  Settle();
  EXPECT_EQ(StatusNotes(), "The intervals rest on only 5 years: they are rough.");
  ASSERT_TRUE(Band());
  // A new command, whose intervals have not come yet, has its own notes.
  ReadWithDialog(dir_.Write("one.plt", Years(1)));
  EXPECT_EQ(StatusNotes(), "");
  Settle();
  EXPECT_EQ(StatusNotes(),
            "No interval: the records hold a single year, and the bootstrap draws whole years "
            "from at least two.");
  EXPECT_FALSE(Band());
  // The copied results carry the note.
  W().CopyResults();
  EXPECT_TRUE(QGuiApplication::clipboard()->text().contains(
      "Note\tNo interval: the records hold a single year"));
}

TEST_F(IntervalsInTheWindow, TheChoiceIsKeptAcrossARestart) {
  Choose(true, "95.5", "500", "4294967295");
  const IntervalChoice chosen{true, Options(95.5, 500, 4294967295)};
  EXPECT_EQ(Runs().Choice(), chosen);
  Restart();
  EXPECT_EQ(Runs().Choice(), chosen);
  // The dialog shows it as it was chosen.
  IntervalDialogTestSeam::SetNextAction([](IntervalDialog& d) {
    EXPECT_TRUE(d.findChild<QCheckBox*>("intervalsOn")->isChecked());
    EXPECT_EQ(d.findChild<QLineEdit*>("confidence")->text(), "95.5");
    EXPECT_EQ(d.findChild<QLineEdit*>("replicates")->text(), "500");
    EXPECT_EQ(d.findChild<QLineEdit*>("seed")->text(), "4294967295");
    d.reject();
  });
  Action("intervalsAction")->trigger();
  // A read after the restart has its intervals.
  ReadWithDialog(kSample);
  Settle();
  const std::optional<CurveBand> band = Band();
  ASSERT_TRUE(band);
  EXPECT_EQ(band->confidence, 95.5);

  // Stored options out of range give the defaults; on stays on.
  {
    Settings stored(SettingsFile());
    stored.Set(kIntervalReplicatesSetting, std::int64_t{5});
  }
  Restart();
  EXPECT_EQ(Runs().Choice(), (IntervalChoice{true, IntervalOptions{}}));
}

// The window's intervals against the report's on the same 30-year record:
// a lookup, a unit and a period as the window is given them and as the
// report's command line gives them.
struct ReportCase {
  const char* name;
  bool flowLookedUp;
  FlowUnit unit;
  Period period;
};
DRAINEDF_PRINTS_CASE_NAME(ReportCase)

class IntervalsAsTheReport : public IntervalsInTheWindow,
                             public ::testing::WithParamInterface<ReportCase> {};

TEST_P(IntervalsAsTheReport, ToTheDigitInTheResultsTheCopyAndTheCsv) {
  const ReportCase& c = GetParam();
  Choose(true, "95", "200", "7");
  ReadWithDialog(kSample);
  W().SetUnit(c.unit);
  W().SetPeriod(c.period);
  std::vector<std::string> args = {kSample,        "--csv", "--confidence", "95",
                                   "--replicates", "200",   "--seed",       "7"};
  if (c.flowLookedUp) {
    Find<QRadioButton>("optPOE")->click();
    Type("txtProb", c.unit == FlowUnit::Inches ? "0.05" : "1.2");
    args.insert(args.end(), {"--flow", c.unit == FlowUnit::Inches ? "0.05" : "1.2"});
  } else {
    Find<QRadioButton>("OptValue")->click();
    Type("txtPOE", "5");
    args.insert(args.end(), {"--poe", "5"});
  }
  if (c.unit == FlowUnit::Millimetres) args.insert(args.end(), {"--units", "mm"});
  if (c.period.first) args.insert(args.end(), {"--from", std::to_string(*c.period.first)});
  if (c.period.last) args.insert(args.end(), {"--to", std::to_string(*c.period.last)});
  Click("cmdCalculate");
  Settle();

  // The main record's result is the report's row, intervals and notes
  // included, byte for byte.
  ASSERT_TRUE(W().LastResult());
  const RecordResult& result = *W().LastResult();
  ASSERT_TRUE(result.intervals);
  ASSERT_TRUE(result.intervals->HasIntervals());
  const ReportRun report = Report(args);
  ASSERT_EQ(report.status, 0) << report.err;
  EXPECT_EQ(ResultsCsv({result}), report.out);

  // "Copy Results" carries the interval lines after the figures.
  W().CopyResults();
  const QString copied = QGuiApplication::clipboard()->text();
  const std::vector<ResultLine> lines = IntervalLines(*result.intervals, c.unit);
  ASSERT_FALSE(lines.empty());
  for (const ResultLine& line : lines)
    EXPECT_TRUE(copied.contains('\n' + Q(line.label + '\t' + line.value) + '\n')) << line.label;

  // What the charts draw is what the result holds.
  ExpectDrawn(*result.intervals);
}

INSTANTIATE_TEST_SUITE_P(
    Report, IntervalsAsTheReport,
    ::testing::Values(ReportCase{"poe inches", false, FlowUnit::Inches, {}},
                      ReportCase{"poe inches period", false, FlowUnit::Inches, {1965, 1984}},
                      ReportCase{"poe millimetres", false, FlowUnit::Millimetres, {}},
                      ReportCase{"poe millimetres from", false, FlowUnit::Millimetres, {1970, {}}},
                      ReportCase{"flow inches", true, FlowUnit::Inches, {}},
                      ReportCase{"flow inches to", true, FlowUnit::Inches, {{}, 1980}},
                      ReportCase{"flow millimetres", true, FlowUnit::Millimetres, {}},
                      ReportCase{
                          "flow millimetres period", true, FlowUnit::Millimetres, {1962, 1989}}),
    CaseName());

// With a comparison every record has its intervals: its band in its colour,
// its columns in the table, and the saved file is the report's of the same
// files byte for byte.
TEST_F(IntervalsInTheWindow, ComparedRecordsHaveTheirsAsInTheReport) {
  TurnOn();
  ReadWithDialog(kSample);
  Settle();
  const std::string five = dir_.Write("five.plt", Years(5));
  RecordComparison& comparison = *Find<RecordComparison>("recordComparison");
  FileDialogTestSeam::SetNextFileNames(QStringList{Q(five)});
  Action("actionCompareWith")->trigger();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !comparison.Busy(); }, 60000));
  Settle();
  const std::vector<RecordResult> rows = comparison.Rows();
  ASSERT_EQ(rows.size(), 2u);
  ASSERT_TRUE(rows[0].intervals);
  ASSERT_TRUE(rows[1].intervals);
  EXPECT_EQ(*rows[1].intervals, Direct(five, "10"));

  // Both bands, each in its record's colour.
  W().optGraph_Click();
  const ChartView& chart = *W().chtPOE();
  ASSERT_EQ(chart.Curves().size(), 2u);
  EXPECT_EQ(chart.Curves()[1].band->points, BandOf(rows[1].intervals)->points);
  const auto& bands = chart.Intervals().Bands();
  ASSERT_EQ(bands.size(), 2u);
  for (std::size_t r = 0; r < 2; ++r)
    EXPECT_EQ(bands[r]->brush().color().rgb(), chart.LineColour(r).rgb());

  // The table's interval columns hold each record's cells.
  const auto* table = Find<QTableWidget>("comparisonTable");
  const std::vector<std::string> header =
      ComparisonHeader(rows[0].options, false, LookupMode::ValueGivenPOE);
  ASSERT_EQ(table->columnCount(), static_cast<int>(header.size()));
  const std::vector<std::string> columns = IntervalColumns(LookupMode::ValueGivenPOE, {});
  const int first = table->columnCount() - 1 - static_cast<int>(columns.size());
  for (int r = 0; r < 2; ++r) {
    const std::vector<std::string> cells =
        IntervalCells(&*rows[static_cast<std::size_t>(r)].intervals);
    for (std::size_t i = 0; i < columns.size(); ++i) {
      const int column = first + static_cast<int>(i);
      EXPECT_EQ(table->horizontalHeaderItem(column)->text().simplified(),
                Q(columns[i]).simplified());
      EXPECT_EQ(table->item(r, column)->text(), Q(cells[i]));
    }
  }

  const std::string saved = dir_.Path("comparison.csv");
  FileDialogTestSeam::SetNextFileName(QString::fromStdString(saved));
  Action("actionSaveComparison")->trigger();
  std::ifstream in(saved, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  EXPECT_EQ(bytes.str(), Report({kSample, five, "--csv", "--interval", "--replicates", "200"}).out);

  // Turned off, the compared record's intervals go too.
  Choose(false, "90", "200", "1");
  EXPECT_FALSE(comparison.Rows()[1].intervals);
  W().optGraph_Click();
  EXPECT_FALSE(W().chtPOE()->Curves()[1].band);
  // Turned on again, the compared record is read again for its records (a
  // comparison without intervals keeps its results alone) and has them.
  TurnOn();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !comparison.Busy(); }, 60000));
  Settle();
  ASSERT_TRUE(comparison.Rows()[1].intervals);
  EXPECT_EQ(*comparison.Rows()[1].intervals, Direct(five, "10"));
}

// A value typed into the dialog that the intervals cannot take.
struct RefusedValue {
  const char* name;
  const char* box;
  const char* text;
  const char* message;
};
DRAINEDF_PRINTS_CASE_NAME(RefusedValue)

constexpr const char* kConfidenceMessage = "The confidence must be from 50 to 99.9 percent.";
constexpr const char* kReplicatesMessage = "The number of replicates must be from 100 to 100000.";
constexpr const char* kSeedMessage = "The seed must be a whole number from 0 to 4294967295.";

class DialogRefuses : public IntervalsInTheWindow,
                      public ::testing::WithParamInterface<RefusedValue> {};

TEST_P(DialogRefuses, TheValueWithItsMessageAndKeepsTheChoice) {
  const RefusedValue& c = GetParam();
  const IntervalChoice before = Runs().Choice();
  bool stayedOpen = false;
  IntervalDialogTestSeam::SetNextAction([&](IntervalDialog& d) {
    d.findChild<QCheckBox*>("intervalsOn")->setChecked(true);
    d.findChild<QLineEdit*>(c.box)->setText(c.text);
    MsgBoxTestSeam::SetNextAnswer(1);
    d.accept();
    stayedOpen = d.result() != QDialog::Accepted;
  });
  Action("intervalsAction")->trigger();
  EXPECT_TRUE(stayedOpen);
  const auto shown = MsgBoxTestSeam::LastRequest();
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->Prompt, c.message);
  EXPECT_EQ(shown->Buttons, msgbox::kExclamationOk);
  EXPECT_EQ(Runs().Choice(), before);
}

INSTANTIATE_TEST_SUITE_P(
    IntervalDialog, DialogRefuses,
    ::testing::Values(
        RefusedValue{"a confidence that is no number", "confidence", "ninety", kConfidenceMessage},
        RefusedValue{"a confidence below 50", "confidence", "49.99", kConfidenceMessage},
        RefusedValue{"a confidence above 99.9", "confidence", "99.91", kConfidenceMessage},
        RefusedValue{"a confidence of 100", "confidence", "100", kConfidenceMessage},
        RefusedValue{"a confidence with a comma", "confidence", "95,5", kConfidenceMessage},
        RefusedValue{"an empty confidence", "confidence", "", kConfidenceMessage},
        RefusedValue{"99 replicates", "replicates", "99", kReplicatesMessage},
        RefusedValue{"100001 replicates", "replicates", "100001", kReplicatesMessage},
        RefusedValue{"replicates not whole", "replicates", "150.5", kReplicatesMessage},
        RefusedValue{"replicates that are no number", "replicates", "1e", kReplicatesMessage},
        RefusedValue{"a negative seed", "seed", "-1", kSeedMessage},
        RefusedValue{"a seed beyond 32 bits", "seed", "4294967296", kSeedMessage},
        RefusedValue{"a seed not whole", "seed", "1.5", kSeedMessage}),
    CaseName());

TEST_F(IntervalsInTheWindow, DialogTakesTheValuesAtTheEdges) {
  Choose(true, " 99.9 ", "100000", "0");
  EXPECT_EQ(Runs().Choice(), (IntervalChoice{true, Options(99.9, 100000, 0)}));
  Choose(true, "50", "100", "4.294967295e9");
  EXPECT_EQ(Runs().Choice(), (IntervalChoice{true, Options(50, 100, 4294967295)}));
  // "Defaults" fills in the defaults.
  IntervalDialogTestSeam::SetNextAction([](IntervalDialog& d) {
    d.ShowDefaults();
    d.accept();
  });
  Action("intervalsAction")->trigger();
  EXPECT_EQ(Runs().Choice(), (IntervalChoice{true, IntervalOptions{}}));
}

}  // namespace
}  // namespace drainedf
