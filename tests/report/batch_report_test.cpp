// The report on several files, in its three forms; names that are data;
// the unit and the period through the report.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sstream>

#include "analysis/parallel.h"
#include "analysis/visible_text.h"
#include "commands/csv.h"
#include "report/report_forms.h"
#include "report/report_run.h"
#include "report/report_text.h"
#include "test_files.h"

namespace drainedf {
namespace {

using nlohmann::json;

const std::string kFixtures = DRAINEDF_FIXTURES;

// The first list is taken by value, so the caller's list stays as it was and a test can put
// several sets of options after the same files.
std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// The drain flow is the fifth field, given in centimetres, so "2.54" stands for one inch. The line
// ends in its own newline, which lets records be joined by plain addition.
std::string SixDayLine(const std::string& date, const std::string& cm) {
  return date + " 0 0 0 " + cm + " 0 0 0\n";
}

// The records of a file with n days; its flows tell the files apart.
std::string Days(int n) {
  std::string s;
  // The day part runs from 100 to 999 and then starts again, so record 900 carries the date
  // 1990.100 of record 0. The flows repeat from 0.54 to 6.54 every seven records. Repeated dates
  // do no harm here: the order test expects its longest file, with 4800 records, to report 4800
  // days.
  for (int d = 0; d < n; ++d)
    s += SixDayLine("1990." + std::to_string(100 + d % 900), std::to_string(d % 7) + ".54");
  return s;
}

// Each batch is compared with what the same command prints for one file at a time, so a change to
// the text form needs no new expected text here. Just the block of the file that cannot be opened
// is spelled out.
TEST(BatchReport, TextBlocksAreEachFilesOwnReport) {
  const TempDir dir;
  const std::string gone = dir.Path("gone.plt");
  // The element type of the braced list is deduced from its first entry, which is why that one
  // names its type and the others need not.
  for (const std::vector<std::string>& options : {std::vector<std::string>{},
                                                  {"--poe", "25", "--curve"},
                                                  {"--flow", "0.2", "--units", "mm"}}) {
    // The missing file stands in the middle, so the test also shows that a refusal does not stop
    // the files after it. One refused file is enough for exit status 1.
    const ReportRun batch = Report(Concat({kSixDays, gone, kSample}, options));
    EXPECT_EQ(batch.status, 1);
    // An empty line parts the blocks and none follows the last. The refused file still gets its
    // File line, with the reason in place of the figures.
    EXPECT_EQ(batch.out, Report(Concat({kSixDays}, options)).out + "\n" +
                             "File: " + gone + "\n"
                             "Error: Cannot open the file \"" + gone + "\": No such file or directory.\n"
                             "\n" +
                             Report(Concat({kSample}, options)).out);
    // On standard error the same message breaks after the colon; in the report it is joined with a
    // space, so that it stays on one line.
    EXPECT_EQ(batch.err, "Cannot open the file \"" + gone + "\":\nNo such file or directory.\n");
  }
  const ReportRun good = Report({kSixDays, kSample});
  EXPECT_EQ(good.status, 0);
  EXPECT_EQ(good.err, "");
}

// The run without a limit serves as the expected result, so status, output and messages must not
// depend on how many threads could be started.
TEST(BatchReport, FilesAreAnalysedWhereNoThreadCanStart) {
  const TempDir dir;
  // Long and short files are mixed with one that does not exist, so that a refusal also has to
  // come through unchanged when threads are scarce.
  const std::vector<std::string> files = {kSixDays, dir.Write("a.plt", Days(5000)), kSample,
                                          dir.Path("gone.plt"), dir.Write("b.plt", Days(700))};
  const ReportRun shared = Report(Concat(files, {"--csv"}));
  for (unsigned allowed : {0u, 1u}) {
    SCOPED_TRACE(allowed);
    ThreadTestSeam::AllowThreads(allowed);
    const ReportRun few = Report(Concat(files, {"--csv"}));
    // The limit is lifted straight after the run and before the checks, so that it cannot reach
    // the next report or another test.
    ThreadTestSeam::AllowThreads(std::nullopt);
    EXPECT_EQ(few.status, shared.status);
    EXPECT_EQ(few.out, shared.out);
    EXPECT_EQ(few.err, shared.err);
  }
  // A file of the HTML report is read for its digest while it is analysed,
  // on a thread of its own where one starts.
  ThreadTestSeam::AllowThreads(0);
  const ReportRun html = Report({kSample, "--html"});
  ThreadTestSeam::AllowThreads(std::nullopt);
  EXPECT_EQ(html.status, 0) << html.err;
  EXPECT_NE(html.out.find("<svg"), std::string::npos);
}

// Objects are compared after parsing, because inside the array they are indented one level deeper
// than in the single file's output. The raw text is checked separately at the end.
TEST(BatchReport, JsonIsAnArrayOfEachFilesOwnObject) {
  const TempDir dir;
  const std::string gone = dir.Path("gone.plt");
  const ReportRun batch = Report({kSixDays, gone, kSample, "--json", "--curve", "--poe", "20"});
  EXPECT_EQ(batch.status, 1);
  const json parsed = json::parse(batch.out);
  ASSERT_TRUE(parsed.is_array());
  ASSERT_EQ(parsed.size(), 3u);
  EXPECT_EQ(parsed[0], json::parse(Report({kSixDays, "--json", "--curve", "--poe", "20"}).out));
  // Equality of the whole object means that a refused file has these two keys and no others: no
  // figures, not even empty ones.
  EXPECT_EQ(parsed[1],
            json({{"file", gone},
                  {"error", "Cannot open the file \"" + gone + "\": No such file or directory."}}));
  EXPECT_EQ(parsed[2], json::parse(Report({kSample, "--json", "--curve", "--poe", "20"}).out));
  // The objects keep the single file's layout, one level in.
  EXPECT_EQ(batch.out.substr(0, 16), "[\n  {\n    \"file\"");
  EXPECT_EQ(batch.out.substr(batch.out.size() - 6), "  }\n]\n");
}

// The table is checked in two ways: raw text for the rows whose bytes are known, and parsed fields
// for the sample, whose figures come from its text report.
TEST(BatchReport, CsvHasAHeaderAndOneRowPerFile) {
  const TempDir dir;
  const std::string gone = dir.Path("gone.plt");
  const std::string empty = dir.Write("empty.plt", "");
  const ReportRun batch = Report({kSixDays, gone, kSample, empty, "--csv"});
  EXPECT_EQ(batch.status, 1);
  const std::string header =
      "File,Number of Days,Number of Flow Days,Maximum Daily flow (in),Average Daily Flow (in),"
      "Mean Annual Flow (in),P.O.E. (%),Annual Design Flow (in/day),January,February,March,April,"
      "May,June,July,August,September,October,November,December,Notes,Error\r\n";
  // The fields are eight from the name to the design flow, twelve months, then Notes and Error, 22
  // in all. The two commas at the end leave both of the last fields empty.
  const std::string sixDays = kSixDays + ",6,3,3,2,365.25,10,3,0,1,0,2,0,0,3,0,0,0,0,0,,\r\n";
  // A refused row keeps every column: 21 commas put the message into the 22nd field. The message
  // quotes the file name, so the field is quoted and its inner quotes are doubled. The message for
  // the empty file has neither quotes nor commas and stays bare.
  const std::string refused = gone + ",,,,,,,,,,,,,,,,,,,,,\"Cannot open the file \"\"" + gone
                              + "\"\": No such file or directory.\"\r\n";
  const std::string noRecords =
      empty + ",,,,,,,,,,,,,,,,,,,,,The file holds no daily records: " + empty + "\r\n";
  EXPECT_EQ(batch.out.substr(0, header.size() + sixDays.size() + refused.size()),
            header + sixDays + refused);
  EXPECT_EQ(batch.out.substr(batch.out.size() - noRecords.size()), noRecords);
  // The sample's row holds the figures of its own text report, label by label.
  const auto rows = ParseCsv(batch.out);
  // This has to be an assertion that stops the test, since rows[3] is read below. The rows follow
  // the arguments after the header, which makes row 3 the sample.
  ASSERT_EQ(rows.size(), 5u);
  for (const auto& row : rows) EXPECT_EQ(row.size(), rows[0].size());
  const auto lines = TextLines(Report({kSample}).out);
  for (const auto& [label, value] : lines) {
    // A label without a column gives the position past the end, which equals the row's size. The
    // assertion below catches that before the value is used as an index.
    const auto column = std::find(rows[0].begin(), rows[0].end(), label) - rows[0].begin();
    ASSERT_LT(column, static_cast<long>(rows[0].size())) << label;
    EXPECT_EQ(rows[3][static_cast<std::size_t>(column)], value) << label;
  }
  EXPECT_EQ(rows[3].back(), "");
}

// With one refused file these two forms print nothing on standard output and leave the exit status
// to tell. In a batch the refusal would be an entry of its own.
TEST(BatchReport, ASingleFileKeepsTodaysForms) {
  const TempDir dir;
  const std::string gone = dir.Path("gone.plt");
  for (const char* form : {"--json", "--curve"}) {
    const ReportRun r = Report({gone, form});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "") << form;
  }
  EXPECT_TRUE(json::parse(Report({kSixDays, "--json"}).out).is_object());
  // CSV is a table whatever the count: the header and the row that says why.
  const ReportRun csv = Report({gone, "--csv"});
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(ParseCsv(csv.out).size(), 2u);
}

// A comma, a quote, a line feed or a carriage return makes the field quoted; semicolons and spaces
// do not. A lone quote becomes four: one to open, two for the quote itself, one to close.
TEST(CsvField, QuotesWhatWouldBreakTheRecord) {
  const struct {
    std::string value, field;
  } cases[] = {
      {"", ""},
      {"plain text; with semicolons", "plain text; with semicolons"},
      {"a,b", "\"a,b\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"two\nlines", "\"two\nlines\""},
      {"cr\r", "\"cr\r\""},
      {"\"", "\"\"\"\""},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvField(c.value), c.field) << c.value;
}

TEST(BatchReport, CsvQuotesFileNamesAndJoinsNotes) {
  const TempDir dir;
  const std::string six = SixDayLine("1990.1", "2.54") + SixDayLine("1990.2", "0");
  const std::string comma = dir.Write("a,b.plt", six);
  const std::string quote = dir.Write("say \"hi\".plt", six);
  const std::string newline = dir.Write("two\nlines.plt", six);
  // One record followed by three empty lines counts as four entries of which one is complete,
  // which gives the first note. Its flow is zero, which gives the second.
  const std::string notes = dir.Write("notes.plt", SixDayLine("1990.1", "0") + "\n\n\n");
  const ReportRun r = Report({comma, quote, newline, notes, "--csv"});
  // Notes are no refusals: the status stays 0 although the last file has two of them.
  EXPECT_EQ(r.status, 0) << r.err;
  const auto rows = ParseCsv(r.out);
  ASSERT_EQ(rows.size(), 5u) << r.out;
  for (const auto& row : rows) EXPECT_EQ(row.size(), 22u);
  EXPECT_EQ(rows[1][0], comma);
  EXPECT_EQ(rows[2][0], quote);
  // The line feed in the name is written out as \x0A, so this field holds no line break. The comma
  // and the quotes of the other names are kept and left to CSV quoting.
  EXPECT_EQ(rows[3][0], dir.path() + "/two\\x0Alines.plt");
  EXPECT_EQ(rows[4][20],
            "The file holds 1 complete records for 4 entries; the missing days count as days "
            "without flow.; The file holds no day with drain flow.");
  // The parser would undo the quoting, so the raw text is searched as well. The preceding line end
  // pins the name to the start of a row, and the 2 after it is the number of days.
  EXPECT_NE(r.out.find("\r\n\"" + dir.path() + "/a,b.plt\",2,"), std::string::npos);
  EXPECT_NE(r.out.find("\r\n\"" + dir.path() + "/say \"\"hi\"\".plt\",2,"), std::string::npos);
}

// Later files are smaller, so that they are done first: the output keeps
// the order of the arguments all the same.
TEST(BatchReport, KeepsTheOrderOfTheArgumentsUnderParallelism) {
  // File i holds (120 - i) * 40 records, from 4800 down to 40. No two counts are equal, so the
  // number of days alone tells which file a result belongs to.
  const TempDir dir;
  constexpr int kFiles = 120;
  std::vector<std::string> files;
  for (int i = 0; i < kFiles; ++i)
    files.push_back(dir.Write("f" + std::to_string(i) + ".plt", Days((kFiles - i) * 40)));
  const ReportRun text = Report(files);
  ASSERT_EQ(text.status, 0) << text.err;
  std::vector<std::string> days;
  for (const auto& [label, value] : TextLines(text.out))
    if (label == "Number of Days") days.push_back(value);
  ASSERT_EQ(days.size(), static_cast<std::size_t>(kFiles));
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(days[i], std::to_string((kFiles - i) * 40));

  const json array = json::parse(Report(Concat(files, {"--json"})).out);
  ASSERT_EQ(array.size(), static_cast<std::size_t>(kFiles));
  for (int i = 0; i < kFiles; ++i) {
    EXPECT_EQ(array[i]["file"], files[i]);
    EXPECT_EQ(array[i]["days"], (kFiles - i) * 40);
  }
  const auto rows = ParseCsv(Report(Concat(files, {"--csv"})).out);
  // One row more than the files, for the header; hence the i + 1 below.
  ASSERT_EQ(rows.size(), static_cast<std::size_t>(kFiles + 1));
  for (int i = 0; i < kFiles; ++i) EXPECT_EQ(rows[i + 1][0], files[i]);
}

// A name that would add a line, colour the terminal and break UTF-8.
TEST(ReportFileNames, AreDataInEveryForm) {
  const TempDir dir;
  const std::string name = "x\nNumber of Days: 999\x1b[31m\xff\xfe.plt";
  const std::string path =
      dir.Write(name, SixDayLine("1990.1", "2.54") + SixDayLine("1990.2", "0"));
  // Control characters and bytes that are not valid UTF-8 become \x and two capital hex digits,
  // while the rest of the name, the brackets included, stays readable.
  const std::string shown = dir.path() + "/x\\x0ANumber of Days: 999\\x1B[31m\\xFF\\xFE.plt";
  EXPECT_EQ(VisibleText(path), shown);

  const ReportRun text = Report({path});
  EXPECT_EQ(text.out.substr(0, text.out.find('\n')), "File: " + shown);
  // The File line, seven figures and twelve months make 20 lines. A line feed let through from the
  // name would make it 21, with a false count of days among them.
  EXPECT_EQ(std::count(text.out.begin(), text.out.end(), '\n'), 20);
  EXPECT_EQ(text.out.find('\x1b'), std::string::npos);

  // nlohmann refuses text that is not UTF-8: parsing is the check.
  EXPECT_EQ(json::parse(Report({path, "--json"}).out)["file"], shown);
  const json batch = json::parse(Report({path, path + ".gone", "--json"}).out);
  EXPECT_EQ(batch[0]["file"], shown);
  EXPECT_EQ(batch[1]["file"], shown + ".gone");
  EXPECT_EQ(batch[1]["error"],
            "Cannot open the file \"" + shown + ".gone\": No such file or directory.");
  EXPECT_EQ(ParseCsv(Report({path, "--csv"}).out)[1][0], shown);

  // Printable UTF-8 stays as it is.
  const std::string accents = dir.Write(
      "donn\xc3\xa9"
      "es \xe2\x80\x93 1981.plt",
      SixDayLine("1990.1", "2.54"));
  EXPECT_EQ(json::parse(Report({accents, "--json"}).out)["file"], accents);
  // The 7 is "File: " with its six characters and the newline after the name.
  EXPECT_EQ(Report({accents}).out.substr(0, accents.size() + 7), "File: " + accents + "\n");

  const ReportRun refused = Report({path + ".gone"});
  EXPECT_EQ(refused.err,
            "Cannot open the file \"" + shown + ".gone\":\nNo such file or directory.\n");
}

// The text form repeats the P.O.E. as it was typed, such as 1e1 or +12.50, while JSON gives the
// number, 10 or 12.5. With --flow the P.O.E. is worked out from the flow. A flow of 0 is not
// echoed: the report shows 0.125 in its place.
TEST(ReportJson, GivesTheValuesTheCommandUsed) {
  const struct {
    std::vector<std::string> options;
    std::string text;  // the P.O.E. and design flow lines of the text form
    double poe, flow;  // the JSON numbers
  } cases[] = {
      {{}, "P.O.E. (%): 10\nAnnual Design Flow (in/day): 3\n", 10, 3},
      {{"--poe", "50"}, "P.O.E. (%): 50\nAnnual Design Flow (in/day): 0.5\n", 50, 0.5},
      {{"--poe", "1e1"}, "P.O.E. (%): 1e1\nAnnual Design Flow (in/day): 3\n", 10, 3},
      {{"--poe", "+12.50"}, "P.O.E. (%): +12.50\nAnnual Design Flow (in/day): 3\n", 12.5, 3},
      {{"--flow", "2"}, "P.O.E. (%): 33.3\nAnnual Design Flow (in/day): 2\n", 33.3, 2},
      // The flow is used in single precision: 0.2 as a float.
      {{"--flow", "0.2"},
       "P.O.E. (%): 66.7\nAnnual Design Flow (in/day): 0.2\n",
       66.7,
       static_cast<double>(0.2f)},
      {{"--flow", "0"}, "P.O.E. (%): 66.7\nAnnual Design Flow (in/day): 0.125\n", 66.7, 0.125},
  };
  for (const auto& c : cases) {
    const std::string text = Report(Concat({kSixDays}, c.options)).out;
    EXPECT_NE(text.find(c.text), std::string::npos) << c.text << text;
    const std::string out = Report(Concat({kSixDays, "--json"}, c.options)).out;
    const json j = json::parse(out);
    EXPECT_EQ(j["poe_percent"].get<double>(), c.poe) << out;
    // Parsing "0.2" gives the double nearest to 0.2, which differs from the float 0.2 widened to
    // double. This case therefore checks the printed text, and the comma in it rules out further
    // digits. The other flows are exact in both precisions and can be compared as numbers.
    if (c.flow == static_cast<double>(0.2f)) {
      EXPECT_NE(out.find("\"annual_design_flow_in_per_day\": 0.2,"), std::string::npos) << out;
    } else {
      EXPECT_EQ(j["annual_design_flow_in_per_day"].get<double>(), c.flow) << out;
    }
  }
}

TEST(ReportUnits, LabelsAndKeysFollowTheUnitAndBack) {
  const ReportRun mm = Report({kSixDays, "--units", "mm"});
  // The figures are the inch values times 25.4: 3 becomes 76.2 and 365.25 becomes 9277.35. The
  // counts of days and the P.O.E. have no length in them and stay.
  EXPECT_EQ(mm.out,
            "File: " + kSixDays + "\n"
            "Number of Days: 6\n"
            "Number of Flow Days: 3\n"
            "Maximum Daily flow (mm): 76.2\n"
            "Average Daily Flow (mm): 50.8\n"
            "Mean Annual Flow (mm): 9277.35\n"
            "P.O.E. (%): 10\n"
            "Annual Design Flow (mm/day): 76.2\n"
            "January: 0\nFebruary: 25.4\nMarch: 0\nApril: 50.8\nMay: 0\nJune: 0\n"
            "July: 76.2\nAugust: 0\nSeptember: 0\nOctober: 0\nNovember: 0\n"
            "December: 0\n");
  EXPECT_EQ(Report({kSixDays, "--units", "in"}).out, Report({kSixDays}).out);
  EXPECT_EQ(Report({kSample, "--units", "in", "--json", "--curve"}).out,
            Report({kSample, "--json", "--curve"}).out);

  // nlohmann's json keeps the keys of an object sorted, so the lists below are in alphabetical
  // order whatever order the report prints.
  auto keys = [](const std::string& out) {
    const json object = json::parse(out);
    std::vector<std::string> k;
    for (const auto& item : object.items()) k.push_back(item.key());
    return k;
  };
  const std::vector<std::string> inches = {"annual_design_flow_in_per_day",
                                           "days",
                                           "file",
                                           "flow_days",
                                           "max_daily_flow_in",
                                           "mean_annual_flow_in",
                                           "median_flow_day_flow_in",
                                           "monthly_design_flows_in_per_day",
                                           "notes",
                                           "poe_percent"};
  std::vector<std::string> millimetres = inches;
  for (auto& k : millimetres) {
    // Keys without a unit, such as "days", have no "_in" and are left alone. In
    // "annual_design_flow_in_per_day" the three characters are replaced where they stand, in the
    // middle.
    if (auto at = k.find("_in"); at != std::string::npos) k.replace(at, 3, "_mm");
  }
  std::sort(millimetres.begin(), millimetres.end());
  EXPECT_EQ(keys(Report({kSixDays, "--json"}).out), inches);
  EXPECT_EQ(keys(Report({kSixDays, "--json", "--units", "mm"}).out), millimetres);
  EXPECT_EQ(keys(Report({kSixDays, "--json", "--units", "in"}).out), inches);

  const std::string csv = Report({kSixDays, "--csv", "--units", "mm"}).out;
  EXPECT_EQ(
      csv.substr(0, csv.find("\r\n")),
      "File,Number of Days,Number of Flow Days,Maximum Daily flow (mm),Average Daily Flow (mm),"
      "Mean Annual Flow (mm),P.O.E. (%),Annual Design Flow (mm/day),January,February,March,"
      "April,May,June,July,August,September,October,November,December,Notes,Error");
  const json j = json::parse(Report({kSixDays, "--json", "--units", "mm", "--flow", "50"}).out);
  // The value of --flow is taken in the chosen unit. Read as inches, 50 would come back under this
  // key as 1270.
  EXPECT_EQ(j["annual_design_flow_mm_per_day"], 50);
  EXPECT_EQ(j["poe_percent"], 50);
}

TEST(ReportPeriod, ShowsThePeriodOnlyWhenOneIsGiven) {
  const std::string whole = Report({kSixDays}).out;
  const ReportRun from = Report({kSixDays, "--from", "1990"});
  // Starting in 1990 leaves out no record of this file, so the Period line after the File line is
  // the whole difference from the report without a period.
  EXPECT_EQ(from.out, "File: " + kSixDays + "\nPeriod: 1990 to the last record\n"
                          + whole.substr(whole.find('\n') + 1));
  const ReportRun both = Report({kSixDays, "--from", "1985", "--to", "1995"});
  EXPECT_NE(both.out.find("\nPeriod: 1985 to 1995\n"), std::string::npos);
  EXPECT_NE(Report({kSixDays, "--to", "1990"}).out.find("\nPeriod: the first record to 1990\n"),
            std::string::npos);

  const json j = json::parse(Report({kSixDays, "--json", "--to", "1990"}).out);
  // An open end is null in JSON, an empty field in CSV and words in the text form. Without --from
  // and --to the key is absent altogether.
  EXPECT_EQ(j["period"], json({{"from", nullptr}, {"to", 1990}}));
  EXPECT_FALSE(json::parse(Report({kSixDays, "--json"}).out).contains("period"));
  const auto rows = ParseCsv(Report({kSixDays, "--csv", "--from", "1985"}).out);
  EXPECT_EQ(rows[0][1], "Period From");
  EXPECT_EQ(rows[0][2], "Period To");
  EXPECT_EQ(rows[1][1], "1985");
  EXPECT_EQ(rows[1][2], "");

  // A period without records refuses the file in its place.
  const ReportRun none = Report({kSixDays, kSixDays, "--from", "2000"});
  EXPECT_EQ(none.status, 1);
  const std::string why =
      "The file \"" + kSixDays + "\" holds no daily records from 2000 to the last record.";
  EXPECT_EQ(none.out, "File: " + kSixDays + "\nPeriod: 2000 to the last record\nError: " + why
                          + "\n\nFile: " + kSixDays
                          + "\nPeriod: 2000 to the last record\nError: " + why + "\n");
  const json refused = json::parse(Report({kSixDays, kSixDays, "--from", "2000", "--json"}).out);
  EXPECT_EQ(
      refused[0],
      json({{"file", kSixDays}, {"period", {{"from", 2000}, {"to", nullptr}}}, {"error", why}}));
}

}  // namespace
}  // namespace drainedf
