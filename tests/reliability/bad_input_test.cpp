// Whatever file a user hands the tool: each case through the commands and
// through the report. A refused file changes nothing; an accepted one gives
// boxes in the number form and the notes that explain it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "analysis/text_number.h"
#include "app/report.h"
#include "test_files.h"
#include "observed.h"
#include "commands/workbench.h"

namespace drainedf {
namespace {

std::string Line(const char* date, const char* flow) {
  return std::string(date) + " 0 0 0 " + flow + " 0 0 0\r\n";
}


enum class Make { File, Missing, Folder };

struct Case {
  const char* name;
  Make make;
  std::string bytes;
  // Refused: the message, with PATH for the path. Accepted: empty.
  std::string refusal;
  // Accepted: the entry count, flow days and notes.
  const char* days = "";
  const char* flowDays = "";
  std::vector<std::string> notes = {};
};

std::string Replace(std::string s, const std::string& path) {
  for (auto at = s.find("PATH"); at != std::string::npos; at = s.find("PATH", at + path.size()))
    s.replace(at, 4, path);
  return s;
}

std::string TenMegabyteLine() {
  std::string s;
  s.reserve(10'500'000);
  while (s.size() < 10'000'000) s += "1990.5 0 0 0 2.54 0 0 0 ";
  return s + "\r\n";
}

const std::string kNoFlow = "The file holds no day with drain flow.";

std::vector<Case> Cases() {
  const std::string good = Line("1990.1", "2.54") + Line("1990.2", "5.08") + Line("1990.3", "0");
  return {
      {"missing path", Make::Missing, "", "Cannot open the file \"PATH\":\nNo such file or directory."},
      {"a folder", Make::Folder, "", "Cannot open the file \"PATH\":\nIs a directory."},
      {"an empty file", Make::File, "", "The file holds no daily records: PATH"},
      {"only blank lines", Make::File, "\r\n\r\n   \r\n\r\n", "The file holds no daily records: PATH"},
      {"only commas", Make::File, ",,,,\r\n", "The file holds no daily records: PATH"},
      {"commas enough for a record", Make::File, ",,,,,,,,,,\r\n", "", " 11", " 0",
       {"The file holds 1 complete records for 11 entries; the missing days count as days without flow.",
        kNoFlow}},
      {"cut inside a record", Make::File, good + "1990.4 0 0 0", "", " 4", " 2"},
      {"fewer records than entries", Make::File, good + "\r\n\r\n\r\n", "", " 6", " 2",
       {"The file holds 3 complete records for 6 entries; the missing days count as days without flow."}},
      {"NUL bytes and binary garbage", Make::File,
       // the garbage reads as 0 twice, so its record has a flow of 3 cm
       std::string("\0\0\0\0 \xff\xfe\x01 1 2 3 4 5 6\r\n", 21) + good, "", " 4", " 3"},
      {"binary garbage without numbers", Make::File, std::string("\x01\x02\x03\0\x7f", 5),
       "The file holds no daily records: PATH"},
      {"a 10 MB single line", Make::File, TenMegabyteLine(), "", " 1", " 0", {kNoFlow}},
      {"a number above the single range", Make::File, good + Line("1990.4", "1e39") + good,
       "Cannot analyse the file \"PATH\":\nline 4, item 5 (\"1e39\") is beyond the range of "
       "single-precision numbers."},
      {"a number below the single range", Make::File, Line("-1e39", "0") + good,
       "Cannot analyse the file \"PATH\":\nline 1, item 1 (\"-1e39\") is beyond the range of "
       "single-precision numbers."},
      {"a very small number", Make::File, Line("1990.1", "1e-50") + good, "", " 4", " 2"},
      {"nan and inf are no numbers", Make::File, Line("nan", "inf") + Line("1990.2", "-inf") + good,
       "", " 5", " 2"},
      {"1e, - and +.", Make::File, Line("1e", "-") + Line("1990.2", "+.") + good, "", " 5", " 2"},
      {"tabs between numbers", Make::File, "1990.1\t0\t0\t0\t2.54\t0\t0\t0\r\n\t1990.2 0\t0 0 2.54 0 0 0\r\n0 0 0 0 0 0 0 0\r\n",
       "", " 3", " 2"},
      {"lone carriage returns", Make::File, "1990.1 0 0 0 2.54 0 0 0\r1990.2 0 0 0 2.54 0 0 0\r1 0 0 0 0 0 0 0\r",
       "", " 3", " 2"},
      {"lone line feeds", Make::File, "1990.1 0 0 0 2.54 0 0 0\n1990.2 0 0 0 2.54 0 0 0\n1 0 0 0 0 0 0 0\n",
       "", " 3", " 2"},
      {"flows adding up beyond the single range", Make::File,
       Line("1990.1", "3e38") + Line("1990.2", "3e38") + Line("1990.3", "3e38") + Line("1990.4", "0"),
       "Cannot analyse the file \"PATH\":\nits daily flows add up beyond the range of "
       "single-precision numbers."},
  };
}

std::string Create(const TempDir& dir, const Case& c, int i) {
  const std::string name = "case" + std::to_string(i) + ".plt";
  switch (c.make) {
    case Make::Missing: return dir.Path(name);
    case Make::Folder: std::filesystem::create_directory(dir.Path(name)); return dir.Path(name);
    case Make::File: break;
  }
  return dir.Write(name, c.bytes);
}

TEST(BadInput, EachCaseThroughTheCommands) {
  const TempDir dir;
  const std::string kept = dir.Write("kept.plt", Line("1990.1", "2.54") + Line("1990.2", "0"));
  const auto cases = Cases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const std::string path = Create(dir, c, static_cast<int>(i));
    for (bool readFirst : {false, true}) {
      Workbench w;
      if (readFirst) {
        ASSERT_FALSE(w.Read(kept).IsRefused());
      }
      const Observed before = Observe(w);
      const CommandOutcome r = w.Read(path);
      if (!c.refusal.empty()) {
        EXPECT_EQ(r.Refusal().value_or("(accepted)"), Replace(c.refusal, path));
        EXPECT_EQ(Observe(w), before);
        continue;
      }
      ASSERT_FALSE(r.IsRefused()) << r.message;
      const FormText& t = w.Text();
      EXPECT_EQ(t.txtNoOfPoints, c.days);
      EXPECT_EQ(t.txtFlowDays, c.flowDays);
      EXPECT_EQ(r.notes, c.notes);
      for (const std::string* box : {&t.txtNoOfPoints, &t.txtFlowDays, &t.txtMax, &t.txtAvg,
                                     &t.txtStDev, &t.txtProb})
        EXPECT_TRUE(IsNumberText(*box)) << *box;
      for (const auto& m : t.txtMonthlyDesignFlow) EXPECT_TRUE(IsNumberText(m)) << m;
      EXPECT_TRUE(r.exceedance && !r.exceedance->rows.empty());
    }
  }
}

TEST(BadInput, EachCaseThroughTheReport) {
  const TempDir dir;
  const auto cases = Cases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    ReportOptions options;
    options.file = Create(dir, c, static_cast<int>(i));
    std::ostringstream out, err;
    const int status = RunReport(options, out, err);
    if (!c.refusal.empty()) {
      EXPECT_EQ(status, 1);
      EXPECT_EQ(out.str(), "");
      EXPECT_EQ(err.str(), Replace(c.refusal, options.file) + "\n");
    } else {
      EXPECT_EQ(status, 0);
      EXPECT_EQ(err.str(), "");
      EXPECT_NE(out.str().find(std::string("Number of Days: ") + (c.days + 1) + "\n"), std::string::npos);
      for (const auto& n : c.notes) EXPECT_NE(out.str().find("Note: " + n + "\n"), std::string::npos);
    }
  }
}

