// Analysis > "Return Periods": the dock's chart and table of return levels
// for each duration, against the report's JSON of the same record.
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QHeaderView>
#include <QImage>
#include <QLineEdit>
#include <QLineSeries>
#include <QStatusBar>
#include <QTableWidget>
#include <algorithm>
#include <nlohmann/json.hpp>

#include "charts/chart_view.h"
#include "commands/interval_lines.h"
#include "commands/result_lines.h"
#include "report/report_run.h"
#include "synthetic_record.h"
#include "window/interval_dialog.h"
#include "window/interval_runs.h"
#include "window/look.h"
#include "window/record_comparison.h"
#include "window/return_period_dock.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

using nlohmann::json;

struct DockCase {
  const char* name;
  std::optional<Season> season;
  FlowUnit unit;
};

void PrintTo(const DockCase& c, std::ostream* os) { *os << c.name; }

class ReturnPeriodsFixture : public WindowTest {
 protected:
  ReturnPeriodDock& Dock() { return *W().ReturnPeriods(); }

  // Another record of 12 synthetic years, written as "other.plt" in dir
  // and compared; its path.
  std::string CompareWithOther(const TempDir& dir) {
    synthetic::RecordOptions other;
    other.seed = 7;
    other.years = 12;
    const std::string path = dir.WriteSettled("other.plt", synthetic::RecordText(other));
    auto* comparison = W().findChild<RecordComparison*>();
    EXPECT_TRUE(comparison);
    if (!comparison) return path;
    comparison->CompareFiles({path});
    EXPECT_TRUE(QTest::qWaitFor([&] { return !comparison->Busy(); }, 60000));
    return path;
  }

  // The window's analysis of path with the case's season and unit, the dock
  // shown by its menu command.
  void ShowFor(const std::string& path, const DockCase& c) {
    if (c.season) W().SetSeason({*c.season, 1});
    W().SetUnit(c.unit);
    W().ReadFile(Q(path));
    Action("returnPeriodsAction")->trigger();
    ASSERT_TRUE(Dock().isVisible());
  }

  // The report's events of path with the case's season and unit.
  static json ReportEvents(const std::string& path, const DockCase& c,
                           const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {path, "--events", "--json", "--units",
                                     c.unit == FlowUnit::Inches ? "in" : "mm"};
    args.insert(args.end(), more.begin(), more.end());
    if (c.season) {
      args.push_back("--season");
      args.push_back(std::to_string(c.season->first) + "-" + std::to_string(c.season->last));
    }
    const ReportRun run = Report(args);
    EXPECT_EQ(run.status, 0) << run.err;
    return json::parse(run.out)["events"];
  }

  // Column `column` of the level table down its rows.
  std::vector<std::string> Column(int column) {
    std::vector<std::string> cells;
    QTableWidget* t = Dock().LevelTable();
    for (int r = 0; r < t->rowCount(); ++r)
      cells.push_back(t->item(r, column)->text().toStdString());
    return cells;
  }
};

class ReturnPeriodsView : public ReturnPeriodsFixture,
                          public testing::WithParamInterface<DockCase> {};

// A figure as the JSON gives it and as a cell shows it: the same number, or
// null and "-".
std::vector<std::string> Figures(const json& values) {
  std::vector<std::string> figures;
  for (const json& v : values)
    figures.push_back(v.is_null() ? kNoFigure : FlowFigureText(v.get<double>()));
  return figures;
}

