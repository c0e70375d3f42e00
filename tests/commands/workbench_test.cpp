/*
 * Runs a workbench through its commands as a user would: text goes into the boxes, a command
 * follows, and the boxes, state, notes and charts are compared with expected figures. A read has
 * to come first, since recalculating or plotting before it does nothing. Files give flows in
 * centimetres and the figures are in inches, so 2.54 in a file is a flow of 1. Of n entries only n
 * - 1 records are asked for when the flows are ranked, so the last record of a full file reaches
 * the chart but not the sample. Refused commands are checked to leave the observed workbench as it
 * was.
 */
#include "commands/workbench.h"

#include <gtest/gtest.h>

#include <functional>

#include <filesystem>

#include "analysis/exact.h"
#include "case_table.h"
#include "observed.h"
#include "test_files.h"

namespace drainedf {
namespace {

TEST(WorkbenchRead, FillsEveryBoxFromTheSixDayFile) {
  Workbench w;
  const CommandOutcome r = w.Read(kSixDays);
  ASSERT_FALSE(r.IsRefused());
  EXPECT_TRUE(r.Ran());
  EXPECT_TRUE(r.result.notes.empty());
  const FormText& t = w.Text();
  EXPECT_EQ(t.txtNoOfPoints, " 6");
  // The ranked flows are 3, 2 and 1, so there are three flow days, and the average below is 6 / 3
  // = 2: days without flow do not enter it.
  EXPECT_EQ(t.txtFlowDays, " 3");
  EXPECT_EQ(t.txtMax, " 3");
  EXPECT_EQ(t.txtAvg, " 2");
  // Whatever its name says, this box holds the mean annual flow: 6 inches over 6 / 365.25 years is
  // 365.25.
  EXPECT_EQ(t.txtStDev, " 365.25");
  // Nothing was typed: 10 is what a new workbench starts with, and this lookup leaves it alone.
  EXPECT_EQ(t.txtPOE, "10");
  // 0.1 * 6 lies between slots: slot 1 of 3, 2, 1, 0, 0.
  EXPECT_EQ(t.txtProb, " 3");
  const std::array<std::string, 12> months = {" 0", " 1", " 0", " 2", " 0", " 0",
                                              " 3", " 0", " 0", " 0", " 0", " 0"};
  EXPECT_EQ(t.txtMonthlyDesignFlow, months);
  EXPECT_TRUE(w.FileRead());
  // The result: the file as given, the boxes, no note, the options.
  RecordResult expected;
  expected.file = kSixDays;
  expected.text = t;
  EXPECT_EQ(r.result, expected);

  const AnalysisState& s = w.State();
  EXPECT_EQ(s.DataFile, kSixDays);
  EXPECT_EQ(s.LineCount, 6);
  // The state holds the quotient in single precision, so the expected value is rounded the same
  // way; the unrounded double would not compare equal.
  EXPECT_EQ(s.YearCount, RoundToSingle(6 / 365.25));
  // The ranking starts at slot 1 and falls from there. The 10 that the chart shows is absent,
  // because five of the six records are ranked.
  EXPECT_EQ(s.FlowSample.Slots(), (std::vector<float>{0, 3, 2, 1, 0, 0, 0, 0}));

  // The chart reads all six records: 10, 3, 2, 1, 0, 0 inches.
  ASSERT_TRUE(r.exceedance);
  // The two days of 0 get no row, yet they stay in rowCount, so the number of rows must not be
  // used as the number of days.
  ASSERT_EQ(r.exceedance->rows.size(), 4u);
  EXPECT_EQ(r.exceedance->rows[0].flow, 10.0f);
  EXPECT_EQ(r.exceedance->rows[3].flow, 1.0f);
  EXPECT_EQ(r.exceedance->rowCount, 6);
  ASSERT_TRUE(r.monthly);
  EXPECT_EQ(r.monthly->monthly[6], 3.0f);
  // The annual series carries the flow of txtProb, not a figure of its own.
  EXPECT_EQ(r.monthly->annual[0], 3.0f);
}

// With this lookup the P.O.E. is the rank of the flow divided by the number of points, and txtPOE
// turns from input into output.
TEST(WorkbenchRead, ProbabilityFromFlowFeedsTheMonthlyFlows) {
  Workbench w;
  w.Text().lookup = LookupMode::POEGivenValue;
  w.Text().txtPOE = "1";  // overwritten by the lookup before the months use it
  ASSERT_FALSE(w.Read(kSixDays).IsRefused());
  // An empty flow becomes 0.125; the first flow not above it is slot 4 of 6.
  EXPECT_EQ(w.Text().txtProb, " 0.125");
  // 4 / 6 is 66.67 %, which the box shows to one decimal.
  EXPECT_EQ(w.Text().txtPOE, " 66.7");
  EXPECT_EQ(w.Text().txtMonthlyDesignFlow[1], " 1");
  EXPECT_EQ(w.Text().txtMonthlyDesignFlow[3], " 2");

  w.Text().txtProb = "2";
  ASSERT_TRUE(w.Recalculate().Ran());
  // Numbers written by a command carry a leading space; its absence here shows that the box was
  // not written to.
  EXPECT_EQ(w.Text().txtProb, "2");  // a typed flow is left as typed
  // A flow equal to the typed one counts as not above it, so 2 is found at slot 2, and 2 / 6 gives
  // 33.3.
  EXPECT_EQ(w.Text().txtPOE, " 33.3");
}

// Having nothing to do is a third outcome, neither run nor refused, so a caller cannot take "did
// not run" to mean "refused".
TEST(WorkbenchRecalculate, DoesNothingBeforeARead) {
  Workbench w;
  const Observed before = Observe(w);
  const CommandOutcome r = w.Recalculate();
  EXPECT_FALSE(r.Ran());
  EXPECT_FALSE(r.IsRefused());
  EXPECT_FALSE(r.exceedance);
  EXPECT_EQ(Observe(w), before);
  EXPECT_FALSE(w.FileRead());
}

TEST(WorkbenchRecalculate, RedoesOnlyTheProbabilityDependentResults) {
  Workbench w;
  ASSERT_FALSE(w.Read(kSixDays).IsRefused());
  EXPECT_TRUE(w.FileRead());
  // This has to be a copy: w.Text() gives access to the live boxes, which the next lines change.
  const FormText before = w.Text();
  w.Text().txtPOE = "50";
  const CommandOutcome r = w.Recalculate();
  ASSERT_TRUE(r.Ran());
  const FormText& t = w.Text();
  EXPECT_EQ(t.txtProb, " 0.5");  // 0.5 * 6 is whole: (1 + 0) / 2
  EXPECT_EQ(t.txtNoOfPoints, before.txtNoOfPoints);
  EXPECT_EQ(t.txtFlowDays, before.txtFlowDays);
  EXPECT_EQ(t.txtMax, before.txtMax);
  EXPECT_EQ(t.txtAvg, before.txtAvg);
  EXPECT_EQ(t.txtStDev, before.txtStDev);
  EXPECT_EQ(t.txtMonthlyDesignFlow[1], " 1");
  ASSERT_TRUE(r.monthly);
  EXPECT_EQ(r.monthly->annual[0], 0.5f);
}

TEST(WorkbenchRecalculate, ReadsAFileChangedOnDiskAgainAsAWhole) {
  const TempDir dir;
  std::string text;
  // Ten equal days of 1 inch, so that the larger flow added later is bound to show in the maximum
  // and at the top of the ranking.
  for (int i = 0; i < 10; ++i) text += Line("1990.5", "2.54");
  const std::string path = dir.Write("f.plt", text);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());

