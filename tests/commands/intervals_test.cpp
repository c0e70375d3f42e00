#include "commands/intervals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "analysis/calendar.h"
#include "analysis/exact.h"
#include "analysis/text_number.h"
#include "commands/level_intervals.h"
#include "observed.h"
#include "synthetic_record.h"
#include "test_files.h"

namespace drainedf {
namespace {

std::string Line(const std::string& date, const std::string& centimetres) {
  return date + " 0 0 0 " + centimetres + " 0 0 0\r\n";
}

// Three years of two records each, a January and a July: in inches, the
// Januaries of 1990 to 1992 hold 3, 1 and 2, the Julys 6, 4 and 5.
std::string ThreeYears() {
  return Line("1990.05", "7.62") + Line("1990.5", "15.24") + Line("1991.05", "2.54")
         + Line("1991.5", "10.16") + Line("1992.05", "5.08") + Line("1992.5", "12.7");
}

// The figures of a replicate, by hand: the years drawn, then the annual
// figure, January's and July's design flows and the band at 10 %.
struct Enumerated {
  std::vector<std::uint32_t> draws;
  double annual, january, july, band10;
};

// A replicate holds six records, J L J L J L of the years drawn, and the
// command reads the first five. Typed 50 %: 0.5 * 6 is whole, so the annual
// design flow is the mean of the third and fourth of the five flows ranked;
// January's three flows give their middle one (1.5 lies between slots);
// July's first two (the last record is never read) their mean (1 is
// whole). The band at 10 % (0.6 of 6) is the largest of the five.
TEST(IntervalsOfThreeYears, EnumeratedReplicatesGiveTheirFiguresAndTheIntervals) {
  const TempDir dir;
  Workbench bench;
  bench.Text().txtPOE = "50";
  ASSERT_TRUE(bench.Read(dir.Write("three.plt", ThreeYears())).Ran());
  const std::shared_ptr<const PlotSnapshot> records = bench.Records();
  ASSERT_TRUE(records);
  const YearBlocks blocks(*records, 1);
  ASSERT_EQ(blocks.Count(), 3u);

  const Enumerated replicates[] = {
      {{2, 0, 2}, 2.5, 2, 5.5, 6},  // 2 5 3 6 2: ranked 6 5 3 2 2, (3 + 2) / 2
      {{0, 0, 2}, 3, 3, 6, 6},      // 3 6 3 6 2
      {{2, 2, 1}, 2, 2, 5, 5},      // 2 5 2 5 1
      {{1, 2, 0}, 2.5, 2, 4.5, 5},  // 1 4 2 5 3
      {{1, 1, 0}, 2, 1, 4, 4},      // 1 4 1 4 3
  };
  for (std::size_t r = 0; r < std::size(replicates); ++r) {
    const Enumerated& e = replicates[r];
    const auto draws = DrawBlocks(1, r, 3);
    EXPECT_EQ(draws, e.draws) << r;
    auto replicate = std::make_shared<PlotSnapshot>();
    ASSERT_TRUE(BuildReplicate(*records, blocks, draws, *replicate));
    const ReplicateOutcome out = FiguresOfReplicate(bench, replicate);
    ASSERT_TRUE(out.figures) << r;
    EXPECT_EQ(out.figures->annual, e.annual) << r;
    EXPECT_EQ(out.figures->monthly[0], e.january) << r;
    EXPECT_EQ(out.figures->monthly[6], e.july) << r;
    EXPECT_EQ(out.figures->band[19], e.band10) << r;
    EXPECT_EQ(out.figures->band[99], e.annual) << r;
    for (const std::size_t m : {1, 2, 3, 4, 5, 7, 8, 9, 10, 11})
      EXPECT_EQ(out.figures->monthly[m], 0);
  }

  // Over 100 replicates the annual design flow is 1 five times, 1.5 ten
  // times, 2 24 times, 2.5 33 times and 3 28 times; January 1, 2, 3 in 25,
  // 47, 28; July 4, 4.5, 5, 5.5, 6 in 15, 18, 36, 21, 10; the band at 10 %
  // 4, 5, 6 in 15, 29, 56. At 90 % the bounds are ranks 5 and 94, at 50 %
  // ranks 25 and 74.
  IntervalOptions options;
  options.replicates = 100;
  const auto at90 = ComputeIntervals(bench, options);
  ASSERT_TRUE(at90 && at90->HasIntervals());
  EXPECT_EQ(at90->years, 3);
  EXPECT_EQ(at90->annual, (Interval{1.5, 3}));
  EXPECT_EQ(at90->monthly[0], (Interval{1, 3}));
  EXPECT_EQ(at90->monthly[6], (Interval{4, 6}));
  EXPECT_EQ(at90->monthly[3], (Interval{0, 0}));
  ASSERT_EQ(at90->band.size(), kBandPoints);
  EXPECT_EQ(at90->band[19].poe, 10.0);
  EXPECT_EQ(at90->band[19].flow, (Interval{4, 6}));
  EXPECT_EQ(at90->band[99].poe, 50.0);
  EXPECT_EQ(at90->band[99].flow, (Interval{1.5, 3}));

  options.confidence = 50;
  const auto at50 = ComputeIntervals(bench, options);
  ASSERT_TRUE(at50 && at50->HasIntervals());
  EXPECT_EQ(at50->annual, (Interval{2, 3}));
  EXPECT_EQ(at50->monthly[0], (Interval{2, 3}));
  EXPECT_EQ(at50->monthly[6], (Interval{4.5, 5.5}));
  EXPECT_EQ(at50->band[19].flow, (Interval{5, 6}));
}

// Looking up the P.O.E. of 2.5 in/day: the flows above it are the two Julys
// read and each January of 3 (1990) among the three; i of 3 to 6 gives 50,
// 66.7, 83.3 or 100 %. The monthly design flows follow that P.O.E.
TEST(IntervalsOfThreeYears, LookingUpAFlowGivesTheIntervalOfItsPOE) {
  const TempDir dir;
  Workbench bench;
  bench.Text().lookup = LookupMode::POEGivenValue;
  bench.Text().txtProb = "2.5";
  ASSERT_TRUE(bench.Read(dir.Write("three.plt", ThreeYears())).Ran());
  const YearBlocks blocks(*bench.Records(), 1);
  const struct {
    double poe, january, july;
  } first[] = {{66.7, 2, 5}, {83.3, 2, 6}, {50, 2, 5}, {66.7, 1, 4}, {66.7, 1, 4}};
  for (std::size_t r = 0; r < std::size(first); ++r) {
    auto replicate = std::make_shared<PlotSnapshot>();
    ASSERT_TRUE(BuildReplicate(*bench.Records(), blocks, DrawBlocks(1, r, 3), *replicate));
    const ReplicateOutcome out = FiguresOfReplicate(bench, replicate);
    ASSERT_TRUE(out.figures) << r;
    EXPECT_EQ(out.figures->annual, first[r].poe) << r;
    EXPECT_EQ(out.figures->monthly[0], first[r].january) << r;
    EXPECT_EQ(out.figures->monthly[6], first[r].july) << r;
  }
  // 50 % in 29 replicates, 66.7 in 43, 83.3 in 23, 100 in 5.
  IntervalOptions options;
  options.replicates = 100;
  const auto result = ComputeIntervals(bench, options);
  ASSERT_TRUE(result && result->HasIntervals());
  EXPECT_EQ(result->lookup, LookupMode::POEGivenValue);
  EXPECT_EQ(result->annual, (Interval{50, 83.3}));
  EXPECT_EQ(result->monthly[0], (Interval{1, 2}));
  EXPECT_EQ(result->monthly[6], (Interval{4, 5}));
  // The band is the design flow at the POEs typed, whatever the lookup.
  EXPECT_EQ(result->band[19].flow, (Interval{4, 6}));
}

// What both the replicates and the written files are analysed with.
struct Setting {
  const char* name;
  LookupMode lookup;
  const char* typed;  // txtPOE or txtProb
  FlowUnit unit;
  Period period;
  Season season = {};
  int yearStartMonth = 1;
};

void Apply(const Setting& s, Workbench& w) {
  w.Text().lookup = s.lookup;
  (s.lookup == LookupMode::ValueGivenPOE ? w.Text().txtPOE : w.Text().txtProb) = s.typed;
  w.Options().unit = s.unit;
  w.Options().period = s.period;
  w.Options().season = s.season;
  w.Options().yearStartMonth = s.yearStartMonth;
}

// Figure by figure, an empty box (NaN) equal to an empty box.
bool SameFigures(const ReplicateFigures& a, const ReplicateFigures& b) {
  const auto same = [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); };
  if (!same(a.annual, b.annual)) return false;
  for (std::size_t m = 0; m < 12; ++m)
    if (!same(a.monthly[m], b.monthly[m])) return false;
  return a.band == b.band;
}

// The lines of a record written one record a line, each with its line end.
std::vector<std::string> LinesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = text.find('\n', at) + 1;
    lines.push_back(text.substr(at, end - at));
    at = end;
  }
  return lines;
}