TEST_P(ReturnPeriodsView, EachDurationsChartAndLevelsAreTheReports) {
  const DockCase& c = GetParam();
  ShowFor(kSample, c);
  const json events = ReportEvents(kSample, c);
  const std::string u = c.unit == FlowUnit::Inches ? "in" : "mm";

  QComboBox* box = Dock().DurationBox();
  ASSERT_EQ(box->count(), 5);
  ASSERT_EQ(events["durations"].size(), 5u);
  for (int k = 0; k < box->count(); ++k) {
    const json& d = events["durations"][static_cast<std::size_t>(k)];
    box->setCurrentIndex(k);
    SCOPED_TRACE(box->currentText().toStdString());
    EXPECT_EQ(Dock().Days(), d["days"].get<int>());
    EXPECT_EQ(box->currentText(), Q(std::to_string(Dock().Days()) + "-day"));

    // The table: the return periods, then the empirical, Gumbel and GEV levels.
    std::vector<std::string> periods;
    for (const json& T : events["return_periods_years"]) periods.push_back(T.dump());
    EXPECT_EQ(Column(0), periods);
    const json& levels = d["return_levels_" + u + "_per_day"];
    EXPECT_EQ(Column(1), Figures(levels["empirical"]));
    EXPECT_EQ(Column(2), Figures(levels["gumbel"]));
    EXPECT_EQ(Column(3), Figures(levels["gev"]));
    EXPECT_EQ(Dock().LevelTable()->horizontalHeaderItem(2)->text(), Q("Gumbel (" + u + "/day)"));

    // The chart: the duration's annual maxima of every year, the two fits.
    const std::vector<ReturnPeriodSeries>& drawn = Dock().Chart()->ReturnPeriods();
    ASSERT_EQ(drawn.size(), 1u);
    const ReturnPeriodTable& t = drawn.front().table;
    EXPECT_EQ(t.days, Dock().Days());
    std::vector<std::pair<std::int32_t, std::string>> onChart, inJson;
    for (const RankedMaximum& m : t.maxima)
      onChart.emplace_back(m.year, FlowFigureText(m.point.flow));
    const std::vector<std::string> maxima = Figures(d["annual_maxima_" + u + "_per_day"]);
    for (std::size_t i = 0; i < maxima.size(); ++i)
      inJson.emplace_back(d["years"][i].get<std::int32_t>(), maxima[i]);
    std::sort(onChart.begin(), onChart.end());
    EXPECT_EQ(onChart, inJson);
    ASSERT_EQ(t.fits.size(), 2u);
    for (std::size_t i = 0; i < t.levels.size(); ++i) {
      EXPECT_EQ(FlowFigureText(t.levels[i].gumbel), Column(2)[i]);
      EXPECT_EQ(FlowFigureText(t.levels[i].gev), Column(3)[i]);
    }
    std::vector<QString> labels;
    for (const ReturnPeriodTick& tick : t.ticks) labels.push_back(Q(tick.label));
    for (const char* T : {"1.25", "2", "5", "10", "25", "50", "100"})
      EXPECT_NE(std::find(labels.begin(), labels.end(), T), labels.end()) << T;
  }
}

INSTANTIATE_TEST_SUITE_P(
    SeasonsAndUnits, ReturnPeriodsView,
    testing::Values(DockCase{"WholeYearInches", std::nullopt, FlowUnit::Inches},
                    DockCase{"WholeYearMillimetres", std::nullopt, FlowUnit::Millimetres},
                    DockCase{"NovemberToMarchInches", Season{11, 3}, FlowUnit::Inches},
                    DockCase{"AprilToOctoberMillimetres", Season{4, 10}, FlowUnit::Millimetres}),
    [](const testing::TestParamInfo<DockCase>& p) { return std::string(p.param.name); });

class ReturnPeriodsDock : public ReturnPeriodsView {};

TEST_F(ReturnPeriodsDock, KeepsItsDurationAndFollowsTheUnitAndTheComparedRecords) {
  const DockCase inches{"", std::nullopt, FlowUnit::Inches};
  ShowFor(kSample, inches);
  Dock().DurationBox()->setCurrentIndex(1);  // 2-day
  const std::vector<std::string> inchesGumbel = Column(2);

  // Another unit: the same duration, the report's figures in millimetres.
  W().SetUnit(FlowUnit::Millimetres);
  EXPECT_EQ(Dock().Days(), 2);
  const DockCase mm{"", std::nullopt, FlowUnit::Millimetres};
  EXPECT_EQ(Column(2), Figures(ReportEvents(
                           kSample, mm)["durations"][1]["return_levels_mm_per_day"]["gumbel"]));
  EXPECT_NE(Column(2), inchesGumbel);
  W().SetUnit(FlowUnit::Inches);

  // A compared record: its levels beside the main record's, under its name
  // in its colour, and its series on the chart.
  const TempDir dir;
  const std::string path = CompareWithOther(dir);
  ASSERT_FALSE(HasFailure());
  ASSERT_EQ(Dock().Chart()->ReturnPeriods().size(), 2u);
  QTableWidget* t = Dock().LevelTable();
  ASSERT_EQ(t->columnCount(), 7);
  EXPECT_EQ(t->horizontalHeaderItem(5)->text(), Q("other.plt: Gumbel (in/day)"));
  EXPECT_EQ(t->horizontalHeaderItem(5)->foreground().color(), ComparedRecordColour(0));
  EXPECT_EQ(Column(2), inchesGumbel);
  EXPECT_EQ(Column(5), Figures(ReportEvents(
                           path, inches)["durations"][1]["return_levels_in_per_day"]["gumbel"]));

  // Cleared: the main record alone again.
  auto* comparison = W().findChild<RecordComparison*>();
  comparison->Clear();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !comparison->Busy(); }, 60000));
  EXPECT_EQ(Dock().Chart()->ReturnPeriods().size(), 1u);
  EXPECT_EQ(t->columnCount(), 4);
}

