/*
 * Checks that the ranked way to a replicate's figures, which works from the drawn years directly,
 * agrees bit for bit with the longer way, which copies the drawn records into a new snapshot and
 * takes the figures from that. A workbench reads a made-up record, YearBlocks divides the records
 * it holds into years, and the same draws go both ways. Refusals have to agree too, in message and
 * in file error. The order matters: set the options, read the record, ask Apply, and only then
 * build the RankedReplicates.
 */
#include "commands/ranked_replicates.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>

#include "synthetic_record.h"
#include "test_files.h"

namespace drainedf {
namespace {

// The flow in centimetres is the fifth of eight fields; the six beside it and the date are zeros.
std::string Line(const std::string& date, const std::string& centimetres) {
  return date + " 0 0 0 " + centimetres + " 0 0 0\r\n";
}

// Eight years of thirty records, their flows drawn from a few values with
// many ties, zeros of both signs and negative flows; a year of zeros alone;
// 1993's records split in two runs, the second after 1995's.
std::string TiedRecord() {
  // In inches these are 0, -0, 1, 2, -1, 0.0005, 3 and 2. As 5.08 stands twice, a tie at 2 inches
  // comes up about twice as often as any other value.
  const char* const flows[] = {"0", "-0", "2.54", "5.08", "-2.54", "0.00127", "7.62", "5.08"};
  std::uint32_t seed = 11;
  std::string text, later;
  char date[32];
  for (int year = 1990; year < 1998; ++year) {
    for (int d = 0; d < 30; ++d) {
      // The unsigned product wraps modulo 2^32 by the rules of the language, so the flows come out
      // the same on every run. The index is taken from bits 16 to 18, because the lowest bits of
      // such a generator repeat after a few steps.
      seed = seed * 1103515245u + 12345u;
      // The decimals run from .010 for d = 0 to .938 for d = 29, so the thirty dates of a year
      // rise and stay inside it.
      std::snprintf(date, sizeof date, "%d.%03d", year, 10 + d * 32);
      const std::string flow = year == 1992 ? "0" : flows[(seed >> 16) % 8];
      (year == 1993 && d >= 20 ? later : text) += Line(date, flow);
    }
    // This leaves 1993 with twenty records in its place and ten after those of 1995, which a
    // division into years that expects one unbroken run would get wrong.
    if (year == 1995) text += later;
  }
  return text;
}

// Two years of flows that add up beyond the single range in millimetres
// when 1990 is drawn twice, and a year of zeros.
std::string HugeRecord() {
  // 1.5e37 cm is 1.5e38 mm. One copy of 1990 adds up to 3e38, just below the largest single of
  // about 3.4e38; two copies add up to 6e38 and overflow.
  std::string text = Line("1990.1", "1.5e37") + Line("1990.2", "1.5e37");
  for (int d = 0; d < 400; ++d) text += Line("1991.5", "0");
  return text;
}

// Three years, 1991 alone with records from May to August.
std::string OneSummer() {
  std::string text;
  // In the season May to August only the three dates of 1991 count, as 1991.4 is late May and
  // 1991.6 early August. Draws without 1991 therefore leave no record in the season.
  for (const char* date : {"1990.05", "1990.9", "1991.4", "1991.5", "1991.6", "1992.1"})
    text += Line(date, "2.54");
  return text;
}

// Twelve years, 1961 to 1972, so a period such as 1963 to 1970 cuts years off both ends.
std::string SyntheticRecord() {
  synthetic::RecordOptions options;
  options.firstYear = 1961;
  options.years = 12;
  options.seed = 5;
  return synthetic::RecordText(options);
}

// The record's function also identifies it: the test compares the pointer with TiedRecord,
// HugeRecord and OneSummer to know what to expect of the case.
struct RankedCase {
  const char* name;
  std::string (*record)();
  LookupMode lookup;
  const char* typed;  // txtPOE or txtProb
  FlowUnit unit = FlowUnit::Inches;
  Period period = {};
  int yearStartMonth = 1;
  Season season = {};
};

// The same value to the bit, -0 apart from 0.
bool SameBits(double a, double b) {
  // Comparing the bits also lets a NaN match the same NaN, which == on doubles never does.
  return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

class RankedReplicatesOf : public testing::TestWithParam<RankedCase> {};

TEST_P(RankedReplicatesOf, GiveTheReadCommandsFiguresOnTheReplicatesRecords) {
  const RankedCase& c = GetParam();
  const TempDir dir;
  Workbench bench;
  // The typed text goes into the one box that this lookup starts from, txtPOE for a flow at a
  // given probability and txtProb for the reverse; the other box keeps its default.
  bench.Text().lookup = c.lookup;
  (c.lookup == LookupMode::ValueGivenPOE ? bench.Text().txtPOE : bench.Text().txtProb) = c.typed;
  bench.Options().unit = c.unit;
  bench.Options().period = c.period;
  bench.Options().yearStartMonth = c.yearStartMonth;
  bench.Options().season = c.season;
  ASSERT_TRUE(bench.Read(dir.Write("f.plt", c.record())).Ran());
  // The workbench has to keep this record until the last replicate, since the reference is used
  // again in each round.
  const PlotSnapshot& records = *bench.Records();
  ASSERT_TRUE(RankedReplicates::Apply(bench, records));
  // Guards the case itself: the flows as loaded must still include a negative one and a -0, or
  // ties between zeros of both signs would go untested. v == 0 holds for either zero, and signbit
  // picks out the negative one.
  if (c.record == TiedRecord) {
    const auto& f = records.flows;
    ASSERT_TRUE(std::any_of(f.begin(), f.end(), [](float v) { return v < 0.0f; }));
    ASSERT_TRUE(std::any_of(f.begin(), f.end(), [](float v) { return v == 0 && std::signbit(v); }));
  }
  // The blocks begin in the same month as the workbench's years; a case with 10 draws years that
  // start in October.
  const YearBlocks blocks(records, c.yearStartMonth);
  const RankedReplicates ranked(bench, records, blocks);
  // One vector is passed to every call, so whatever a replicate leaves in it must not reach the
  // figures of the next.
  std::vector<std::uint32_t> times;
  int refused = 0;
  for (std::uint64_t r = 0; r < 60; ++r) {
    SCOPED_TRACE(r);
    // Both ways start from these draws: BuildReplicate turns them into records for
    // FiguresOfReplicate, while Figures takes them as they are.
    const auto draws = DrawBlocks(7, r, blocks.Count());
    auto replicate = std::make_shared<PlotSnapshot>();
    ASSERT_TRUE(BuildReplicate(records, blocks, draws, *replicate));
    const ReplicateOutcome copied = FiguresOfReplicate(bench, replicate);
    const ReplicateOutcome read = ranked.Figures(draws, times);
    // Stops the test if only one way refuses. After this, looking at copied.figures alone is
    // enough before both optionals are dereferenced.
    ASSERT_EQ(read.figures.has_value(), copied.figures.has_value()) << copied.refusal;
    if (!copied.figures) {
      // A refusal is a valid outcome here and is counted for the check after the loop.
      ++refused;
      EXPECT_EQ(read.refusal, copied.refusal);
      EXPECT_EQ(read.fileError, copied.fileError);
      continue;
    }
    const ReplicateFigures& a = *read.figures;
    const ReplicateFigures& b = *copied.figures;
    EXPECT_TRUE(SameBits(a.annual, b.annual)) << a.annual << " " << b.annual;
    for (std::size_t m = 0; m < 12; ++m)
      EXPECT_TRUE(SameBits(a.monthly[m], b.monthly[m]))
          << m << ": " << a.monthly[m] << " " << b.monthly[m];
    for (std::size_t j = 0; j < kBandPoints; ++j)
      EXPECT_TRUE(SameBits(a.band[j], b.band[j])) << j << ": " << a.band[j] << " " << b.band[j];
  }
  // The huge record's replicates that draw 1990 twice are refused, and
  // those of the summer record that draw no year with a summer.
  EXPECT_EQ(refused > 0, c.record == HugeRecord || c.record == OneSummer);
}

// The typed flows are set against the tied record's values in inches: 2 hits the tie, -0.5 falls
// between -1 and the zeros, and -5 lies below them all. HugePoe needs millimetres, because in
// inches four flows of 1.5e37 cm add up to about 2.4e37, well inside the single range. A season
// such as {11, 3} runs over the turn of the year.
INSTANTIATE_TEST_SUITE_P(
    Records, RankedReplicatesOf,
    testing::Values(RankedCase{"SyntheticPoe", SyntheticRecord, LookupMode::ValueGivenPOE, "10"},
                    RankedCase{"SyntheticPoeWholeSlot",
                               SyntheticRecord,
                               LookupMode::ValueGivenPOE,
                               "50",
                               FlowUnit::Millimetres,
                               {1963, 1970}},
                    RankedCase{"SyntheticFlowWaterYears",
                               SyntheticRecord,
                               LookupMode::POEGivenValue,
                               "0.05",
                               FlowUnit::Inches,
                               {1965, {}},
                               10},
                    RankedCase{"SyntheticEmptyFlow", SyntheticRecord, LookupMode::POEGivenValue, "",
                               FlowUnit::Millimetres},
                    RankedCase{"TiedPoe", TiedRecord, LookupMode::ValueGivenPOE, "37.3"},
                    RankedCase{"TiedPoeZero", TiedRecord, LookupMode::ValueGivenPOE, "0"},
                    RankedCase{"TiedPoeAll", TiedRecord, LookupMode::ValueGivenPOE, "100"},
                    RankedCase{"TiedPoeNegatives", TiedRecord, LookupMode::ValueGivenPOE, "90"},
                    RankedCase{"TiedFlowOfATie", TiedRecord, LookupMode::POEGivenValue, "2"},
                    RankedCase{"TiedFlowBelowZero",
                               TiedRecord,
                               LookupMode::POEGivenValue,
                               "-0.5",
                               FlowUnit::Inches,
                               {},
                               4},
                    RankedCase{"TiedFlowBelowAll", TiedRecord, LookupMode::POEGivenValue, "-5"},
                    RankedCase{"HugePoe", HugeRecord, LookupMode::ValueGivenPOE, "10",
                               FlowUnit::Millimetres},
                    RankedCase{"SyntheticWinterPoe",
                               SyntheticRecord,
                               LookupMode::ValueGivenPOE,
                               "10",
                               FlowUnit::Inches,
                               {},
                               1,
                               {11, 3}},
                    RankedCase{"SyntheticSummerFlowWaterYears",
                               SyntheticRecord,
                               LookupMode::POEGivenValue,
                               "0.5",
                               FlowUnit::Millimetres,
                               {1963, 1970},
                               10,
                               {4, 9}},
                    RankedCase{"TiedAutumnPoe",
                               TiedRecord,
                               LookupMode::ValueGivenPOE,
                               "37.3",
                               FlowUnit::Inches,
                               {},
                               1,
                               {9, 11}},
                    RankedCase{"TiedOneMonthFlow",
                               TiedRecord,
                               LookupMode::POEGivenValue,
                               "-0.5",
                               FlowUnit::Inches,
                               {},
                               1,
                               {7, 7}},
                    RankedCase{"OneSummerPoe",
                               OneSummer,
                               LookupMode::ValueGivenPOE,
                               "50",
                               FlowUnit::Inches,
                               {},
                               1,
                               {5, 8}}),
    [](const testing::TestParamInfo<RankedCase>& i) { return std::string(i.param.name); });

// A P.O.E. typed out of range, and a NaN flow, are left to the read command
// on a copy of each replicate's records.
TEST(RankedReplicates, ApplyToAPOEInRangeAndFlowsThatAreNumbers) {
  const TempDir dir;
  Workbench bench;
  bench.Text().txtPOE = "10";
  ASSERT_TRUE(bench.Read(dir.Write("f.plt", TiedRecord())).Ran());
  const PlotSnapshot& records = *bench.Records();
  EXPECT_TRUE(RankedReplicates::Apply(bench, records));
  // The copy keeps the records read and the typed 10, so the season is all that differs.
  Workbench winter = bench;
  winter.Options().season = {11, 3};
  EXPECT_TRUE(RankedReplicates::Apply(winter, records));
  Workbench outOfRange = bench;
  outOfRange.Text().txtPOE = "101";
  EXPECT_FALSE(RankedReplicates::Apply(outOfRange, records));
  // One NaN among the 240 flows is enough. Every ordering comparison with it is false, so it has
  // no place in a ranking. Changing a copy leaves the workbench's own records as they were.
  PlotSnapshot withNaN = records;
  withNaN.flows[3] = std::nanf("");
  EXPECT_FALSE(RankedReplicates::Apply(bench, withNaN));
}

}  // namespace
}  // namespace drainedf
