// The HTML report against the text report: the same figures, the inputs and
// their SHA-256, names shown as text, nothing fetched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/read_seam.h"
#include "analysis/visible_text.h"
#include "report/file_digest.h"
#include "report/html_text.h"
#include "report/report_run.h"
#include "test_files.h"

namespace drainedf {
namespace {

const std::string kFixtures = DRAINEDF_FIXTURES;
const std::string kSixDays = kFixtures + "/six_days.plt";
const std::string kSample = kFixtures + "/../../examples/sample.plt";
const std::string kMeasured = kFixtures + "/../../examples/measured.csv";

// The parts of s between the starts of sep, the part before the first left out.
std::vector<std::string> Parts(const std::string& s, const std::string& sep) {
  std::vector<std::string> parts;
  for (std::size_t at = s.find(sep); at != std::string::npos;) {
    const std::size_t next = s.find(sep, at + sep.size());
    parts.push_back(s.substr(at, next == std::string::npos ? std::string::npos : next - at));
    at = next;
  }
  return parts;
}

// The text report's blocks, one per file.
std::vector<std::string> Blocks(const std::string& text) { return Parts("\n" + text, "\nFile: "); }

// A file whose time of modification lies an hour back, as most files that
// are analysed. (Its time of change lies just now: settled it is once the
// settling time has passed, or at once with the test seam's time of 0.)
std::string Settled(const TempDir& dir, const std::string& name, const std::string& bytes) {
  const std::string path = dir.Write(name, bytes);
  std::filesystem::last_write_time(
      path, std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  WaitPastLastChange(path);
  return path;
}

std::string SettledCopy(const TempDir& dir, const std::string& name, const std::string& from) {
  std::ifstream in(from, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return Settled(dir, name, bytes.str());
}

// Two complete records for four entries, none with flow: two notes.
constexpr const char* kNotesFile = "1990.1 0 0 0 0 0 0 0\r\n1990.2 0 0 0 0 0 0 0\r\n\r\n\r\n";

struct Case {
  const char* name;
  std::vector<std::string> files;    // "six", "sample", "measured", "gone" or "notes"
  std::vector<std::string> options;  // "MEASURED" stands for the measured example
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class HtmlCarriesTheTextReport : public testing::TestWithParam<Case> {};

// Every line of the text report shows in the record's section of the
// document, label and value together; with several records the comparison
// table holds every figure too.
TEST_P(HtmlCarriesTheTextReport, EveryLineOfTheTextReport) {
  const TempDir dir;
  std::vector<std::string> args;
  for (const std::string& f : GetParam().files) {
    if (f == "six") {
      args.push_back(kSixDays);
    } else if (f == "sample") {
      args.push_back(kSample);
    } else if (f == "gone") {
      args.push_back(dir.Path("gone.plt"));
    } else if (f == "measured") {
      args.push_back(kMeasured);
    } else {
      args.push_back(Settled(dir, "notes <&>.plt", kNotesFile));
    }
  }
  for (const std::string& o : GetParam().options) args.push_back(o == "MEASURED" ? kMeasured : o);
  const ReportRun text = Report(args);
  args.push_back("--html");
  const ReportRun html = Report(args);
  EXPECT_EQ(html.status, text.status);
  EXPECT_EQ(html.err, text.err);

  const std::vector<std::string> blocks = Blocks(text.out);
  const std::vector<std::string> sections = Parts(html.out, "<section class=\"record\"");
  ASSERT_EQ(sections.size(), args.size() - GetParam().options.size() - 1);
  ASSERT_EQ(blocks.size(), sections.size());
  const std::string comparison =
      sections.size() > 1 ? html.out.substr(html.out.find("<section class=\"comparison\""),
                                            html.out.find("<section class=\"record\"")
                                                - html.out.find("<section class=\"comparison\""))
                          : "";
  for (std::size_t k = 0; k < blocks.size(); ++k) {
    std::istringstream lines(blocks[k].substr(1));
    std::string line, row;
    // The comparison tables hold the figures: the first 19 of those lines.
    int figures = 0;
    while (std::getline(lines, line)) {
      if (line.empty()) continue;
      SCOPED_TRACE(line);
      const std::size_t colon = line.find(": ");
      ASSERT_NE(colon, std::string::npos);
      const std::string label = line.substr(0, colon), value = line.substr(colon + 2);
      const std::string th = "<th scope=\"row\">" + HtmlEscaped(label) + "</th>";
      if (label == "File") {
        EXPECT_NE(sections[k].find(th + "<td class=\"data\">" + HtmlEscaped(value) + "</td>"),
                  std::string::npos);
      } else if (label == "Period" || label == "Season") {
        EXPECT_NE(sections[k].find(th + "<td>" + value + "</td>"), std::string::npos);
      } else if (label == "Note") {
        EXPECT_NE(sections[k].find("<li>" + HtmlEscaped(value) + "</li>"), std::string::npos);
      } else if (label == "Error") {
        EXPECT_NE(sections[k].find(HtmlEscaped(value)), std::string::npos);
        EXPECT_NE(comparison.find(HtmlEscaped(value)), std::string::npos);
      } else {
        EXPECT_NE(sections[k].find(th + "<td class=\"num\">" + HtmlEscaped(value) + "</td>"),
                  std::string::npos);
        if (++figures <= 19) row += "<td class=\"num\">" + HtmlEscaped(value) + "</td>";
      }
    }
    if (comparison.empty() || row.empty()) continue;
    // The figures in their order across the two comparison tables.
    std::size_t at = comparison.find("<tr><td class=\"num\">" + std::to_string(k + 1) + "</td>");
    ASSERT_NE(at, std::string::npos);
    for (const std::string& cell : Parts(row, "<td class=\"num\">")) {
      at = comparison.find(cell, at);
      EXPECT_NE(at, std::string::npos) << cell;
      if (at == std::string::npos) break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Reports, HtmlCarriesTheTextReport,
    testing::Values(Case{"Sample", {"sample"}, {}}, Case{"SixDays", {"six"}, {}},
                    Case{"Comparison", {"sample", "six", "notes"}, {"--poe", "25"}},
                    Case{"FlowInMillimetresOverAPeriod",
                         {"sample", "six"},
                         {"--flow", "2", "--units", "mm", "--from", "1965", "--to", "1990"}},
                    Case{"ARefusedFile", {"six", "gone", "sample"}, {}},
                    Case{"IntervalsAndEvents",
                         {"sample"},
                         {"--interval", "--replicates", "200", "--events", "--return-periods",
                          "2,10,100"}},
                    Case{"SeasonIntervalsOfAFlowWaterYears",
                         {"sample", "six"},
                         {"--season", "11-3", "--flow", "0.1", "--interval", "--replicates", "100",
                          "--durations", "1,3", "--year-start", "10", "--units", "mm"}},
                    Case{"MeasuredAndAgreement",
                         {"sample", "measured"},
                         {"--observed", "MEASURED", "--area", "16ha", "--events",
                          "--plotting-position", "gringorten"}}),
    [](const testing::TestParamInfo<Case>& test) { return std::string(test.param.name); });

TEST(HtmlReport, GivesTheSha256OfTheBytesAnalysed) {
  const TempDir dir;
  const std::string path = SettledCopy(dir, "settled.plt", kSample);
  FILE* pipe = ::popen(("sha256sum " + path).c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  char line[256] = {};
  ASSERT_NE(std::fgets(line, sizeof line, pipe), nullptr);
  ::pclose(pipe);
  const std::string expected = std::string(line).substr(0, 64);
  // Its time of change, which no one can set back, lies just now: it
  // counts as settled once the file system's clock has ticked past it.
  ReadTestSeam::SetSettlingTime(std::chrono::nanoseconds(0));
  const ReportRun r = Report({path, "--html"});
  ReadTestSeam::Reset();
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("<th scope=\"row\">SHA-256</th><td class=\"data\">" + expected + "</td>"),
            std::string::npos);
  EXPECT_NE(r.out.find("<th scope=\"row\">Size</th><td>832,732 bytes</td>"), std::string::npos);
  EXPECT_NE(r.out.find("<th scope=\"row\">First record</th><td>1961.002 (January 1961)</td>"),
            std::string::npos);
  EXPECT_NE(r.out.find("<th scope=\"row\">Last record</th><td>1990.999 (December 1990)</td>"),
            std::string::npos);

  // A file changed just before its reading may change again unseen: no digest.
  const ReportRun fresh = Report({dir.Write("fresh.plt", "1990.1 0 0 0 2.54 0 0 0\n"), "--html"});
  EXPECT_EQ(fresh.out.find("<th scope=\"row\">SHA-256</th><td class=\"data\">"), std::string::npos);
  EXPECT_NE(fresh.out.find("had changed just before it was read"), std::string::npos);
}

TEST(FileDigest, HashesTheBytesAndTiesThemToTheAnalysis) {
  EXPECT_EQ(Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
  const TempDir dir;
  // Beyond one piece of the reading: 3 MiB and a byte.
  const std::string bytes(3 * 1024 * 1024 + 1, 'x');
  const std::string path = dir.Write("big.plt", bytes);
  const FileDigest d = DigestFile(path);
  EXPECT_EQ(d.sha256, Sha256Hex(bytes));
  ASSERT_TRUE(d.before);
  EXPECT_EQ(d.before, d.after);

  std::string why;
  EXPECT_EQ(DigestOfBytesAnalysed(d, d.before, path, &why), d.sha256);
  EXPECT_EQ(DigestOfBytesAnalysed(d, std::nullopt, path, &why), std::nullopt);
  FileIdentity other = *d.before;
  other.modifiedNanoseconds += 1;
  EXPECT_EQ(DigestOfBytesAnalysed(d, other, path, &why), std::nullopt);
  EXPECT_EQ(why, "not shown: the file changed while it was analysed");
  dir.Write("big.plt", bytes + "y");  // changed on disk since
  EXPECT_EQ(DigestOfBytesAnalysed(d, d.before, path, &why), std::nullopt);
  EXPECT_FALSE(DigestFile(dir.Path("gone.plt")).failure.empty());
}

// A name from the file system is shown as text, never read as markup, and
// no control character reaches the document.
TEST(HtmlReport, ShowsMarkupAndControlCharactersInANameAsText) {
  const TempDir dir;
  const std::string markup = "<b>&amp;.plt";
  const std::string control = "a\x1b[31m\x07'\"b.plt";
  const ReportRun r =
      Report({SettledCopy(dir, markup, kSixDays), SettledCopy(dir, control, kSixDays), "--html"});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.find("<b>&amp;"), std::string::npos);
  EXPECT_NE(r.out.find("&lt;b&gt;&amp;amp;.plt"), std::string::npos);
  EXPECT_NE(r.out.find("a\\x1B[31m\\x07&#39;&quot;b.plt"), std::string::npos);
  for (const char c : r.out) {
    const auto byte = static_cast<unsigned char>(c);
    EXPECT_TRUE(byte >= 0x20 || c == '\n') << "byte " << static_cast<int>(byte);
    if (!(byte >= 0x20 || c == '\n')) break;
  }
}

TEST(HtmlReport, NamesNothingOutsideItself) {
  const TempDir dir;
  const ReportRun r = Report({kSample, kSixDays, "--html"});
  ASSERT_EQ(r.status, 0) << r.err;
  std::string lower = r.out;
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* outside : {"http", "src=", "url(", "@import", "<script", "<link", "href=",
                              "@font-face", "<img", "<iframe", "<object", "<embed", "xlink"})
    EXPECT_EQ(lower.find(outside), std::string::npos) << outside;
  EXPECT_EQ(r.out.rfind("<!DOCTYPE html>\n", 0), 0u);
  EXPECT_EQ(r.out.substr(r.out.size() - 8), "</html>\n");
}

TEST(HtmlReport, PrintsNothingForASingleRefusedFile) {
  const TempDir dir;
  const ReportRun r = Report({dir.Path("gone.plt"), "--html"});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err,
            "Cannot open the file \"" + dir.Path("gone.plt") + "\":\nNo such file or directory.\n");
}

}  // namespace
}  // namespace drainedf
