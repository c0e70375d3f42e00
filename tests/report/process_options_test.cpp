// The command line of the real executable: options before or after the
// files, "--", values that the options refuse (exit status 2, in our
// words), and the README's commands on the examples.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "run_process.h"
#include "test_files.h"

namespace drainedf {
namespace {

// Runs the built executable as a child process and compares its exit status, standard output and
// standard error with literal expectations. One parameterized test takes rows of refused arguments
// and adds them to a report command that is otherwise complete, so that the row alone causes the
// refusal. Plain tests then cover refusals that come from how arguments are combined, the placing
// of options around the files, and complete reports on the example records. Status 2 stands for a
// command line that is refused, status 1 for a command line that is accepted but a file that
// fails. The messages and figures are written out here in full, so a change of wording or rounding
// in the program must be made here too.
const std::string kDrainedf = DRAINEDF_EXE;
const std::string kExamples = std::string(DRAINEDF_FIXTURES) + "/../../examples";
const std::string kSample = kExamples + "/sample.plt";
const std::string kMeasured = kExamples + "/measured.csv";
const std::string kSixDays = std::string(DRAINEDF_FIXTURES) + "/six_days.plt";

// One refused command line. The name becomes the last part of the test's name, so it must be
// unique among the rows and hold only letters, digits and underscores, as GoogleTest demands.
struct BadValue {
  const char* name;
  std::vector<std::string> args;
  // The whole message up to the blank line before the usage, not an excerpt: the test compares it
  // for equality.
  std::string message;  // after "drainedf: "
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// BadValue. Without it a failing row would be printed as the raw bytes of the struct.
void PrintTo(const BadValue& c, std::ostream* os) { *os << c.name; }

class BadValues : public testing::TestWithParam<BadValue> {};

// A value that an option refuses is a usage error: exit status 2, the
// message in our words on standard error, then the usage; nothing on
// standard output.
TEST_P(BadValues, ExitWithStatusTwoAndSayWhatIsWrong) {
  // The file comes before the row's arguments so that a row can end the command line. With
  // {"--seed"} nothing follows the option, and the program must say that a value is needed; a file
  // placed after it could be taken for the seed.
  std::vector<std::string> args = {"--report", kSixDays};
  args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
  const ProcessRun run = RunProcess(kDrainedf, args);
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.out, "");
  // If the usage is absent, find gives npos and substr keeps the whole text, so a message printed
  // without any usage could still be equal here. The next check rules that out.
  EXPECT_EQ(run.err.substr(0, run.err.find("\n\nUsage:\n")), "drainedf: " + GetParam().message);
  EXPECT_NE(run.err.find("\n\nUsage:\n"), std::string::npos);
}

// The rows keep apart text that cannot be read as the option's value and numbers that can be read
// but lie out of range. For --replicates, 100.5 is answered with "takes a whole number", while 1e6
// is read as 1000000 and answered with the limits 100 to 100000. Repeated values are found by
// number, not by spelling: 10 and 1e1 are the same return period. The row with --season before
// "--" shows that the two dashes are not taken as the option's value.
INSTANTIATE_TEST_SUITE_P(
    Options, BadValues,
    testing::Values(
        BadValue{"SeasonOfOneMonth",
                 {"--season", "4"},
                 "--season takes two months from 1 to 12, FIRST-LAST (4-10, 11-3), not \"4\""},
        BadValue{"SeasonOfWords",
                 {"--season", "apr-oct"},
                 "--season takes two months from 1 to 12, FIRST-LAST (4-10, 11-3), not "
                 "\"apr-oct\""},
        BadValue{"SeasonOfThreeMonths",
                 {"--season", "4-10-2"},
                 "--season takes two months from 1 to 12, FIRST-LAST (4-10, 11-3), not "
                 "\"4-10-2\""},
        BadValue{"SeasonBeyondDecember",
                 {"--season", "13-2"},
                 "A season runs from a month to a month, each from 1 to 12 (11-3 is November to "
                 "March); 13-2 is not."},
        BadValue{"SeasonFromMonthZero",
                 {"--season", "0-5"},
                 "A season runs from a month to a month, each from 1 to 12 (11-3 is November to "
                 "March); 0-5 is not."},
        BadValue{"YearStartBeyondDecember",
                 {"--year-start", "13"},
                 "The year starts in a month from 1 to 12; 13 is not."},
        BadValue{"YearStartOfAFraction",
                 {"--year-start", "1.5"},
                 "--year-start takes a month from 1 to 12, not \"1.5\""},
        BadValue{"YearStartOfAWord",
                 {"--year-start", "oct"},
                 "--year-start takes a month from 1 to 12, not \"oct\""},
        BadValue{"DurationOfNoDays",
                 {"--durations", "0"},
                 "A duration is a whole number of days from 1 to 30; 0 is not."},
        BadValue{"DurationBeyondThirtyDays",
                 {"--durations", "1,31"},
                 "A duration is a whole number of days from 1 to 30; 31 is not."},
        BadValue{"DurationGivenTwice", {"--durations", "2,3,2"}, "The duration 2 is given twice."},
        BadValue{"DurationsWithAGap",
                 {"--durations", "1,,2"},
                 "--durations takes whole numbers of days separated by commas (1,2,3), not "
                 "\"1,,2\""},
        BadValue{"DurationOfAFraction",
                 {"--durations", "2.5"},
                 "--durations takes whole numbers of days separated by commas (1,2,3), not "
                 "\"2.5\""},
        BadValue{"NoDuration",
                 {"--durations", ""},
                 "--durations takes whole numbers of days separated by commas (1,2,3), not "
                 "\"\""},
        BadValue{"ReturnPeriodOfOneYear",
                 {"--return-periods", "1,2"},
                 "A return period is a number of years above 1; 1 is not."},
        BadValue{"ReturnPeriodGivenTwice",
                 {"--return-periods", "10,1e1"},
                 "The return period 10 is given twice."},
        BadValue{"ReturnPeriodNotANumber",
                 {"--return-periods", "2,inf"},
                 "--return-periods takes numbers of years separated by commas (2,5,10), not "
                 "\"2,inf\""},
        BadValue{"ReturnPeriodsEndingInAComma",
                 {"--return-periods", "2,"},
                 "--return-periods takes numbers of years separated by commas (2,5,10), not "
                 "\"2,\""},
        BadValue{"UnknownPlottingPosition",
                 {"--plotting-position", "blom"},
                 "--plotting-position takes weibull, gringorten, cunnane or hazen, not \"blom\""},
        BadValue{"PlottingPositionInCapitals",
                 {"--plotting-position", "Weibull"},
                 "--plotting-position takes weibull, gringorten, cunnane or hazen, not "
                 "\"Weibull\""},
        BadValue{"ConfidenceBelowFifty",
                 {"--confidence", "49.9"},
                 "The confidence must be from 50 to 99.9 percent."},
        BadValue{"ConfidenceOfAHundred",
                 {"--confidence", "100"},
                 "The confidence must be from 50 to 99.9 percent."},
        BadValue{"ConfidenceNotANumber",
                 {"--confidence", "nan"},
                 "--confidence takes a plain decimal number of percent, not \"nan\""},
        BadValue{"TooFewReplicates",
                 {"--replicates", "99"},
                 "The number of replicates must be from 100 to 100000."},
        BadValue{"TooManyReplicates",
                 {"--replicates", "1e6"},
                 "The number of replicates must be from 100 to 100000."},
        BadValue{"ReplicatesOfAFraction",
                 {"--replicates", "100.5"},
                 "--replicates takes a whole number, not \"100.5\""},
        BadValue{"NegativeSeed",
                 {"--seed", "-1"},
                 "The seed must be a whole number from 0 to 4294967295."},
        BadValue{"SeedBeyondThirtyTwoBits",
                 {"--seed", "4294967296"},
                 "The seed must be a whole number from 0 to 4294967295."},
        BadValue{
            "SeedOfHexDigits", {"--seed", "0x10"}, "--seed takes a whole number, not \"0x10\""},
        BadValue{"UnknownFlowUnit",
                 {"--flow-unit", "cfs"},
                 "--flow-unit: Unknown flow unit \"cfs\": use one of mm/day, cm/day, in/day, mm, "
                 "cm, in, L/s, m3/h, m3/s, gpm."},
        BadValue{"AreaWithoutUnit",
                 {"--area", "16"},
                 "--area: The drained area \"16\" is not a number above 0 with ha, acre or m2, "
                 "such as 16ha."},
        BadValue{"AreaOfNothing",
                 {"--area", "0ha"},
                 "--area: The drained area \"0ha\" is not a number above 0 with ha, acre or m2, "
                 "such as 16ha."},
        BadValue{"EmptyDateColumn",
                 {"--date-column", ""},
                 "--date-column: A column is a header name or a number from 1, not empty."},
        BadValue{"FlowColumnZero",
                 {"--flow-column", "0"},
                 "--flow-column: Columns are numbered from 1 to 2147483647, not \"0\"."},
        BadValue{"EmptyMissingCode",
                 {"--missing", ""},
                 "--missing takes a code that marks a missing value, not \"\""},
        BadValue{"UnitsInCentimetres", {"--units", "cm"}, "--units takes in or mm, not \"cm\""},
        BadValue{
            "PoeNotANumber", {"--poe", "nan"}, "--poe takes a plain decimal number, not \"nan\""},
        BadValue{"AValueMissing", {"--seed"}, "--seed needs a value: --seed S"},
        BadValue{"AValueMissingBeforeTheEnd",
                 {"--season", "--", "f.plt"},
                 "--season needs a value: --season FIRST-LAST"},
        BadValue{"AValueGivenTwice", {"--seed", "1", "--seed", "2"}, "--seed is given twice"},
        BadValue{"AFlagWithAValue", {"--events=yes"}, "--events takes no value"},
        BadValue{"AnUnknownOption", {"--frobnicate"}, "there is no option \"--frobnicate\""},
        BadValue{"AFileThatLooksLikeAnOption",
                 {"-odd.plt"},
                 "there is no option \"-odd.plt\" (a file that begins with - follows --)"},
        BadValue{
            "ObservedWithoutAFile", {"--observed"}, "--observed needs a value: --observed FILE"},
        BadValue{"AReportWithAValue", {"--report=x.plt"}, "--report takes no value"},
        BadValue{"TwoForms", {"--csv", "--html"}, "give --html or --csv, not both"}),
    [](const testing::TestParamInfo<BadValue>& test) { return std::string(test.param.name); });

// Here each option is well formed by itself and the combination is wrong. Without --report the
// program opens a window, which takes one file, so report options and a second file are refused.
// In the second row "--" ends the options with nothing after it, which leaves the report without a
// file.
TEST(CommandLine, SaysWhatIsWrongWithoutAReportOrItsFiles) {
  const struct {
    std::vector<std::string> args;
    std::string message;
  } cases[] = {
      {{"--report"}, "--report needs at least one FILE to analyse"},
      {{"--report", "--events", "--"}, "--report needs at least one FILE to analyse"},
      {{kSixDays, "--season", "4-10"}, "--season goes with --report"},
      {{"--interval", kSixDays}, "--interval goes with --report"},
      {{kSixDays, kSample}, "the window opens one FILE at a time"},
  };
  for (const auto& c : cases) {
    const ProcessRun run = RunProcess(kDrainedf, c.args);
    EXPECT_EQ(run.status, 2) << c.message;
    // Just the first line is compared, so this test does not fix what follows the message. The
    // message also labels a failure, since it tells the cases apart better than the arguments
    // would.
    EXPECT_EQ(run.err.substr(0, run.err.find('\n')), "drainedf: " + c.message);
  }
}

// Options before, between and after the files, and "--" before files that
// begin with "-": the same report.
TEST(CommandLine, TakesOptionsBeforeAndAfterTheFilesAndEndsThemAtTwoDashes) {
  const TempDir dir;
  // Two lines for two successive days, which is where the "Number of Days: 2" at the end of this
  // test comes from.
  const std::string dashed =
      dir.Write("-odd.plt", "1990.1 0 0 0 2.54 0 0 0\n1990.2 0 0 0 0 0 0 0\n");
  // The reference has its options ahead of the files. The variants below are compared with it byte
  // for byte, so they must name the same two files in the same order, six_days before sample; only
  // the options may move.
  const ProcessRun expected =
      RunProcess(kDrainedf, {"--report", "--csv", "--events", kSixDays, kSample});
  ASSERT_EQ(expected.status, 0) << expected.err;
  // The CSV names the files it reports on, so an option mistaken for a file would show up here.
  // Without this check the reference could be wrong in the same way as the variants, and the
  // comparison would still pass.
  EXPECT_EQ(expected.out.find("--csv"), std::string::npos);
  // The first list spells out its type so that the braced lists after it convert to the same one.
  // In the last variant "--" stands after one file and all the options, and ends the options just
  // for what follows it.
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{kSixDays, kSample, "--report", "--csv", "--events"},
        {kSixDays, "--csv", kSample, "--events", "--report"},
        {"--events", "--report", kSixDays, "--csv", "--", kSample}}) {
    const ProcessRun run = RunProcess(kDrainedf, args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, expected.out);
  }
  // After "--", a file may begin with "-" and an option word is a file.
  const ProcessRun odd = RunProcess(kDrainedf, {"--report", "--csv", "--", dashed, "--json"},
                                    {StandardOutput::Pipe, {}, ""});
  // Status 1 and not 2: after "--" the word --json is an ordinary file name, so the command line
  // is accepted and it is opening the file that fails. The row of the other file must be there all
  // the same, which shows that one failed file does not stop the report.
  EXPECT_EQ(odd.status, 1);
  EXPECT_NE(odd.out.find(dashed + ","), std::string::npos);
  EXPECT_NE(odd.err.find("Cannot open the file \"--json\""), std::string::npos) << odd.err;
  // Started in the folder that holds the file, the program gets the bare name, so the argument
  // itself begins with a dash.
  const ProcessRun relative =
      RunProcess(kDrainedf, {"--report", "--", "-odd.plt"}, {StandardOutput::Pipe, {}, dir.path()});
  EXPECT_EQ(relative.status, 0) << relative.err;
  // Searching backwards from position 0 can match only at the very start, so this is a test for a
  // prefix. It also shows that the report prints the name as given, without the folder.
  EXPECT_EQ(relative.out.rfind("File: -odd.plt\nNumber of Days: 2\n", 0), 0u) << relative.out;
}