// The figures that the read command gives for the file read into w.
ReplicateFigures FiguresOfFile(const Workbench& w) {
  const FormText& t = w.Text();
  ReplicateFigures f;
  f.annual = ValueOfText(t.lookup == LookupMode::ValueGivenPOE ? t.txtProb : t.txtPOE);
  for (std::size_t m = 0; m < 12; ++m) {
    const std::string& box = t.txtMonthlyDesignFlow[m];
    f.monthly[m] = box.empty() ? std::nan("") : ValueOfText(box);
  }
  for (std::size_t j = 0; j < kBandPoints; ++j)
    f.band[j] = ValueOfText(w.DesignFlowText(DoubleToText(BandPOE(j))));
  return f;
}

class ReplicateFile : public testing::TestWithParam<Setting> {
 protected:
  void SetUp() override {
    synthetic::RecordOptions options;
    options.firstYear = 1961;
    options.years = 12;
    options.seed = 5;
    source_ = dir_.Write("source.plt", synthetic::RecordText(options));
    // The lines of the records in the period, in file order: record i of
    // the snapshot that the read holds is line i here.
    const std::string text = synthetic::RecordText(options);
    const PlotSnapshot whole = *ScanPlotText(text, "whole").snapshot;
    const std::vector<std::string> lines = LinesOf(text);
    const Period& period = GetParam().period;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::int32_t year = YearOfRecord(whole, i);
      if ((!period.first || year >= *period.first) && (!period.last || year <= *period.last))
        periodLines_.push_back(lines[i]);
    }
    Apply(GetParam(), bench_);
    ASSERT_TRUE(bench_.Read(source_).Ran());
    ASSERT_EQ(bench_.Records()->RecordCount(), static_cast<std::int64_t>(periodLines_.size()));
  }

  // The file holding the drawn blocks' records, one a line, in draw order.
  std::string WriteReplicate(const YearBlocks& blocks, const std::vector<std::uint32_t>& draws,
                             std::size_t r) const {
    std::string text;
    for (const std::uint32_t b : draws)
      for (const RecordRun& run : blocks.RunsOf(b))
        for (std::size_t i = run.first; i < run.last; ++i) text += periodLines_[i];
    return dir_.Write("replicate" + std::to_string(r) + ".plt", text);
  }

  // The figures of the written replicate r, read back by the read command.
  ReplicateFigures ReadBack(const YearBlocks& blocks, std::uint64_t seed, std::size_t r) const {
    Workbench file;
    Apply(GetParam(), file);
    const CommandOutcome out =
        file.Read(WriteReplicate(blocks, DrawBlocks(seed, r, blocks.Count()), r));
    EXPECT_TRUE(out.Ran()) << out.message;
    return FiguresOfFile(file);
  }

  TempDir dir_;
  std::string source_;
  std::vector<std::string> periodLines_;
  Workbench bench_;
};