TEST_F(ReturnPeriodsDock, BeforeAnyFileIsEmptyAndTheWindowKeepsItsSize) {
  const QSize before = W().size();
  Action("returnPeriodsAction")->trigger();
  EXPECT_TRUE(Dock().isVisible());
  EXPECT_TRUE(Dock().isFloating());
  EXPECT_EQ(W().size(), before);
  EXPECT_EQ(Dock().DurationBox()->count(), 0);
  EXPECT_EQ(Dock().LevelTable()->rowCount(), 0);

  // Shown later, it forms the events of the file read meanwhile.
  Dock().close();
  W().ReadFile(Q(kSample));
  EXPECT_TRUE(Dock().Chart()->ReturnPeriods().empty());
  Action("returnPeriodsAction")->trigger();
  EXPECT_EQ(Dock().DurationBox()->count(), 5);
  EXPECT_EQ(Dock().Chart()->ReturnPeriods().size(), 1u);
}

// The dock's chart copies, saves and reads out as the window's charts do.
TEST_F(ReturnPeriodsDock, CopiesSavesAndReadsOutLikeTheOtherCharts) {
  ShowFor(kSample, {"", std::nullopt, FlowUnit::Inches});
  ChartView* chart = Dock().Chart();
  EXPECT_EQ(chart->contextMenuPolicy(), Qt::ActionsContextMenu);
  QAction* copy = chart->findChild<QAction*>("copyChart");
  QAction* save = chart->findChild<QAction*>("saveChartAs");
  ASSERT_TRUE(copy && save);
  QGuiApplication::clipboard()->clear();
  copy->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->image().size(), chart->size());

  const TempDir dir;
  const QString png = Q(dir.Path("levels.png"));
  FileDialogTestSeam::SetNextFileName(png);
  save->trigger();
  EXPECT_EQ(QImage(png).size(), chart->size() * 2);
  const QString pdf = Q(dir.Path("levels.pdf"));
  FileDialogTestSeam::SetNextFileName(pdf);
  save->trigger();
  QFile file(pdf);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_TRUE(file.readAll().startsWith("%PDF-"));

  // The readout near 10 years on the Gumbel line, in the window's status
  // bar: both fits there and the nearest maximum, that of 1989.
  const ReturnPeriodTable& t = chart->ReturnPeriods().front().table;
  chart->ShowReadoutAt(
      chart->PositionOf(GumbelVariateOfYears(10.0), t.fits.front().fit.Level(10.0)).toPoint());
  const QString shown = W().statusBar()->currentMessage();
  EXPECT_EQ(shown, chart->Readout());
  EXPECT_TRUE(shown.contains(" years: Gumbel ")) << shown.toStdString();
  EXPECT_TRUE(shown.contains(" in/day; maximum of 1989 ")) << shown.toStdString();
}

// With intervals on, the fitted levels' intervals from the same replicates
// as the report's: whiskers on the chart and the bounds in the table,
// whether the dock is shown before the intervals are turned on or after.
struct LevelIntervalCase {
  const char* name;
  FlowUnit unit;
  bool dockFirst;
  std::optional<Season> season;
};

void PrintTo(const LevelIntervalCase& c, std::ostream* os) { *os << c.name; }