// The README's two commands on the examples: the measured record, and the
// sample compared with it.
TEST(Examples, TheMeasuredRecordAndItsAgreementWithTheSample) {
  // The record holds flows in L/s, which become a depth only with a drained area. Over 16 ha, 1
  // L/s is 86.4 m3 a day on 160000 m2, or 0.54 mm, about 0.021 in.
  const ProcessRun measured = RunProcess(kDrainedf, {"--report", kMeasured, "--area", "16ha"});
  ASSERT_EQ(measured.status, 0) << measured.err;
  // The counts can be checked against each other. The three years give 345 + 317 + 349 = 1011 days
  // present out of 366 + 365 + 365 = 1096, so 85 are missing. The note names 1989 alone because
  // 317 of 365 is 86.8 %, while 1988 has 94.3 % and 1990 has 95.6 %.
  EXPECT_EQ(measured.out,
            "File: " + kMeasured
                + "\n"
                  "Number of Days: 1011\n"
                  "Number of Flow Days: 284\n"
                  "Maximum Daily flow (in): 0.286\n"
                  "Average Daily Flow (in): 0.09\n"
                  "Mean Annual Flow (in): 9.28\n"
                  "P.O.E. (%): 10\n"
                  "Annual Design Flow (in/day): 0.117\n"
                  "January: 0.202\nFebruary: 0.165\nMarch: 0.13\nApril: 0.015\nMay: 0\n"
                  "June: 0\nJuly: 0\nAugust: 0\nSeptember: 0\nOctober: 0\nNovember: 0\n"
                  "December: 0.052\n"
                  "Note: Years below 90 % complete: 1989 (86.8 %).\n"
                  "Days Present: 1011\n"
                  "Days Missing: 85\n"
                  "Flow Unit: L/s\n"
                  "Drained Area: 16 ha\n"
                  "Completeness 1988: 345 of 366 days\n"
                  "Completeness 1989: 317 of 365 days\n"
                  "Completeness 1990: 349 of 365 days\n");
  // Without the area, a rate cannot be read: the message names the file.
  const ProcessRun noArea = RunProcess(kDrainedf, {"--report", kMeasured});
  // The command line is in order, so this is status 1: the missing area matters only because of
  // the unit found in the file.
  EXPECT_EQ(noArea.status, 1);
  EXPECT_NE(noArea.err.find(kMeasured), std::string::npos);

  const ProcessRun agreement =
      RunProcess(kDrainedf, {"--report", kSample, "--observed", kMeasured, "--area", "16ha"});
  ASSERT_EQ(agreement.status, 0) << agreement.err;
  // The 1011 pairs are the days present in the measured record; its 85 missing days form none. The
  // difference is the sample's design flow less the measured one: 0.119 - 0.117 = 0.002.
  const std::string tail = "Observed File: " + kMeasured
                           + "\n"
                             "Paired Days: 1011\n"
                             "NSE: 0.934\n"
                             "KGE: 0.873\n"
                             "PBIAS (%): 6.9\n"
                             "Annual Design Flow Difference (in/day): 0.002\n";
  // Sizes are unsigned: with an output shorter than the tail the subtraction below would wrap
  // around and substr would throw, so the test stops here first.
  ASSERT_GE(agreement.out.size(), tail.size());
  EXPECT_EQ(agreement.out.substr(agreement.out.size() - tail.size()), tail);
  // The newline in front ties the match to the start of a line.
  EXPECT_NE(agreement.out.find("\nAnnual Design Flow (in/day): 0.119\n"), std::string::npos);

  // A measured record that cannot be read: every file is still reported,
  // with a note that says why there is no agreement, and the status is 1.
  const ProcessRun unread = RunProcess(kDrainedf, {"--report", kSample, "--observed", kMeasured});
  // The area is left out again, so the measured record fails as it did alone. The sample itself is
  // readable, yet the status must still tell a script that something asked for was not delivered.
  EXPECT_EQ(unread.status, 1);
  EXPECT_NE(unread.out.find("\nNote: No agreement: "), std::string::npos) << unread.out;
  // The line stays in the report with a dash for its number, so that no count of pairs is made up.
  EXPECT_NE(unread.out.find("\nPaired Days: -\n"), std::string::npos);
}

}  // namespace
}  // namespace drainedf