TEST_P(ReplicateFile, ReplicateFiguresAreThoseOfTheReplicateFileReadBack) {
  // The records as read, and with their months found once.
  PlotSnapshot found = *bench_.Records();
  FindMonthsOnce(found);
  const PlotSnapshot* const sources[] = {bench_.Records().get(), &found};
  for (const PlotSnapshot* source : sources) {
    const YearBlocks blocks(*source, GetParam().yearStartMonth);
    for (const std::size_t r : {0u, 1u, 7u, 99u}) {
      auto replicate = std::make_shared<PlotSnapshot>();
      ASSERT_TRUE(BuildReplicate(*source, blocks, DrawBlocks(3, r, blocks.Count()), *replicate));
      const ReplicateOutcome out = FiguresOfReplicate(bench_, replicate);
      ASSERT_TRUE(out.figures) << r;
      EXPECT_TRUE(SameFigures(*out.figures, ReadBack(blocks, 3, r))) << r;
    }
  }
}

TEST_P(ReplicateFile, IntervalsAreTheRanksOfTheFilesFigures) {
  IntervalOptions options;
  options.replicates = 100;
  options.seed = 4294967295;
  options.confidence = 80;
  const auto result = ComputeIntervals(bench_, options);
  ASSERT_TRUE(result && result->HasIntervals());
  const YearBlocks blocks(*bench_.Records(), GetParam().yearStartMonth);
  EXPECT_EQ(result->years, static_cast<std::int32_t>(blocks.Count()));

  std::vector<double> annual, band;
  std::array<std::vector<double>, 12> months;
  for (std::size_t r = 0; r < 100; ++r) {
    const ReplicateFigures f = ReadBack(blocks, 4294967295, r);
    annual.push_back(f.annual);
    for (std::size_t m = 0; m < 12; ++m) months[m].push_back(f.monthly[m]);
    band.push_back(f.band[19]);
  }
  // 100 * 20 / 200: ranks 10 and 89.
  const auto bounds = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return Interval{v[10], v[89]};
  };
  EXPECT_EQ(result->annual, bounds(annual));
  EXPECT_EQ(result->band[19].flow, bounds(band));
  // A month outside the season has no design flow, and so no interval.
  for (std::size_t m = 0; m < 12; ++m) {
    if (GetParam().season.Contains(static_cast<int>(m) + 1)) {
      EXPECT_EQ(result->monthly[m], bounds(months[m])) << m;
    } else {
      EXPECT_FALSE(result->monthly[m]) << m;
    }
  }
}