class ReturnLevelIntervals : public ReturnPeriodsFixture {
 protected:
  // "Confidence Interval..." filled in and accepted.
  void ChooseIntervals(bool on, const QString& replicates = "200") {
    IntervalDialogTestSeam::SetNextAction([on, replicates](IntervalDialog& d) {
      d.findChild<QCheckBox*>("intervalsOn")->setChecked(on);
      d.findChild<QLineEdit*>("confidence")->setText("95");
      d.findChild<QLineEdit*>("replicates")->setText(replicates);
      d.findChild<QLineEdit*>("seed")->setText("7");
      d.accept();
    });
    Action("intervalsAction")->trigger();
  }
  void Settle() {
    ASSERT_TRUE(QTest::qWaitFor([this] { return !W().Intervals().Busy(); }, 120000));
    QApplication::processEvents();
  }
  static std::vector<std::string> IntervalArgs() {
    return {"--confidence", "95", "--replicates", "200", "--seed", "7"};
  }
  // Bound b (0 lower, 1 upper) of each return period's interval of a fit.
  static std::vector<std::string> Bounds(const json& intervals, std::size_t b) {
    std::vector<std::string> bounds;
    for (const json& i : intervals)
      bounds.push_back(i.is_null() ? kNoFigure : BoundText(i[b].get<double>()));
    return bounds;
  }
};

class LevelIntervalsView : public ReturnLevelIntervals,
                           public testing::WithParamInterface<LevelIntervalCase> {};

TEST_P(LevelIntervalsView, AreTheReportsForEachDuration) {
  const LevelIntervalCase& c = GetParam();
  const DockCase dock{"", c.season, c.unit};
  if (c.dockFirst) {
    ShowFor(kSample, dock);
    ChooseIntervals(true);
  } else {
    if (c.season) W().SetSeason({*c.season, 1});
    W().SetUnit(c.unit);
    W().ReadFile(Q(kSample));
    ChooseIntervals(true);
    Settle();
    Action("returnPeriodsAction")->trigger();
  }
  Settle();
  const json events = ReportEvents(kSample, dock, IntervalArgs());
  const std::string u = c.unit == FlowUnit::Inches ? "in" : "mm";
  QComboBox* box = Dock().DurationBox();
  ASSERT_EQ(box->count(), 5);
  QTableWidget* t = Dock().LevelTable();
  for (int k = 0; k < box->count(); ++k) {
    box->setCurrentIndex(k);
    SCOPED_TRACE(box->currentText().toStdString());
    const json& d = events["durations"][static_cast<std::size_t>(k)];
    ASSERT_EQ(t->columnCount(), 8);
    EXPECT_EQ(t->horizontalHeaderItem(4)->text(), Q("Gumbel Lower (" + u + "/day)"));
    EXPECT_EQ(t->horizontalHeaderItem(7)->text(), Q("GEV Upper (" + u + "/day)"));
    const json& intervals = d["return_level_intervals_" + u + "_per_day"];
    ASSERT_EQ(intervals["gumbel"].size(), 6u);
    EXPECT_EQ(Column(4), Bounds(intervals["gumbel"], 0));
    EXPECT_EQ(Column(5), Bounds(intervals["gumbel"], 1));
    EXPECT_EQ(Column(6), Bounds(intervals["gev"], 0));
    EXPECT_EQ(Column(7), Bounds(intervals["gev"], 1));

    // The chart's whiskers: the same bounds.
    const ReturnPeriodTable& chart = Dock().Chart()->ReturnPeriods().front().table;
    ASSERT_EQ(chart.levels.size(), 6u);
    for (std::size_t i = 0; i < chart.levels.size(); ++i) {
      ASSERT_TRUE(chart.levels[i].gumbelInterval && chart.levels[i].gevInterval);
      EXPECT_EQ(BoundText(chart.levels[i].gumbelInterval->lower), Column(4)[i]);
      EXPECT_EQ(BoundText(chart.levels[i].gevInterval->upper), Column(7)[i]);
    }
  }

  // The table's copy: its headers, then its rows, the bounds included.
  QGuiApplication::clipboard()->clear();
  t->findChild<QAction*>("copyLevelTable")->trigger();
  const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
  ASSERT_EQ(lines.size(), 8);  // headers, six periods, the last line's end
  EXPECT_EQ(lines[0].split('\t')[6], Q("GEV Lower (" + u + "/day)"));
  for (int r = 0; r < t->rowCount(); ++r) {
    QStringList row;
    for (int col = 0; col < t->columnCount(); ++col) row << t->item(r, col)->text();
    EXPECT_EQ(lines[r + 1], row.join('\t'));
  }
  EXPECT_EQ(lines[1].split('\t')[5], Q(Column(5)[0]));

  // Off: no bound, no whisker (a line of six points a level).
  const auto whiskers = [this] {
    int n = 0;
    for (QAbstractSeries* series : Dock().Chart()->chart()->series())
      if (auto* line = qobject_cast<QLineSeries*>(series); line && line->count() == 6) ++n;
    return n;
  };
  EXPECT_EQ(whiskers(), 12);
  ChooseIntervals(false);
  EXPECT_EQ(whiskers(), 0);
  EXPECT_EQ(t->columnCount(), 4);
  for (const ReturnLevelRow& row : Dock().Chart()->ReturnPeriods().front().table.levels)
    EXPECT_FALSE(row.gumbelInterval || row.gevInterval);
}

