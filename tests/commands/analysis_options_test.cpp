// The period and the unit: a period analyses what a file cut to the period's
// records gives, and millimetres follow the arithmetic of inches with the
// other factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "analysis/exact.h"
#include "analysis/text_number.h"
#include "case_table.h"
#include "commands/workbench.h"
#include "cut_records.h"
#include "test_files.h"

namespace drainedf {
namespace {

// A bound left as std::nullopt is an open end: Years(std::nullopt, 2001) runs from the first
// record through 2001.
Period Years(std::optional<int> first, std::optional<int> last) { return Period{first, last}; }

struct PeriodCase {
  const char* name;
  Period period;
};
DRAINEDF_PRINTS_CASE_NAME(PeriodCase)

class OnAPeriod : public ::testing::TestWithParam<PeriodCase> {};

// Two workbenches run the same commands: one reads the whole file with the period set, the other a
// file that Join has already cut, with no period. A record wrongly kept or lost at either end
// shows as a difference between them.
TEST_P(OnAPeriod, TheCommandsGiveWhatTheFileCutToItsRecordsGives) {
  const PeriodCase& c = GetParam();
  TempDir dir;
  // 1999-03-10 to about 2005-07: a start and an end in the middle of a
  // month, the leap years 2000 and 2004.
  const std::vector<Record> records = Records(1999, 68, 2310);
  const std::string whole = dir.Write("whole.plt", Join(records, {}));
  for (LookupMode mode : {LookupMode::ValueGivenPOE, LookupMode::POEGivenValue}) {
    const std::string cut = dir.Write("cut.plt", Join(records, c.period));
    Workbench onPeriod, onCut;
    // Both boxes are filled in either mode, so the two workbenches start from the same text and
    // differ only in file and period.
    for (Workbench* w : {&onPeriod, &onCut}) {
      w->Text().lookup = mode;
      w->Text().txtPOE = "7.5";
      w->Text().txtProb = "0.01";
    }
    onPeriod.Options().period = c.period;
    const CommandOutcome a = onPeriod.Read(whole);
    const CommandOutcome b = onCut.Read(cut);
    ASSERT_TRUE(a.Ran()) << a.message;
    ASSERT_TRUE(b.Ran()) << b.message;
    EXPECT_EQ(ShownBy(onPeriod, a), ShownBy(onCut, b));
    EXPECT_EQ(onPeriod.State().LineCount, onCut.State().LineCount);
    EXPECT_EQ(onPeriod.State().YearCount, onCut.State().YearCount);
    // The years to choose from are the whole file's, whatever the period.
    EXPECT_EQ(onPeriod.RecordYears(), (Period{1999, 2005}));

    // Recalculating and charting keep the period.
    onPeriod.Text().txtPOE = onCut.Text().txtPOE = "33";
    // On the second pass this also moves both workbenches away from POEGivenValue, so the
    // recalculation cannot lean on the lookup of the read.
    onPeriod.Text().lookup = onCut.Text().lookup = LookupMode::ValueGivenPOE;
    const CommandOutcome ra = onPeriod.Recalculate();
    const CommandOutcome rb = onCut.Recalculate();
    EXPECT_EQ(ShownBy(onPeriod, ra), ShownBy(onCut, rb));
    const CommandOutcome pa = onPeriod.PlotPOE();
    const CommandOutcome pb = onCut.PlotPOE();
    EXPECT_EQ(ShownBy(onPeriod, pa).curve.size(), ShownBy(onCut, pb).curve.size());
    EXPECT_EQ(ShownBy(onPeriod, pa), ShownBy(onCut, pb));
  }
}

// Of the 2310 records from 10 March 1999, 297 fall in 1999, 366 in 2000 and the last 186 in 2005,
// up to 5 July. The cases therefore cut at year ends, inside a leap year and at both ragged ends
// of the file.
INSTANTIATE_TEST_SUITE_P(
    Periods, OnAPeriod,
    ::testing::Values(PeriodCase{"open start", Years(std::nullopt, 2001)},
                      PeriodCase{"open end", Years(2003, std::nullopt)},
                      PeriodCase{"one leap year", Years(2000, 2000)},
                      PeriodCase{"one common year", Years(2002, 2002)},
                      PeriodCase{"the first, part of a year", Years(1999, 1999)},
                      PeriodCase{"the last, cut in mid-month", Years(2005, 2005)},
                      PeriodCase{"reaching past both ends", Years(1990, 2030)},
                      PeriodCase{"leap to leap", Years(2000, 2004)}),
    CaseName());

// The words are the tail of the refusal: the period as the message spells it out.
struct EmptyPeriodCase {
  const char* name;
  Period period;
  const char* words;
};
DRAINEDF_PRINTS_CASE_NAME(EmptyPeriodCase)

class WithoutRecords : public ::testing::TestWithParam<EmptyPeriodCase> {};

// A good read comes first, so that there are results which the refused read could spoil.
TEST_P(WithoutRecords, APeriodIsRefusedAndChangesNothing) {
  const EmptyPeriodCase& c = GetParam();
  TempDir dir;
  // 800 days from 1 January 1999 end on 10 March 2001, so a period from 2002 finds nothing.
  const std::string whole = dir.Write("whole.plt", Join(Records(1999, 0, 800), {}));
  Workbench w;
  ASSERT_TRUE(w.Read(whole).Ran());
  // Copies, not references: after the second read a reference would only be compared with itself.
  const FormText before = w.Text();
  const RankedSample sample = w.State().FlowSample;
  w.Options().period = c.period;
  const CommandOutcome r = w.Read(whole);
  EXPECT_EQ(r.Refusal().value_or(""),
            "The file \"" + whole + "\" holds no daily records " + c.words + ".");
  EXPECT_EQ(w.Text(), before);
  EXPECT_EQ(w.State().FlowSample, sample);
}

// 1999 and 2000 both have records, so the last case would run if the two years were swapped into
// order; a reversed period has to be refused as it stands.
INSTANTIATE_TEST_SUITE_P(
    Periods, WithoutRecords,
    ::testing::Values(EmptyPeriodCase{"before the file", Years(1980, 1998), "from 1980 to 1998"},
                      EmptyPeriodCase{"after the file", Years(2002, std::nullopt),
                                      "from 2002 to the last record"},
                      EmptyPeriodCase{"up to before the file", Years(std::nullopt, 1998),
                                      "from the first record to 1998"},
                      EmptyPeriodCase{"ending before it starts", Years(2000, 1999),
                                      "from 2000 to 1999"}),
    CaseName());

// The summary of six days computed here step by step, in millimetres.
TEST(Millimetres, FollowTheArithmeticOfInchesWithTheOtherFactor) {
  const float cm[] = {2.54f, 0.0f, 5.08f, 0.0f, 7.62f};  // the five records read
  float total = 0.0f;
  std::vector<float> flowDays;
  for (float c : cm) {
    // Multiplied in double, then rounded to single at each step. Summing in double and rounding
    // once could differ in the last digits, so the order of the roundings matters.
    const float mm = RoundToSingle(static_cast<double>(c) * 10.0);
    // Dry days are no flow days, but they stay in the ranked sample, as the five slots listed for
    // txtProb show.
    if (mm > 0.0f) {
      total = RoundToSingle(static_cast<double>(total) + mm);
      flowDays.push_back(mm);
    }
  }
  // Six days make up the time span although five records are read.
  const float years = RoundToSingle(6 / 365.25);
  const float mean = RoundToSingle(static_cast<double>(total) / years);

  Workbench w;
  w.Options().unit = FlowUnit::Millimetres;
  ASSERT_TRUE(w.Read(kSixDays).Ran());
  const FormText& t = w.Text();
  EXPECT_EQ(t.txtFlowDays, " 3");
  // The flows happen to rise through the file, so flowDays[2] is the largest. The average over
  // flow days is 152.4 / 3 = 50.8, which equals the middle flow flowDays[1].
  EXPECT_EQ(t.txtMax, DoubleToText(RoundForDisplay3(flowDays[2])));
  EXPECT_EQ(t.txtMax, " 76.2");
  EXPECT_EQ(t.txtAvg, DoubleToText(RoundForDisplay3(flowDays[1])));
  // txtStDev shows the mean annual flow, not a deviation: 152.4 mm over 6 / 365.25 years is about
  // 9277.35.
  EXPECT_EQ(t.txtStDev, DoubleToText(RoundForDisplay2(mean)));
  EXPECT_EQ(t.txtProb, " 76.2");  // slot 1 of 76.2, 50.8, 25.4, 0, 0

  // The lookup's fallback flow is 0.125 in/day in millimetres.
  w.Text().lookup = LookupMode::POEGivenValue;
  // 0.125 times 25.4 gives the 3.175 expected below, and slot 4 of 6 gives 66.7 %.
  w.Text().txtProb = "";
  ASSERT_TRUE(w.Recalculate().Ran());
  EXPECT_EQ(w.Text().txtProb, " 3.175");
  EXPECT_EQ(w.Text().txtPOE, " 66.7");  // three flows above 3.175: slot 4 of 6 entries

  // Back to inches: today's figures.
  w.Options().unit = FlowUnit::Inches;
  w.Text().lookup = LookupMode::ValueGivenPOE;
  w.Text().txtPOE = "10";
  ASSERT_TRUE(w.Read(kSixDays).Ran());
  EXPECT_EQ(w.Text().txtMax, " 3");
  // The flows are 1, 2 and 3 inches: 6 inches over 6 / 365.25 years.
  EXPECT_EQ(w.Text().txtStDev, " 365.25");
}

TEST(Millimetres, EveryFlowIsTheCentimetresTimesTenInSinglePrecision) {
  TempDir dir;
  const std::vector<Record> records = Records(2001, 0, 730);
  const std::string path = dir.Write("two.plt", Join(records, {}));
  Workbench inches, millimetres;
  millimetres.Options().unit = FlowUnit::Millimetres;
  ASSERT_TRUE(inches.Read(path).Ran());
  const CommandOutcome r = millimetres.Read(path);
  ASSERT_TRUE(r.Ran());
  // The charted flows, in order: each the ranked centimetres times 10.
  std::vector<float> expected;
  for (const Record& rec : records)
    expected.push_back(RoundToSingle(static_cast<double>(rec.cm) * 10.0));
  // The exceedance rows run from the largest flow down, so the expected flows are sorted the same
  // way before they are matched by index.
  std::sort(expected.begin(), expected.end(), std::greater<float>());
  ASSERT_TRUE(r.exceedance);
  for (std::size_t i = 0; i < r.exceedance->rows.size(); ++i)
    EXPECT_EQ(r.exceedance->rows[i].flow, expected[i]) << i;
}

}  // namespace
}  // namespace drainedf