// The events asked for beside the intervals.
EventOptions TwoDurations() {
  EventOptions e;
  e.durations = {1, 3};
  e.returnPeriods = {2, 10, 50};
  return e;
}

// The records of each drawn block, in draw order.
std::vector<std::size_t> BlockSizes(const YearBlocks& blocks,
                                    const std::vector<std::uint32_t>& draws) {
  std::vector<std::size_t> sizes;
  for (const std::uint32_t b : draws)
    sizes.push_back(static_cast<std::size_t>(blocks.RecordsOf(b)));
  return sizes;
}

// A year drawn twice is two years of the replicate, each with its own
// maximum; years are the draws' places, whatever the records' dates.
TEST(EventsOfReplicate, TakeEachDrawAsAYearOfItsOwn) {
  const TempDir dir;
  Workbench w;
  ASSERT_TRUE(w.Read(dir.Write("three.plt", ThreeYears())).Ran());
  const YearBlocks blocks(*w.Records(), 1);
  PlotSnapshot replicate;
  const std::vector<std::uint32_t> draws = {0, 0, 2};
  ASSERT_TRUE(BuildReplicate(*w.Records(), blocks, draws, replicate));
  EventOptions events;
  events.durations = {1, 2};
  events.returnPeriods = {2};
  const EventsResult e = EventsOfReplicate(replicate, {2, 2, 2}, w.Options(), events);
  ASSERT_EQ(e.durations.size(), 2u);
  EXPECT_EQ(e.durations[0].years, (std::vector<std::int32_t>{0, 1, 2}));
  // In inches: 1990 holds 3 and 6, 1992 holds 2 and 5.
  EXPECT_EQ(e.durations[0].annualMaxima, (std::vector<double>{6.0, 6.0, 5.0}));
  // Two-day windows run over the replicate's records in order, across the
  // draws: the second 1990 begins with (6 + 3) / 2; the first has a single
  // window, (3 + 6) / 2, and is left out beside the others' two.
  EXPECT_EQ(e.durations[1].years, (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(e.durations[1].yearsLeftOut, (std::vector<std::int32_t>{0}));
  EXPECT_EQ(e.durations[1].annualMaxima, (std::vector<double>{4.5, 4.0}));
}

// A replicate's events are those of the replicate file read back, its k-th
// block of lines taken as its k-th year whatever dates its lines hold.
TEST_P(ReplicateFile, ReplicateEventsAreThoseOfTheReplicateFileReadBackBlockByBlock) {
  const EventOptions events = TwoDurations();
  const YearBlocks blocks(*bench_.Records(), GetParam().yearStartMonth);
  for (const std::size_t r : {0u, 1u, 7u, 99u}) {
    const std::vector<std::uint32_t> draws = DrawBlocks(3, r, blocks.Count());
    PlotSnapshot replicate;
    ASSERT_TRUE(BuildReplicate(*bench_.Records(), blocks, draws, replicate));
    const EventsResult got =
        EventsOfReplicate(replicate, BlockSizes(blocks, draws), bench_.Options(), events);

    Workbench file;
    Apply(GetParam(), file);
    ASSERT_TRUE(file.Read(WriteReplicate(blocks, draws, r)).Ran());
    const EventsResult expected = EventsOfRecords(
        *file.RecordsRead(), YearsOfDraws(BlockSizes(blocks, draws)), file.Options(), events);
    EXPECT_EQ(got, expected) << r;
    // Each draw is a year of its own, named by its place among the draws.
    ASSERT_EQ(got.durations.size(), 2u);
    const DurationEvents& d = got.durations[0];
    EXPECT_LE(d.years.size() + d.yearsLeftOut.size(), blocks.Count());
    ASSERT_FALSE(d.years.empty());
    EXPECT_LT(d.years.back(), static_cast<std::int32_t>(blocks.Count()));
  }
}

// The intervals of the fitted levels come from the replicates that give the
// design figures' intervals: the ranks of the levels of the replicate files.
TEST_P(ReplicateFile, LevelIntervalsAreTheRanksOfTheFilesLevels) {
  IntervalOptions options;
  options.replicates = 100;
  options.seed = 11;
  options.confidence = 80;
  const EventOptions events = TwoDurations();
  const auto result = ComputeIntervals(bench_, options, {}, &events);
  ASSERT_TRUE(result && result->HasIntervals());
  // The design figures' intervals are those without events.
  const auto alone = ComputeIntervals(bench_, options);
  EXPECT_EQ(result->annual, alone->annual);
  EXPECT_EQ(result->band, alone->band);
  EXPECT_TRUE(alone->levels.empty());

  const YearBlocks blocks(*bench_.Records(), GetParam().yearStartMonth);
  // levels[d][i][fit]: the replicates' levels as shown.
  std::vector<std::vector<std::array<std::vector<double>, 2>>> levels(
      2, std::vector<std::array<std::vector<double>, 2>>(3));
  for (std::size_t r = 0; r < 100; ++r) {
    const std::vector<std::uint32_t> draws = DrawBlocks(11, r, blocks.Count());
    Workbench file;
    Apply(GetParam(), file);
    ASSERT_TRUE(file.Read(WriteReplicate(blocks, draws, r)).Ran());
    const EventsResult e = EventsOfRecords(
        *file.RecordsRead(), YearsOfDraws(BlockSizes(blocks, draws)), file.Options(), events);
    for (std::size_t d = 0; d < 2; ++d)
      for (std::size_t i = 0; i < 3; ++i) {
        levels[d][i][0].push_back(RoundForDisplay3(*e.durations[d].returnLevels.gumbel[i]));
        levels[d][i][1].push_back(RoundForDisplay3(*e.durations[d].returnLevels.gev[i]));
      }
  }
  const auto bounds = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return Interval{v[10], v[89]};
  };
  ASSERT_EQ(result->levels.size(), 2u);
  for (std::size_t d = 0; d < 2; ++d) {
    EXPECT_EQ(result->levels[d].days, events.durations[d]);
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(result->levels[d].gumbel[i], bounds(levels[d][i][0])) << d << " " << i;
      EXPECT_EQ(result->levels[d].gev[i], bounds(levels[d][i][1])) << d << " " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, ReplicateFile,
    testing::Values(
        Setting{"PoeInches", LookupMode::ValueGivenPOE, "10", FlowUnit::Inches, {}},
        Setting{"PoeMillimetresPeriod",
                LookupMode::ValueGivenPOE,
                "2.5",
                FlowUnit::Millimetres,
                {1963, 1970}},
        Setting{"FlowInchesFrom", LookupMode::POEGivenValue, "0.05", FlowUnit::Inches, {1965, {}}},
        Setting{"EmptyFlowMillimetres", LookupMode::POEGivenValue, "", FlowUnit::Millimetres, {}},
        Setting{"PoeInchesTo", LookupMode::ValueGivenPOE, "37.3", FlowUnit::Inches, {{}, 1968}},
        Setting{"WinterPoeInches", LookupMode::ValueGivenPOE, "10", FlowUnit::Inches, {}, {11, 3}},
        Setting{"SummerFlowMillimetresWaterYears",
                LookupMode::POEGivenValue,
                "0.5",
                FlowUnit::Millimetres,
                {1963, 1970},
                {4, 9},
                10}),
    [](const testing::TestParamInfo<Setting>& test) { return std::string(test.param.name); });

TEST(WorkbenchDesignFlowText, IsTheFlowThatTheLookupWritesForThatPOE) {
  const TempDir dir;
  synthetic::RecordOptions record;
  record.years = 12;
  Workbench bench;
  ASSERT_TRUE(bench.Read(dir.Write("twelve.plt", synthetic::RecordText(record))).Ran());
  for (std::size_t j = 0; j < kBandPoints; ++j) {
    Workbench typed = bench;
    typed.Text().txtPOE = DoubleToText(BandPOE(j));
    ASSERT_TRUE(typed.Recalculate().Ran());
    EXPECT_EQ(bench.DesignFlowText(typed.Text().txtPOE), typed.Text().txtProb) << j;
  }
}

TEST(Intervals, AreTheSameOnOneThreadAndOnFifteen) {
  const TempDir dir;
  synthetic::RecordOptions record;
  record.years = 30;
  const std::string path = dir.Write("thirty.plt", synthetic::RecordText(record));
  for (const LookupMode lookup : {LookupMode::ValueGivenPOE, LookupMode::POEGivenValue}) {
    Workbench bench;
    bench.Text().lookup = lookup;
    bench.Text().txtProb = "0.1";
    ASSERT_TRUE(bench.Read(path).Ran());
    IntervalOptions options;
    options.replicates = 150;
    options.seed = 12345;
    bench.Sharing().threads = 1;
    const auto one = ComputeIntervals(bench, options);
    bench.Sharing().threads = 15;
    const auto fifteen = ComputeIntervals(bench, options);
    ASSERT_TRUE(one && one->HasIntervals());
    EXPECT_EQ(one, fifteen);
    EXPECT_EQ(one->years, 30);
    EXPECT_TRUE(one->notes.empty());
  }
}

// A measured record of twelve years with a few days missing, and the plot
// file of its present days whose dates give their calendar months.
std::pair<std::string, std::string> MeasuredAndPlotFile() {
  std::string csv = "Date,Drain flow (cm/day)\r\n", plot;
  std::uint32_t seed = 9;
  char line[160];
  for (std::int32_t day = DayOfCivil({1991, 1, 1}); day <= DayOfCivil({2002, 12, 31}); ++day) {
    seed = seed * 1103515245u + 12345u;
    const std::uint32_t r = (seed >> 8) % 4096;
    if (r % 37 == 0) continue;  // a day missing
    const CivilDate date = CivilOfDay(day);
    const bool dry = date.month >= 6 && date.month <= 9 && r % 3 != 0;
    const double cm = dry ? 0.0 : r / 1024.0;
    std::snprintf(line, sizeof line, "%04d-%02d-%02d,%.17g\r\n", static_cast<int>(date.year),
                  date.month, date.day, cm);
    csv += line;
    const int dayOfYear = day - DayOfCivil({date.year, 1, 1}) + 1;
    const float plotDate = RoundToSingle(
        date.year + (dayOfYear - 0.25) / (IsGregorianLeapYear(date.year) ? 366 : 365));
    std::snprintf(line, sizeof line, "%.9g 0 0 0 %.17g 0 0 0\r\n", plotDate, cm);
    plot += line;
  }
  return {csv, plot};
}

TEST(Intervals, OfAMeasuredRecordAreThoseOfThePlotFileOfItsPresentDays) {
  const auto [csv, plot] = MeasuredAndPlotFile();
  const TempDir dir;
  const std::string csvPath = dir.Write("measured.csv", csv);
  const std::string plotPath = dir.Write("present.plt", plot);
  for (const LookupMode lookup : {LookupMode::ValueGivenPOE, LookupMode::POEGivenValue}) {
    Workbench measured, plotted;
    for (Workbench* w : {&measured, &plotted}) {
      w->Text().lookup = lookup;
      w->Text().txtProb = "1";
      w->Options().period = {1992, 2001};
    }
    ASSERT_TRUE(measured.Read(csvPath).Ran());
    ASSERT_TRUE(plotted.Read(plotPath).Ran());
    ASSERT_FALSE(measured.Records()->days.empty());
    IntervalOptions options;
    options.replicates = 100;
    const auto fromMeasured = ComputeIntervals(measured, options);
    ASSERT_TRUE(fromMeasured && fromMeasured->HasIntervals());
    EXPECT_EQ(fromMeasured->years, 10);
    EXPECT_EQ(fromMeasured, ComputeIntervals(plotted, options));
  }
}

// n years of five records each, from 1990.
std::string Years(int n) {
  std::string text;
  for (int y = 0; y < n; ++y)
    for (int d = 0; d < 5; ++d)
      text += Line(std::to_string(1990 + y) + "." + std::to_string(1 + 2 * d),
                   std::to_string(d * 2.54));
  return text;
}

TEST(Intervals, SayWhenTheYearsAreTooFewOrFew) {
  const struct {
    int years;
    bool intervals;
    std::vector<std::string> notes;
  } cases[] = {
      {1,
       false,
       {"No interval: the records hold a single year, and the bootstrap draws whole years from at "
        "least two."}},
      {2, true, {"The intervals rest on only 2 years: they are rough."}},
      {9, true, {"The intervals rest on only 9 years: they are rough."}},
      {10, true, {}},
  };
  const TempDir dir;
  for (const auto& c : cases) {
    Workbench bench;
    ASSERT_TRUE(bench.Read(dir.Write("years.plt", Years(c.years))).Ran());
    const auto result = ComputeIntervals(bench, {});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->years, c.years);
    EXPECT_EQ(result->HasIntervals(), c.intervals) << c.years;
    EXPECT_EQ(result->band.size(), c.intervals ? kBandPoints : 0u);
    EXPECT_EQ(result->notes, c.notes) << c.years;
  }
}

TEST(Intervals, CountTheYearsOfThePeriodByTheYearRule) {
  // October 1990 to September 1991: two calendar years, one water year.
  std::string text;
  for (int d = 0; d < 12; ++d)
    text += Line(std::to_string(d < 3 ? 1990.79 + 0.07 * d : 1991.0 + 0.07 * (d - 3)), "2.54");
  const TempDir dir;
  const std::string path = dir.Write("water.plt", text);
  Workbench bench;
  ASSERT_TRUE(bench.Read(path).Ran());
  EXPECT_EQ(ComputeIntervals(bench, {})->years, 2);
  bench.Options().yearStartMonth = 10;
  ASSERT_TRUE(bench.Read(path).Ran());
  const auto water = ComputeIntervals(bench, {});
  EXPECT_EQ(water->years, 1);
  EXPECT_FALSE(water->HasIntervals());
  bench.Options().yearStartMonth = 1;

  // A period keeps its own years only.
  bench.Options().period = {1992, 1995};
  ASSERT_TRUE(bench.Read(dir.Write("years.plt", Years(12))).Ran());
  EXPECT_EQ(ComputeIntervals(bench, {})->years, 4);
}

TEST(Intervals, NeedTheRecordsOfAReadWithTheOptionsHeld) {
  const std::vector<std::string> none = {
      "No interval: no record has been analysed with these options."};
  Workbench bench;
  EXPECT_EQ(ComputeIntervals(bench, {})->notes, none);
  const TempDir dir;
  ASSERT_TRUE(bench.Read(dir.Write("years.plt", Years(12))).Ran());
  EXPECT_TRUE(ComputeIntervals(bench, {})->HasIntervals());
  // Options changed since the read: the records held are not theirs.
  bench.Options().unit = FlowUnit::Millimetres;
  const auto changed = ComputeIntervals(bench, {});
  EXPECT_FALSE(changed->HasIntervals());
  EXPECT_EQ(changed->notes, none);
}

TEST(Intervals, ACancelledRunGivesNothingAndChangesNothing) {
  const TempDir dir;
  Workbench bench;
  ASSERT_TRUE(bench.Read(dir.Write("years.plt", Years(12))).Ran());
  const Observed before = Observe(bench);
  std::atomic<bool> cancel{false};
  std::size_t told = 0;
  IntervalRun run;
  run.cancel = &cancel;
  run.progress = [&](std::size_t done, std::size_t total) {
    EXPECT_EQ(total, 1000u);
    EXPECT_EQ(done, told + 1);  // one thread: after each replicate
    if (++told == 3) cancel = true;
  };
  bench.Sharing().threads = 1;
  EXPECT_FALSE(ComputeIntervals(bench, {}, run));
  EXPECT_EQ(told, 3u);

  // On every core, cancelled before it begins: no replicate runs.
  told = 0;
  bench.Sharing().threads = 0;
  EXPECT_FALSE(ComputeIntervals(bench, {}, run));
  EXPECT_EQ(told, 0u);
  bench.Sharing().threads = 1;
  EXPECT_EQ(Observe(bench), before);
  EXPECT_EQ(bench.Records()->RecordCount(), 60);
}

TEST(Intervals, AReplicateTheReadCommandRefusesLeavesNoInterval) {
  // In millimetres 1990 holds two flows of 1.5 x 10^38 a day: a replicate
  // that draws it twice adds up beyond the single range. Replicate 1 is the
  // first to (draws 0, 0).
  std::string text = Line("1990.1", "1.5e37") + Line("1990.2", "1.5e37");
  for (int d = 0; d < 400; ++d) text += Line("1991.5", "0");
  const TempDir dir;
  Workbench bench;
  bench.Options().unit = FlowUnit::Millimetres;
  ASSERT_TRUE(bench.Read(dir.Write("huge.plt", text)).Ran());
  const auto result = ComputeIntervals(bench, {});
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->HasIntervals());
  EXPECT_TRUE(result->band.empty());
  EXPECT_EQ(result->notes.back(),
            "No interval: the flows of replicate 1 add up beyond the range of single-precision "
            "numbers.");
}