TEST(BadInput, AFileThatChangesOrDisappearsBetweenCommands) {
  const TempDir dir;
  const std::string path = dir.Write("f.plt", Line("1990.1", "2.54") + Line("1990.2", "5.08") +
                                                  Line("1990.3", "7.62") + Line("1990.4", "0"));
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  const FormText summary = w.Text();

  // Shorter now: the months see fewer records and say so; the summary stays.
  dir.Write("f.plt", Line("1990.1", "2.54"));
  w.Text().txtPOE = "50";
  CommandOutcome r = w.Recalculate();
  ASSERT_FALSE(r.IsRefused());
  EXPECT_EQ(r.notes, std::vector<std::string>{"The file holds 1 complete records for 4 entries; "
                                              "the missing days count as days without flow."});
  EXPECT_EQ(w.Text().txtFlowDays, summary.txtFlowDays);
  EXPECT_EQ(r.exceedance->n, 1);

  // Garbage now: refused, nothing changes.
  dir.Write("f.plt", Line("1990.1", "1e39"));
  Observed before = Observe(w);
  EXPECT_TRUE(w.Recalculate().IsRefused());
  EXPECT_TRUE(w.PlotPOE().IsRefused());
  EXPECT_EQ(Observe(w), before);

  // Gone: refused, nothing changes.
  std::filesystem::remove(path);
  EXPECT_EQ(w.Recalculate().Refusal().value_or(""),
            "Cannot open the file \"" + path + "\":\nNo such file or directory.");
  EXPECT_EQ(Observe(w), before);
}

}  // namespace
}  // namespace drainedf
