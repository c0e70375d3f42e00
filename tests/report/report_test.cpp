/*
 * Runs the report in-process and checks its exact output: arguments go through ParseCommandLine,
 * the parsed options through RunReport, and two string streams catch what would be standard output
 * and error. The first test covers only the choice of mode. The others compare the text form, the
 * JSON form, the error messages with their exit statuses, and a stored report of a longer record.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "test_files.h"

namespace drainedf {
namespace {

const std::string kFixtures = DRAINEDF_FIXTURES;

struct ReportRun {
  int status;
  std::string out, err;
};
// args must hold "--report" itself. A wrong mode is recorded as a failure but does not stop the
// run, so the status and texts compared afterwards may then come from options that were never
// filled for a report.
ReportRun Report(const std::vector<std::string>& args) {
  const CommandLine cl = ParseCommandLine(args);
  EXPECT_EQ(cl.mode, CommandLine::Mode::Report) << cl.error;
  std::ostringstream out, err;
  const int status = RunReport(cl.report, out, err);
  return {status, out.str(), err.str()};
}

TEST(ParseCommandLine, TellsTheModes) {
  using M = CommandLine::Mode;
  // File names are counted by mode: a report needs at least one and takes several, while the
  // window takes none or one. --poe and --flow exclude each other, and --json without --report is
  // an error.
  const struct {
    std::vector<std::string> args;
    M mode;
  } cases[] = {
      {{}, M::Window},
      {{"f.plt"}, M::Window},
      {{"--report", "f.plt"}, M::Report},
      {{"--report", "f.plt", "--poe", "5", "--json", "--curve"}, M::Report},
      {{"--json", "--report", "f.plt", "--flow", "0.2"}, M::Report},
      {{"--help"}, M::Help},
      {{"--report", "f.plt", "--version"}, M::Version},
      {{"--report"}, M::UsageError},
      {{"--report", "f.plt", "--poe"}, M::UsageError},
      {{"--report", "f.plt", "--poe", "5", "--flow", "1"}, M::UsageError},
      {{"--report", "a.plt", "b.plt"}, M::Report},
      {{"--json", "f.plt"}, M::UsageError},
      {{"--frobnicate"}, M::UsageError},
      {{"a.plt", "b.plt"}, M::UsageError},
  };
  for (const auto& c : cases) {
    std::string joined;
    // The joined arguments name the failing row, as the loop goes on after a mismatch.
    for (const auto& a : c.args) joined += a + ' ';
    EXPECT_EQ(ParseCommandLine(c.args).mode, c.mode) << joined;
  }
  EXPECT_EQ(*ParseCommandLine({"f.plt"}).windowFile, "f.plt");
  // After "--" a leading dash no longer marks an option, for a report as for the window.
  EXPECT_EQ(ParseCommandLine({"--report", "--", "-odd.plt"}).report.files,
            std::vector<std::string>{"-odd.plt"});
  EXPECT_EQ(*ParseCommandLine({"--", "-odd.plt"}).windowFile, "-odd.plt");
}

TEST(RunReport, PrintsTheBoxesOfTheSixDayFile) {
  const ReportRun r = Report({"--report", kSixDays});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "");
  // The whole text is compared, so a new, missing or reordered line fails. The flows 1, 2 and 3
  // sum to 6 in over 6 days, and 1 in/day over 365.25 days gives the mean annual flow.
  EXPECT_EQ(r.out,
            "File: " + kSixDays + "\n"
            "Number of Days: 6\n"
            "Number of Flow Days: 3\n"
            "Maximum Daily flow (in): 3\n"
            "Average Daily Flow (in): 2\n"
            "Mean Annual Flow (in): 365.25\n"
            "P.O.E. (%): 10\n"
            "Annual Design Flow (in/day): 3\n"
            "January: 0\nFebruary: 1\nMarch: 0\nApril: 2\nMay: 0\nJune: 0\n"
            "July: 3\nAugust: 0\nSeptember: 0\nOctober: 0\nNovember: 0\n"
            "December: 0\n");
}

TEST(RunReport, PrintsJsonWithTheCurve) {
  const ReportRun r = Report({"--report", kSixDays, "--flow", "0", "--json", "--curve"});
  EXPECT_EQ(r.status, 0);
  // The curve's percentages are 100 * k / (6 + 0.5) for row k: 15.38, 30.77, 46.15 and 61.54.
  EXPECT_EQ(r.out,
            "{\n"
            "  \"file\": \"" + kSixDays + "\",\n"
            "  \"days\": 6,\n"
            "  \"flow_days\": 3,\n"
            "  \"max_daily_flow_in\": 3,\n"
            "  \"median_flow_day_flow_in\": 2,\n"
            "  \"mean_annual_flow_in\": 365.25,\n"
            "  \"poe_percent\": 66.7,\n"
            "  \"annual_design_flow_in_per_day\": 0.125,\n"
            "  \"monthly_design_flows_in_per_day\": [0, 1, 0, 2, 0, 0, 3, 0, 0, 0, 0, 0],\n"
            "  \"notes\": [],\n"
            "  \"exceedance_curve\": [[10, 15.3846149], [3, 30.7692299], "
            "[2, 46.1538467], [1, 61.5384598]]\n"
            "}\n");
}

TEST(RunReport, PrintsTheCurveAndNotesAsTextLines) {
  const TempDir dir;
  // The quotes in the name test JSON escaping. The two blank lines count as entries, so the curve
  // divides by 4.5, not 2.5: 100 / 4.5 = 22.22.
  const std::string path =
      dir.Write("a \"b\".plt", "1990.1 0 0 0 0 0 0 0\r\n1990.2 0 0 0 0 0 0 0\r\n\r\n\r\n");
  const ReportRun text = Report({"--report", path, "--curve"});
  EXPECT_EQ(text.status, 0);
  EXPECT_NE(text.out.find("\nNote: The file holds 2 complete records for 4 entries; "
                          "the missing days count as days without flow.\n"
                          "Note: The file holds no day with drain flow.\n"
                          "Curve: 3 rows\n0,22.2222214\n0,44.4444427\n0,66.6666641\n"),
            std::string::npos)
      << text.out;
  const ReportRun json = Report({"--report", path, "--json"});
  EXPECT_NE(json.out.find("\"file\": \"" + dir.path() + "/a \\\"b\\\".plt\""), std::string::npos);
  EXPECT_NE(json.out.find("\"notes\": [\"The file holds 2"), std::string::npos);
}

TEST(RunReport, FailsWithTheWindowsWords) {
  const TempDir dir;
  // Status 1 stands for a file that gives no record, 2 for a value out of range. 101 still parses
  // as a report, and RunReport is what rejects it.
  const struct {
    std::vector<std::string> args;
    int status;
    std::string err;
  } cases[] = {
      {{"--report", dir.Path("gone.plt")},
       1,
       "Cannot open the file \"" + dir.Path("gone.plt") + "\":\nNo such file or directory.\n"},
      {{"--report", dir.Write("e.plt", "\r\n")},
       1,
       "The file holds no daily records: " + dir.Path("e.plt") + "\n"},
      {{"--report", kSixDays, "--poe", "101"},
       2,
       "Enter a probability of exceedance from 0 to 100 percent.\n"},
  };
  for (const auto& c : cases) {
    const ReportRun r = Report(c.args);
    EXPECT_EQ(r.status, c.status);
    // A failed run must leave standard output empty, with no partial report.
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, c.err);
  }
}

TEST(RunReport, KeepsTheDigitsOfTheSampleRecord) {
  std::ifstream expected(kFixtures + "/sample_report.txt");
  std::stringstream golden;
  golden << expected.rdbuf();
  const CommandLine cl = ParseCommandLine({"--report", kFixtures + "/../../examples/sample.plt"});
  std::ostringstream out, err;
  ASSERT_EQ(RunReport(cl.report, out, err), 0) << err.str();
  const std::string text = out.str();
  // The first line holds the path, which depends on where the sources lie, so the comparison
  // starts after it.
  EXPECT_EQ(text.substr(text.find('\n') + 1), golden.str());
}

}  // namespace
}  // namespace drainedf