TEST(IntervalOptionsError, RefusesEachValueOutOfRange) {
  const std::string confidence = "The confidence must be from 50 to 99.9 percent.";
  const std::string replicates = "The number of replicates must be from 100 to 100000.";
  const std::string seed = "The seed must be a whole number from 0 to 4294967295.";
  const struct {
    IntervalOptions options;
    std::optional<std::string> error;
  } cases[] = {
      {{}, std::nullopt},
      {{50, 100, 0}, std::nullopt},
      {{99.9, 100000, 4294967295}, std::nullopt},
      {{49.99, 1000, 1}, confidence},
      {{99.91, 1000, 1}, confidence},
      {{100, 1000, 1}, confidence},
      {{std::nan(""), 1000, 1}, confidence},
      {{90, 99, 1}, replicates},
      {{90, 100001, 1}, replicates},
      {{90, 1000, -1}, seed},
      {{90, 1000, 4294967296}, seed},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IntervalOptionsError(c.options), c.error)
        << c.options.confidence << " " << c.options.replicates << " " << c.options.seed;
  }
  // Refused options give no interval, and say why.
  Workbench bench;
  const auto result = ComputeIntervals(bench, {90, 99, 1});
  EXPECT_EQ(result->notes, std::vector<std::string>{"No interval: " + replicates});
}

}  // namespace
}  // namespace drainedf