  // The 25.4 stands before a closing 0 because the last record is not ranked; at the end of the
  // file it would miss slot 1 and txtMax.
  dir.Write("f.plt", text + Line("1990.6", "25.4") + Line("1990.7", "0"));
  const CommandOutcome r = w.Recalculate();
  ASSERT_TRUE(r.Ran());
  EXPECT_EQ(w.State().LineCount, 12);
  EXPECT_EQ(w.State().YearCount, RoundToSingle(12 / 365.25));
  EXPECT_EQ(w.State().FlowSample.Slots()[1], 10.0f);
  EXPECT_EQ(r.exceedance->n, 12);
  EXPECT_EQ(r.exceedance->rows[0].flow, 10.0f);
  EXPECT_EQ(w.Text().txtNoOfPoints, " 12");
  EXPECT_EQ(w.Text().txtMax, " 10");
  EXPECT_EQ(r.result.notes, std::vector<std::string>{kFileChangedNote});
}

// A read that is refused: the file it is given (made in a folder of the
// test's own), the probability typed, and the message, with PATH for the
// file's path.
struct RefusedReadCase {
  const char* name;
  // Gives the path to read, after writing the file where the case needs one; "missing file" only
  // names a path.
  std::function<std::string(const TempDir& dir)> file;
  // Cases about the file itself use a valid 10, so that their refusal can come from nothing but
  // the file.
  const char* poe;
  const char* message;
};
DRAINEDF_PRINTS_CASE_NAME(RefusedReadCase)

std::string Written(const TempDir& dir, const std::string& text) {
  return dir.Write("case.plt", text);
}
// A file that reads without complaint, so the refusals that use it are due to the typed
// probability.
const std::string kGood = Line("1990.1", "2.54") + Line("1990.2", "5.08") + Line("1990.3", "0");

const RefusedReadCase kRefusedReads[] = {
    {"missing file", [](const TempDir& dir) { return dir.Path("none.plt"); }, "10",
     "Cannot open the file \"PATH\":\nNo such file or directory."},
    {"folder", [](const TempDir& dir) { return dir.path(); }, "10",
     "Cannot open the file \"PATH\":\nIs a directory."},
    {"empty file", [](const TempDir& dir) { return Written(dir, ""); }, "10",
     "The file holds no daily records: PATH"},
    {"number beyond single range",
     [](const TempDir& dir) { return Written(dir, Line("1990.1", "1e39")); }, "10",
     "Cannot analyse the file \"PATH\":\nline 1, item 5 (\"1e39\") is beyond the range of "
     "single-precision numbers."},
    // Three flows of 3e38 cm read: 3.5e38 inches in all.
    {"flows adding up beyond single range",
     [](const TempDir& dir) {
       // Each flow fits a single on its own (3e38 / 2.54 is about 1.18e38), but three of them pass
       // its limit of about 3.4e38. The closing 0 takes the place of the unranked last record, so
       // that all three are added.
       return Written(dir, Line("1990.1", "3e38") + Line("1990.2", "3e38") + Line("1990.3", "3e38")
                               + Line("1990.4", "0"));
     },
     "10",
     "Cannot analyse the file \"PATH\":\nits daily flows add up beyond the range of "
     "single-precision numbers."},
    // 1.2e38 inches in all, over 3 / 365.25 years.
    {"mean annual flow beyond single range",
     [](const TempDir& dir) {
       // The sum still fits here; dividing by 3 / 365.25 years multiplies it by about 122, to some
       // 1.4e40, and only that is too large.
       return Written(dir, Line("1990.1", "3e38") + Line("1990.2", "0") + Line("1990.3", "0"));
     },
     "10",
     "Cannot analyse the file \"PATH\":\nits mean annual flow is beyond the range of "
     "single-precision numbers."},
    {"probability above 100", [](const TempDir& dir) { return Written(dir, kGood); }, "150",
     kProbabilityRangeMessage},
    {"probability below 0", [](const TempDir& dir) { return Written(dir, kGood); }, "-0.5",
     kProbabilityRangeMessage},
    {"probability beyond double range", [](const TempDir& dir) { return Written(dir, kGood); },
     "1e400", kProbabilityRangeMessage},
};

class RefusedRead : public ::testing::TestWithParam<RefusedReadCase> {};

TEST_P(RefusedRead, ChangesNothing) {
  const RefusedReadCase& c = GetParam();
  const TempDir dir;
  const std::string path = c.file(dir);
  std::string message = c.message;
  // The probability message names no file, so finding no PATH is a normal case.
  if (const auto at = message.find("PATH"); at != std::string::npos) message.replace(at, 4, path);
  // The first round starts from an empty workbench, the second from one with results, which a
  // refusal has to keep as well.
  for (bool readFirst : {false, true}) {
    Workbench w;
    if (readFirst) {
      ASSERT_FALSE(w.Read(kSixDays).IsRefused());
    }
    // Typed before the state is observed, so the unusable text itself is part of what must be left
    // in place.
    w.Text().txtPOE = c.poe;
    const Observed before = Observe(w);
    const CommandOutcome r = w.Read(path);
    EXPECT_EQ(r.Refusal().value_or(""), message);
    EXPECT_FALSE(r.Ran());
    EXPECT_EQ(Observe(w), before);
  }
}

INSTANTIATE_TEST_SUITE_P(Reads, RefusedRead, ::testing::ValuesIn(kRefusedReads), CaseName());

TEST(WorkbenchCommands, RecalculateRefusesAFileThatIsGoneAndPlotDrawsWhatWasRead) {
  const TempDir dir;
  const std::string path = dir.Write("f.plt", Line("1990.1", "2.54") + Line("1990.2", "0"));
  Workbench w;
  const CommandOutcome read = w.Read(path);
  ASSERT_FALSE(read.IsRefused());
  std::filesystem::remove(path);
  w.Text().txtPOE = "50";
  const Observed before = Observe(w);
  const CommandOutcome r = w.Recalculate();
  EXPECT_TRUE(r.IsRefused());
  EXPECT_EQ(Observe(w), before);
  // Plotting works from the records already read, so it succeeds although the file is still gone.
  const CommandOutcome p = w.PlotPOE();
  ASSERT_TRUE(p.Ran());
  ASSERT_TRUE(p.exceedance);
  EXPECT_EQ(p.exceedance->rows.size(), read.exceedance->rows.size());
  EXPECT_EQ(p.exceedance->rows[0].flow, read.exceedance->rows[0].flow);
  EXPECT_EQ(Observe(w), before);

  // Out of range while "Calculate Value Given P.O.E." is selected.
  dir.Write("f.plt", Line("1990.1", "2.54") + Line("1990.2", "0"));
  w.Text().txtPOE = "101";
  EXPECT_EQ(w.Recalculate().Refusal().value_or(""), kProbabilityRangeMessage);
  // Any text is fine while the POE is computed from a flow.
  w.Text().lookup = LookupMode::POEGivenValue;
  EXPECT_FALSE(w.Recalculate().IsRefused());
}

// Misreadings that leave the results as they are get a note: text where
// numbers should stand, records past those the entries take, a P.O.E. at
// either end of the ranking.
struct MisreadingCase {
  const char* name;
  // A function rather than a string, so the long text is built only when its case runs.
  std::string (*text)();
  const char* poe;
  // The complete list in order: an extra note fails the case just as a missing one does.
  std::vector<std::string> notes;
};
DRAINEDF_PRINTS_CASE_NAME(MisreadingCase)

std::string ManyLinesWithTextAt(int lines, int at) {
  // Lines count from 1, as in the notes, and exactly one of them holds text in place of its flow.
  std::string text;
  for (int i = 1; i <= lines; ++i) text += Line("1990.1", i == at ? "n/a" : "2.54");
  return text;
}

// A record is eight items with the flow as the fifth, wherever the lines break. The letter has 13
// items, so one complete record; only ".5" among them is a number, which leaves 12 to be noted.
const MisreadingCase kMisreadings[] = {
    {"nothing to note", [] { return Line("1990.1", "2.54") + Line("1990.2", "-.5e1"); }, "10", {}},
    {"a word for a flow",
     [] { return Line("1990.1", "2.54") + Line("1990.2", "dry") + Line("1990.3", "+5.08"); },
     "10",
     {"1 item of the file is not a number; the first is on line 2: \"dry\""}},
    {"a text file read as zeros",
     [] { return std::string("Dear engineer, the flows\r\nare in the next file. -- .5 - .\r\n"); },
     "10",
     {FewerRecordsNote(1, 3),
      "12 items of the file are not numbers; the first is on line 1: \"Dear\"", kNoFlowDayNote}},
    {"text far into a file read in parts",
     [] { return ManyLinesWithTextAt(90000, 77777); },
     "10",
     {"1 item of the file is not a number; the first is on line 77777: \"n/a\""}},
    {"two records on a line",
     [] {
       // Sixteen items on the first line make two records, so the file has one record more than it
       // has lines.
       return "1990.1 0 0 0 2.54 0 0 0 1990.2 0 0 0 5.08 0 0 0\r\n" + Line("1990.3", "7.62")
              + Line("1990.4", "0");
     },
     "10",
     {"The file holds 4 records on 3 lines; only the first 3 were analysed."}},
    {"a P.O.E. of 0",
     [] { return Line("1990.1", "2.54") + Line("1990.2", "0"); },
     "0",
     {PoeAtTheEndNote(true)}},
    {"letters read as a P.O.E. of 0",
     [] { return Line("1990.1", "2.54") + Line("1990.2", "0"); },
     "abc",
     {PoeAtTheEndNote(true)}},
    {"a P.O.E. of 100",
     [] { return Line("1990.1", "2.54") + Line("1990.2", "0"); },
     "100",
     {PoeAtTheEndNote(false)}},
};

class Misreading : public ::testing::TestWithParam<MisreadingCase> {};

TEST_P(Misreading, IsNotedAndTheResultsStay) {
  const MisreadingCase& c = GetParam();
  const TempDir dir;
  const std::string path = Written(dir, c.text());
  Workbench w;
  w.Text().txtPOE = c.poe;
  const CommandOutcome r = w.Read(path);
  ASSERT_TRUE(r.Ran()) << r.Refusal().value_or("");
  EXPECT_EQ(r.result.notes, c.notes);
  // The P.O.E. note stays with every command on the figures.
  const CommandOutcome again = w.Recalculate();
  ASSERT_TRUE(again.Ran());
  EXPECT_EQ(again.result.notes, c.notes);
}

INSTANTIATE_TEST_SUITE_P(Reads, Misreading, ::testing::ValuesIn(kMisreadings), CaseName());

TEST(WorkbenchCommands, NotesMissingRecordsAndDryFiles) {
  const TempDir dir;
  // Three records and three empty lines: six entries, five records asked for.
  const std::string shortFile =
      dir.Write("short.plt", Line("1990.1", "2.54") + Line("1990.2", "0") + Line("1990.3", "5.08")
                                 + "\r\n\r\n\r\n");
  Workbench w;
  CommandOutcome r = w.Read(shortFile);
  ASSERT_FALSE(r.IsRefused());
  EXPECT_EQ(r.result.notes,
            std::vector<std::string>{"The file holds 3 complete records for 6 entries; the missing "
                                     "days count as days without flow."});
  // Points are entries, not records: three records and three empty lines give 6.
  EXPECT_EQ(w.Text().txtNoOfPoints, " 6");
  EXPECT_EQ(w.Text().txtFlowDays, " 2");
  // Only 2 and 1 are flows; the record of 0 and the missing days are all zeros in the ranking.
  EXPECT_EQ(w.State().FlowSample.Slots(), (std::vector<float>{0, 2, 1, 0, 0, 0, 0, 0}));

  // An empty last line is the usual case: the records asked for are there.
  const std::string usual =
      dir.Write("usual.plt", Line("1990.1", "2.54") + Line("1990.2", "0") + "\r\n");
  EXPECT_TRUE(w.Read(usual).result.notes.empty());

  // The negative flow does not count as a flow day, nor does it pull a figure below 0. With no
  // flow days at all the average shows 0 instead of a division by zero.
  const std::string dry =
      dir.Write("dry.plt", Line("1990.1", "0") + Line("1990.2", "-1") + Line("1990.3", "0"));
  r = w.Read(dry);
  ASSERT_FALSE(r.IsRefused());
  EXPECT_EQ(r.result.notes, std::vector<std::string>{kNoFlowDayNote});
  EXPECT_EQ(w.Text().txtFlowDays, " 0");
  EXPECT_EQ(w.Text().txtMax, " 0");
  EXPECT_EQ(w.Text().txtAvg, " 0");
  EXPECT_EQ(w.Text().txtStDev, " 0");
}

TEST(WorkbenchCommands, ASecondFileReplacesEveryResult) {
  const TempDir dir;
  std::string text;
  // 0.254 cm is 0.1 inch, so the flows climb from 0.1 to 4 inches with no two alike.
  for (int i = 1; i <= 40; ++i) text += Line("2001.05", (std::to_string(i * 0.254)).c_str());
  const std::string other = dir.Write("other.plt", text);
  Workbench w;
  ASSERT_FALSE(w.Read(kSixDays).IsRefused());
  ASSERT_FALSE(w.Read(other).IsRefused());
  Workbench fresh;
  ASSERT_FALSE(fresh.Read(other).IsRefused());
  // Equality with a workbench that never saw the first file shows that nothing is left over, such
  // as flows in months that the second file does not have.
  EXPECT_EQ(Observe(w), Observe(fresh));
  EXPECT_EQ(w.State().DataFile, other);
  EXPECT_EQ(w.Text().txtNoOfPoints, " 40");
}

TEST(WorkbenchPlot, DrawsTheExceedanceChartOnlyOnceAFileIsAnalysed) {
  Workbench w;
  EXPECT_FALSE(w.PlotPOE().Ran());
  ASSERT_FALSE(w.Read(kSixDays).IsRefused());
  const CommandOutcome p = w.PlotPOE();
  ASSERT_TRUE(p.exceedance);
  EXPECT_EQ(p.exceedance->rows.size(), 4u);
  // The monthly chart shows what the boxes hold, typed text included.
  w.Text().txtMonthlyDesignFlow[6] = "7.5";
  // Text that is no number reads as 0, and the annual series below takes that 0 from the box.
  w.Text().txtProb = "oops";
  const MonthlyTable m = w.PlotMonthlyFlows();
  EXPECT_EQ(m.monthly[6], 7.5f);
  EXPECT_EQ(m.monthly[3], 2.0f);
  EXPECT_EQ(m.annual[5], 0.0f);
  EXPECT_EQ(w.Text().txtMonthlyDesignFlow[6], "7.5");
}

// The design point is the lookup's pair as the boxes hold it afterwards.
TEST(WorkbenchDesignPoint, FollowsEveryLookupAndNothingElse) {
  Workbench w;
  EXPECT_FALSE(w.Recalculate().designPoint);  // before any read
  EXPECT_FALSE(w.PlotPOE().designPoint);

  // Flow from POE: the flow written into txtProb at the typed POE.
  CommandOutcome r = w.Read(kSixDays);
  EXPECT_EQ(r.designPoint, (DesignPoint{3.0, 10.0}));
  w.Text().txtPOE = "50";
  EXPECT_EQ(w.Recalculate().designPoint, (DesignPoint{0.5, 50.0}));
  w.Text().txtPOE = " 25abc";  // the value typed text reads as
  // 0.25 * 6 = 1.5 lies between slots, so the next one, slot 2, gives the flow of 2.
  EXPECT_EQ(w.Recalculate().designPoint, (DesignPoint{2.0, 25.0}));

  // POE from flow: the typed flow at the POE written into txtPOE.
  w.Text().lookup = LookupMode::POEGivenValue;
  w.Text().txtProb = "2";
  // The pair is taken from the box, so it is the rounded 33.3 and not 2 / 6 in full; that is why
  // an exact comparison holds.
  EXPECT_EQ(w.Recalculate().designPoint, (DesignPoint{2.0, 33.3}));
  w.Text().txtProb = "";  // the lookup puts in 0.125
  EXPECT_EQ(w.Read(kSixDays).designPoint, (DesignPoint{0.125, 66.7}));

  // A refused command and the panel's redraw carry none.
  w.Text().lookup = LookupMode::ValueGivenPOE;
  w.Text().txtPOE = "150";
  EXPECT_FALSE(w.Recalculate().designPoint);
  EXPECT_FALSE(w.Read(kSixDays).designPoint);
  EXPECT_FALSE(w.PlotPOE().designPoint);
}

}  // namespace
}  // namespace drainedf
