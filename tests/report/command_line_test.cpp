/*
 * Feeds argument lists to ParseCommandLine and checks the mode it returns, the wording of usage
 * errors and the values stored for the report. The lists leave out the program's name, and names
 * such as "f" stand for files that need not exist, since the checks concern the arguments alone.
 * Where many cases share one check they stand in a table, and a failing case prints its arguments
 * through Joined. IsPlainDecimal, the test for the form of a number, is checked by itself first.
 */
#include "report/command_line.h"

#include <gtest/gtest.h>

namespace drainedf {
namespace {

using M = CommandLine::Mode;

// The brackets show where one argument ends and the next begins, and make an empty one visible:
// "--report", "" and "-" give [--report][][-].
std::string Joined(const std::vector<std::string>& args) {
  std::string s;
  for (const auto& a : args) s += "[" + a + "]";
  return s;
}

TEST(IsPlainDecimal, TakesSignDigitsPointAndExponentOnly) {
  // A point needs a digit on at least one side, so "1." and ".5" both pass. The check concerns the
  // form and not the size: 1e999 passes although no double can hold it.
  for (const char* yes :
       {"0", "10", "+1", "-5", "2.5", "1.", ".5", "-.5", "1e3", "1E-3", "2.5e+10", "007", "1e999"})
    EXPECT_TRUE(IsPlainDecimal(yes)) << yes;
  // The whole text has to match, so spaces, a second point or trailing letters refuse it. The C
  // library's strtod would take nan, inf and 0x10; here they are no plain decimals. An exponent
  // needs at least one digit, and digits outside ASCII do not count.
  for (const char* no :
       {"",  "nan", "NaN", "inf", "-inf", "0x10",  "++1",   "+-1",    "1e",  "1e+",     ".",
        "-", "e5",  " 1",  "1 ",  "1,5",  "1.5.2", "12abc", "--json", "1d3", "\xd9\xa1"})
    EXPECT_FALSE(IsPlainDecimal(no)) << no;
}

// Values of the options: the number forms they take, and the usage error
// (exit status 2) for anything else, the value shown as data.
TEST(ParseCommandLine, TakesStrictOptionValues) {
  // An option that takes a value takes the next argument even if it looks like an option, so
  // "--poe --json" complains about the value "--json". A year may be written 1.981e3, which is
  // 1981, but has to be whole; 99999999999 is refused. The last rows hold options that exclude
  // each other or that need --report.
  const struct {
    std::vector<std::string> args;
    std::string error;  // empty: accepted
  } cases[] = {
      {{"--report", "f", "--poe", "5"}, ""},
      {{"--report", "f", "--poe", "-0.5e1"}, ""},  // a number; the range is the command's
      {{"--report", "f", "--poe", "nan"}, "--poe takes a plain decimal number, not \"nan\""},
      {{"--report", "f", "--poe", ""}, "--poe takes a plain decimal number, not \"\""},
      {{"--report", "f", "--poe", "0x10"}, "--poe takes a plain decimal number, not \"0x10\""},
      {{"--report", "f", "--poe", "++1"}, "--poe takes a plain decimal number, not \"++1\""},
      {{"--report", "f", "--poe", "inf"}, "--poe takes a plain decimal number, not \"inf\""},
      {{"--report", "f", "--poe", "--json"}, "--poe takes a plain decimal number, not \"--json\""},
      {{"--report", "f", "--poe=\x1b[2J"}, "--poe takes a plain decimal number, not \"\\x1B[2J\""},
      {{"--report", "f", "--flow", "0.2"}, ""},
      {{"--report", "f", "--flow", "nan"}, "--flow takes a plain decimal number, not \"nan\""},
      {{"--report", "f", "--flow", "1/8"}, "--flow takes a plain decimal number, not \"1/8\""},
      {{"--report", "f", "--flow", "--csv"}, "--flow takes a plain decimal number, not \"--csv\""},
      {{"--report", "f", "--from", "1981", "--to", "+2010"}, ""},
      {{"--report", "f", "--from", "-5"}, ""},
      {{"--report", "f", "--from", "1.981e3"}, ""},  // a whole number, plainly written
      {{"--report", "f", "--from", "1981.5"}, "--from takes a year, not \"1981.5\""},
      {{"--report", "f", "--from", "0x7C5"}, "--from takes a year, not \"0x7C5\""},
      {{"--report", "f", "--to", "99999999999"}, "--to takes a year, not \"99999999999\""},
      {{"--report", "f", "--to", ""}, "--to takes a year, not \"\""},
      {{"--report", "f", "--from", "2011", "--to", "2010"}, "--from 2011 comes after --to 2010"},
      {{"--report", "f", "--units", "mm"}, ""},
      {{"--report", "f", "--units", "cm"}, "--units takes in or mm, not \"cm\""},
      {{"--report", "f", "--poe", "5", "--flow", "1"}, "give --poe or --flow, not both"},
      {{"--report", "f", "--json", "--csv"}, "give --json or --csv, not both"},
      {{"--report", "f", "--csv", "--curve"},
       "--curve goes with the text or the JSON form, not --csv"},
      {{"--report", "f", "--html"}, ""},
      {{"--report", "--html", "f"}, ""},
      {{"--report", "f", "--html", "--csv"}, "give --html or --csv, not both"},
      {{"--report", "f", "--json", "--html"}, "give --html or --json, not both"},
      {{"--report", "f", "--html", "--curve"},
       "--curve goes with the text or the JSON form; --html draws the curve"},
      {{"--html", "f"}, "--html goes with --report"},
      {{"--poe", "5", "f"}, "--poe goes with --report"},
      {{"--units", "mm"}, "--units goes with --report"},
      {{"a", "b"}, "the window opens one FILE at a time"},
  };
  for (const auto& c : cases) {
    const CommandLine cl = ParseCommandLine(c.args);
    if (c.error.empty()) {
      // Each accepted row contains --report, so Report is the one mode to expect for an empty
      // error text.
      EXPECT_EQ(cl.mode, M::Report) << Joined(c.args) << ": " << cl.error;
    } else {
      EXPECT_EQ(cl.mode, M::UsageError) << Joined(c.args);
      // The full message is compared, so a change of wording in the parser has to be made in this
      // table as well.
      EXPECT_EQ(cl.error, c.error) << Joined(c.args);
    }
  }
}

// A form flag right after --report is the flag; after "--" it is a file.
TEST(ParseCommandLine, TakesAFormFlagRightAfterReport) {
  const CommandLine html = ParseCommandLine({"--report", "--html", "a.plt", "b.plt"});
  ASSERT_EQ(html.mode, M::Report) << html.error;
  EXPECT_EQ(html.report.format, ReportFormat::Html);
  // The flag must not be taken for the first file, nor swallow the one that follows it.
  EXPECT_EQ(html.report.files, (std::vector<std::string>{"a.plt", "b.plt"}));
  const CommandLine json = ParseCommandLine({"--report", "--json", "--curve", "a.plt"});
  ASSERT_EQ(json.mode, M::Report) << json.error;
  EXPECT_EQ(json.report.format, ReportFormat::Json);
  EXPECT_TRUE(json.report.curve);
  // After "--" both words are file names. That makes two files without --report, which is a usage
  // error just as "a" and "b" are in the table above.
  const CommandLine file = ParseCommandLine({"--", "--report", "--html"});
  EXPECT_EQ(file.mode, M::UsageError);
}

TEST(ParseCommandLine, KeepsTheValuesAsTyped) {
  const CommandLine cl = ParseCommandLine({"--report", "f", "--poe", "1e1", "--from", "1981",
                                           "--to", "2010", "--units", "mm", "--csv"});
  ASSERT_EQ(cl.mode, M::Report) << cl.error;
  // The P.O.E. stays text, because the report prints it as it was typed; the years are turned into
  // numbers.
  EXPECT_EQ(cl.report.poe, "1e1");
  // An option that was not given is nullopt, which keeps it apart from one given as 0.
  EXPECT_EQ(cl.report.flow, std::nullopt);
  EXPECT_EQ(cl.report.analysis.period, (Period{1981, 2010}));
  EXPECT_EQ(cl.report.analysis.unit, FlowUnit::Millimetres);
  EXPECT_EQ(cl.report.format, ReportFormat::Csv);

  const CommandLine open = ParseCommandLine({"--report", "f", "--to", "2010", "--flow", "0.2"});
  // With --to alone the start of the period stays open. Inches and the text form apply when
  // nothing else is asked for.
  EXPECT_EQ(open.report.analysis.period, (Period{std::nullopt, 2010}));
  EXPECT_EQ(open.report.analysis.unit, FlowUnit::Inches);
  EXPECT_EQ(open.report.flow, "0.2");
  EXPECT_EQ(open.report.format, ReportFormat::Text);
}

// Each option's value as the report uses it; any option of the events or
// of the intervals turns them on with the defaults for the rest.
TEST(ParseCommandLine, KeepsTheValueOfEachOption) {
  // Both ways of giving a value are used, "--season 11-3" and "--year-start=10". The --report at
  // the very end still applies to everything before it.
  const CommandLine cl = ParseCommandLine({"a.csv",
                                           "--season",
                                           "11-3",
                                           "--year-start=10",
                                           "--durations",
                                           "1,30",
                                           "--return-periods",
                                           "2.5,1e2",
                                           "--plotting-position",
                                           "cunnane",
                                           "--confidence",
                                           "99.9",
                                           "--replicates",
                                           "1e5",
                                           "--seed",
                                           "4294967295",
                                           "--measured",
                                           "--date-column",
                                           "2",
                                           "--time-column",
                                           "Time",
                                           "--flow-column",
                                           "flow (L/s)",
                                           "--flow-unit",
                                           "gal/min",
                                           "--area",
                                           "40 acres",
                                           "--missing",
                                           "-1",
                                           "--observed",
                                           "-",
                                           "--report"});
  ASSERT_EQ(cl.mode, M::Report) << cl.error;
  const ReportOptions& r = cl.report;
  EXPECT_EQ(r.files, std::vector<std::string>{"a.csv"});
  EXPECT_EQ(r.analysis.season, (Season{11, 3}));
  EXPECT_EQ(r.analysis.yearStartMonth, 10);
  // Neither --events nor --interval is among the arguments: --durations and --confidence are
  // enough to turn the groups on. The assertions stop the test before an empty optional is read.
  ASSERT_TRUE(r.events);
  EXPECT_EQ(r.events->durations, (std::vector<int>{1, 30}));
  EXPECT_EQ(r.events->returnPeriods, (std::vector<double>{2.5, 100}));
  EXPECT_EQ(r.events->plottingPosition, PlottingPosition::Cunnane);
  ASSERT_TRUE(r.intervals);
  // The fields are confidence, replicates and seed. 1e5 is accepted as the whole number 100000,
  // and 4294967295 is the largest value of 32 bits without a sign.
  EXPECT_EQ(*r.intervals, (IntervalOptions{99.9, 100000, 4294967295}));
  EXPECT_EQ(r.source.reader, RecordSource::Reader::Measured);
  const MeasuredFormat& f = r.source.measured;
  // A column given as a number is chosen by its position, any other text by its name, which may
  // hold spaces and brackets.
  EXPECT_EQ(f.dateColumn, ColumnChoice::Numbered(2));
  EXPECT_EQ(f.timeColumn, ColumnChoice::Named("Time"));
  EXPECT_EQ(f.flowColumn, ColumnChoice::Named("flow (L/s)"));
  EXPECT_EQ(f.unit, MeasuredUnit::GallonsPerMinute);
  EXPECT_EQ(f.area, (DrainedArea{40, DrainedArea::Unit::Acres}));
  // The mark for missing values is kept as text, and "-1" is taken as the value although it begins
  // with a dash.
  EXPECT_EQ(f.missing, "-1");
  EXPECT_EQ(r.observed, "-");

  const CommandLine plain = ParseCommandLine({"--report", "f"});
  EXPECT_FALSE(plain.report.events);
  EXPECT_FALSE(plain.report.intervals);
  EXPECT_FALSE(plain.report.observed);
  EXPECT_EQ(plain.report.source, RecordSource{});
  // Each switch turns on its own group with the defaults and leaves the other one off.
  for (const char* on : {"--events", "--interval"}) {
    const CommandLine one = ParseCommandLine({"--report", "f", on});
    EXPECT_EQ(one.report.events, std::string(on) == "--events"
                                     ? std::optional<EventOptions>(EventOptions{})
                                     : std::nullopt);
    EXPECT_EQ(one.report.intervals, std::string(on) == "--interval"
                                        ? std::optional<IntervalOptions>(IntervalOptions{})
                                        : std::nullopt);
  }
  // A seed of 0 counts as given: it turns the intervals on and is kept, with 90 and 1000 filled in
  // for the other two fields.
  EXPECT_EQ(ParseCommandLine({"--report", "f", "--seed", "0"}).report.intervals,
            (IntervalOptions{90, 1000, 0}));
  EXPECT_EQ(ParseCommandLine({"--report", "f", "--durations", "7"}).report.events->returnPeriods,
            EventOptions{}.returnPeriods);
}

// Files may stand before, between and after the options, and --report may come again without
// effect. A value such as the 5 of --poe is not a file. After "--" everything is a file, even
// "--json". Names given twice are kept twice, and an empty name or "-" is passed on as it is.
TEST(ParseCommandLine, TakesTheFilesInTheOrderGiven) {
  const struct {
    std::vector<std::string> args;
    std::vector<std::string> files;
  } cases[] = {
      {{"--report", "a", "b", "c"}, {"a", "b", "c"}},
      {{"a", "--report", "b", "--json", "c"}, {"a", "b", "c"}},
      {{"--report", "a", "--poe", "5", "b", "--report", "c", "d"}, {"a", "b", "c", "d"}},
      {{"--report", "--", "-odd.plt", "-also.plt", "--json"}, {"-odd.plt", "-also.plt", "--json"}},
      {{"a", "b", "--report", "--csv"}, {"a", "b"}},
      {{"--report", "--csv", "a", "--poe", "5", "b"}, {"a", "b"}},
      {{"a", "--report"}, {"a"}},
      {{"--report", "a", "a"}, {"a", "a"}},
      {{"--report", "", "-"}, {"", "-"}},
  };
  for (const auto& c : cases) {
    const CommandLine cl = ParseCommandLine(c.args);
    ASSERT_EQ(cl.mode, M::Report) << Joined(c.args) << ": " << cl.error;
    EXPECT_EQ(cl.report.files, c.files) << Joined(c.args);
  }
}

// Help is found wherever it stands, also after an unknown option or before a bad value, so a
// mistake elsewhere does not keep the user from it. The same goes for --version.
TEST(ParseCommandLine, HelpAndVersionWinOverTheRest) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"-h"},
                                               {"--help", "--poe", "nan"},
                                               {"--report", "f", "--help"},
                                               {"--frobnicate", "--help"}})
    EXPECT_EQ(ParseCommandLine(args).mode, M::Help) << Joined(args);
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"}, {"--report", "f", "--units", "cm", "--version"}})
    EXPECT_EQ(ParseCommandLine(args).mode, M::Version) << Joined(args);
}

TEST(ParseCommandLine, ShowsWhatItDoesNotKnowAsData) {
  const CommandLine cl = ParseCommandLine({"--report", "f", "--\x1b]0;owned\a"});
  EXPECT_EQ(cl.mode, M::UsageError);
  // The message must not carry the raw escape character, which a terminal would obey. Escape and
  // bell appear as \x1B and \x07 instead, with the printable text between them unchanged.
  EXPECT_EQ(cl.error.find('\x1b'), std::string::npos) << cl.error;
  EXPECT_NE(cl.error.find("\\x1B]0;owned\\x07"), std::string::npos) << cl.error;
}

}  // namespace
}  // namespace drainedf