INSTANTIATE_TEST_SUITE_P(
    UnitsAndOrders, LevelIntervalsView,
    testing::Values(
        LevelIntervalCase{"InchesDockFirst", FlowUnit::Inches, true, std::nullopt},
        LevelIntervalCase{"MillimetresDockFirst", FlowUnit::Millimetres, true, std::nullopt},
        LevelIntervalCase{"InchesIntervalsFirst", FlowUnit::Inches, false, std::nullopt},
        LevelIntervalCase{"MillimetresIntervalsFirst", FlowUnit::Millimetres, false, std::nullopt},
        LevelIntervalCase{"NovemberToMarchInches", FlowUnit::Inches, true, Season{11, 3}},
        LevelIntervalCase{"AprilToOctoberMillimetres", FlowUnit::Millimetres, false,
                          Season{4, 10}}),
    [](const testing::TestParamInfo<LevelIntervalCase>& p) { return std::string(p.param.name); });

// Cancelled, the levels' run changes nothing: no bounds, no whiskers.
TEST_F(ReturnLevelIntervals, CancelledLeaveTheLevelsAsTheyWere) {
  ShowFor(kSample, {"", std::nullopt, FlowUnit::Inches});
  ChooseIntervals(true, "100000");
  ASSERT_TRUE(W().Intervals().Busy());
  W().Intervals().Cancel();
  EXPECT_FALSE(W().Intervals().Busy());
  QApplication::processEvents();
  EXPECT_EQ(Dock().LevelTable()->columnCount(), 4);
  for (const ReturnLevelRow& row : Dock().Chart()->ReturnPeriods().front().table.levels)
    EXPECT_FALSE(row.gumbelInterval || row.gevInterval);
}

// A compared record's levels get intervals of its own, from its replicates.
TEST_F(ReturnLevelIntervals, OfAComparedRecordAreItsReports) {
  const DockCase inches{"", std::nullopt, FlowUnit::Inches};
  ShowFor(kSample, inches);
  ChooseIntervals(true);
  const TempDir dir;
  const std::string path = CompareWithOther(dir);
  ASSERT_FALSE(HasFailure());
  Settle();
  QTableWidget* t = Dock().LevelTable();
  ASSERT_EQ(t->columnCount(), 15);
  EXPECT_EQ(t->horizontalHeaderItem(11)->text(), Q("other.plt: Gumbel Lower (in/day)"));
  const json mine = ReportEvents(kSample, inches, IntervalArgs())["durations"][0];
  const json its = ReportEvents(path, inches, IntervalArgs())["durations"][0];
  EXPECT_EQ(Column(4), Bounds(mine["return_level_intervals_in_per_day"]["gumbel"], 0));
  EXPECT_EQ(Column(11), Bounds(its["return_level_intervals_in_per_day"]["gumbel"], 0));
  EXPECT_EQ(Column(14), Bounds(its["return_level_intervals_in_per_day"]["gev"], 1));
  const std::vector<ReturnPeriodSeries>& drawn = Dock().Chart()->ReturnPeriods();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_TRUE(drawn[1].table.levels.front().gumbelInterval);
}

}  // namespace
}  // namespace drainedf
