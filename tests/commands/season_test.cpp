// A season analyses what the file cut to the season's records gives, but
// for the fifth statistic, the season's flow per year of the period, and the
// months outside it, which have no design flow.
#include <gtest/gtest.h>

#include <cmath>

#include "analysis/month.h"
#include "analysis/plot_file.h"
#include "analysis/text_number.h"
#include "commands/result_lines.h"
#include "commands/workbench.h"
#include "cut_records.h"
#include "test_files.h"

namespace drainedf {
namespace {

struct SeasonCase {
  const char* name;
  Season season;
  Period period;
};

class SeasonOfAFile : public testing::TestWithParam<SeasonCase> {};

TEST_P(SeasonOfAFile, GivesWhatTheFileCutToItsRecordsGives) {
  const SeasonCase& c = GetParam();
  TempDir dir;
  // 1999-03-10 to about 2005-07, with the leap years 2000 and 2004.
  const std::vector<Record> records = Records(1999, 68, 2310);
  const std::string whole =
      dir.Write("whole.plt", JoinIf(records, [](const Record&) { return true; }));
  // A record's own date decides, by period and season together, so the cut file holds just what
  // the options should select from the whole one.
  const auto inSeason = [&c](const Record& r) {
    return c.period.Contains(r.date) && c.season.Contains(FindMonth(r.date));
  };
  const std::string cut = dir.Write("cut.plt", JoinIf(records, inSeason));
  // Both lists are needed: the fifth statistic takes its flow from the season's records but its
  // years from the period's.
  std::vector<Record> periodRecords, seasonRecords;
  for (const Record& r : records) {
    if (c.period.Contains(r.date)) periodRecords.push_back(r);
    if (inSeason(r)) seasonRecords.push_back(r);
  }

  for (FlowUnit unit : {FlowUnit::Inches, FlowUnit::Millimetres}) {
    for (LookupMode mode : {LookupMode::ValueGivenPOE, LookupMode::POEGivenValue}) {
      SCOPED_TRACE(UnitName(unit));
      Workbench onSeason, onCut;
      for (Workbench* w : {&onSeason, &onCut}) {
        w->Options().unit = unit;
        w->Text().lookup = mode;
        w->Text().txtPOE = "7.5";
        w->Text().txtProb = "0.01";
      }
      // onCut keeps the default season and period, as its file has already been cut to them.
      onSeason.Options().season = c.season;
      onSeason.Options().period = c.period;
      const CommandOutcome a = onSeason.Read(whole);
      const CommandOutcome b = onCut.Read(cut);
      ASSERT_TRUE(a.Ran()) << a.message;
      ASSERT_TRUE(b.Ran()) << b.message;

      // What the cut file shows is the expectation, corrected below in the two places where a
      // season differs from a cut file.
      Shown expected = ShownBy(onCut, b);
      if (!c.season.IsWholeYear()) {
        // The season's flow-day total, its last record left out, over the
        // years of the period's entries.
        float total = 0.0f;
        // Writing i + 1 < size() leaves out the last record and also holds for an empty list,
        // where size() - 1 would wrap round to a huge number.
        for (std::size_t i = 0; i + 1 < seasonRecords.size(); ++i) {
          const float flow = FlowOfCentimetres(seasonRecords[i].cm, unit);
          // The total is rounded to single after each addition, in the order of the file. Adding
          // in double and rounding once could give another last digit. Flows of zero or less add
          // nothing.
          if (flow > 0.0f) total = RoundToSingle(static_cast<double>(total) + flow);
        }
        // The whole file's 2310 records make 2310 / 365.25, about 6.32 years, however few of them
        // lie in the season.
        const float years = RoundToSingle(static_cast<double>(periodRecords.size()) / 365.25);
        expected.text.txtStDev =
            DoubleToText(RoundForDisplay2(RoundToSingle(static_cast<double>(total) / years)));
        // Makes sure that the correction matters: if both means were shown alike, the comparison
        // below could not tell which years were used.
        EXPECT_NE(expected.text.txtStDev, onCut.Text().txtStDev);
        // m counts from 0 while the season's months count from 1.
        for (int m = 0; m < 12; ++m)
          if (!c.season.Contains(m + 1)) expected.text.txtMonthlyDesignFlow[m] = "";
      }
      EXPECT_EQ(ShownBy(onSeason, a), expected);
      EXPECT_EQ(onSeason.State().LineCount, onCut.State().LineCount);
      // The year count in the state is still that of the season's own records; only the fifth
      // statistic goes by the period's years.
      EXPECT_EQ(onSeason.State().YearCount, onCut.State().YearCount);
      EXPECT_EQ(onSeason.State().FlowSample, onCut.State().FlowSample);
      // No bar for a month outside the season.
      ASSERT_TRUE(a.monthly && b.monthly);
      for (int m = 0; m < 12; ++m) {
        // A month outside the season holds NaN, which equals nothing, not even itself, so it is
        // tested with isnan.
        if (c.season.Contains(m + 1))
          EXPECT_EQ(a.monthly->monthly[m], b.monthly->monthly[m]);
        else
          EXPECT_TRUE(std::isnan(a.monthly->monthly[m])) << m;
      }

      // Recalculating and charting keep the season.
      onSeason.Text().txtPOE = onCut.Text().txtPOE = "33";
      // The lookup is set as well, so that the 33 typed as a probability is used in both rounds of
      // the mode loop.
      onSeason.Text().lookup = onCut.Text().lookup = LookupMode::ValueGivenPOE;
      const CommandOutcome ra = onSeason.Recalculate();
      const CommandOutcome rb = onCut.Recalculate();
      Shown recalculated = ShownBy(onCut, rb);
      // The mean flow does not depend on the probability typed, so the value worked out for the
      // first read still holds.
      recalculated.text.txtStDev = expected.text.txtStDev;
      for (int m = 0; m < 12; ++m)
        if (!c.season.Contains(m + 1)) recalculated.text.txtMonthlyDesignFlow[m] = "";
      EXPECT_EQ(ShownBy(onSeason, ra), recalculated);
      Shown chartA = ShownBy(onSeason, onSeason.PlotPOE());
      Shown chartB = ShownBy(onCut, onCut.PlotPOE());
      // Without a curve the comparison below would pass on two empty charts.
      EXPECT_FALSE(chartB.curve.empty());
      // The boxes are known to differ in the fifth statistic and the months outside the season,
      // and were compared above; here only the rest counts.
      chartA.text = chartB.text = {};
      EXPECT_EQ(chartA, chartB);
    }
  }
}

// {11, 3} wraps over the new year, {6, 6} is a single month, and {1, 12} is the whole year, which
// must match without any correction. In the last case the records end in 2005 before December, so
// only December 2004 is left.
INSTANTIATE_TEST_SUITE_P(
    Seasons, SeasonOfAFile,
    testing::Values(SeasonCase{"AprilToOctober", {4, 10}, {}},
                    SeasonCase{"NovemberToMarch", {11, 3}, {}}, SeasonCase{"June", {6, 6}, {}},
                    SeasonCase{"WholeYear", {1, 12}, {}},
                    SeasonCase{"WinterOfAPeriod", {11, 3}, {2000, 2003}},
                    SeasonCase{"DecemberOfAPeriod", {12, 12}, {2004, std::nullopt}}),
    [](const auto& test) { return std::string(test.param.name); });

TEST(Season, WithoutRecordsIsRefusedAndChangesNothing) {
  TempDir dir;
  // 1 January to 28 February 1999.
  const std::string path =
      dir.Write("winter.plt", JoinIf(Records(1999, 0, 59), [](const Record&) { return true; }));
  Workbench w;
  ASSERT_TRUE(w.Read(path).Ran());
  const FormText before = w.Text();
  // A copy, not a reference, so that it still holds the first read's sample when compared after
  // the second.
  const RankedSample sample = w.State().FlowSample;
  w.Options().season = {6, 8};
  const CommandOutcome r = w.Read(path);
  // value_or turns a read that was not refused into an empty text, which fails the comparison
  // instead of throwing.
  EXPECT_EQ(r.Refusal().value_or(""),
            "The file \"" + path + "\" holds no daily records in the season June to August.");
  EXPECT_EQ(r.fileError, PlotFileError::Kind::NoRecordsInSeason);
  EXPECT_EQ(w.Text(), before);
  EXPECT_EQ(w.State().FlowSample, sample);
}

// The result is filled in by hand, so this tests the choice and wording of the lines without
// reading any file.
TEST(Season, ResultLinesNameItAndShowNoDesignFlowOutsideIt) {
  RecordResult r;
  r.file = "f.plt";
  r.text.txtStDev = " 12.5";
  // All twelve months get a value, so a "-" for April can only come from the season and not from
  // an empty box.
  for (auto& box : r.text.txtMonthlyDesignFlow) box = " 1";
  r.options.unit = FlowUnit::Millimetres;
  r.options.period = {2000, 2003};
  r.options.season = {11, 3};
  const std::vector<ResultLine> lines = ResultLines(r);
  // Gives the value of the first line with this label, or "(none)", which lets a test state that a
  // line is absent.
  const auto value = [&lines](const std::string& label) {
    for (const ResultLine& l : lines)
      if (l.label == label) return l.value;
    return std::string("(none)");
  };
  EXPECT_EQ(lines[0].label, "File");
  EXPECT_EQ(lines[1].label, "Period");
  EXPECT_EQ(lines[2].label, "Season");
  EXPECT_EQ(lines[2].value, "November to March");
  // The label changes with the season, and the leading space of the box is gone from the value.
  EXPECT_EQ(value("Mean Seasonal Flow (mm)"), "12.5");
  EXPECT_EQ(value("Mean Annual Flow (mm)"), "(none)");
  EXPECT_EQ(value("March"), "1");
  EXPECT_EQ(value("April"), "-");
  EXPECT_EQ(value("October"), "-");
  EXPECT_EQ(value("November"), "1");

  r.options.season = {};
  const std::vector<ResultLine> plain = ResultLines(r);
  EXPECT_EQ(plain.size(), lines.size() - 1);  // no Season line
  EXPECT_EQ(plain[2].label, "Number of Days");
  EXPECT_EQ(plain[6].label, "Mean Annual Flow (mm)");
  EXPECT_EQ(plain[6].value, "12.5");
  // Without a season the months follow two heading lines and seven statistics, so January is at
  // index 9 and April at 2 + 7 + 3 = 12. Its value is shown again now that no season leaves it
  // out.
  EXPECT_EQ(plain[2 + 7 + 3].label, "April");
  EXPECT_EQ(plain[2 + 7 + 3].value, "1");
}

}  // namespace
}  // namespace drainedf
