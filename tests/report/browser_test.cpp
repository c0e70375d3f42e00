// The HTML report in a real browser: headless Chromium prints it to a PDF
// and takes a screenshot of it, and of a chart alone. The PDF's text holds
// the text report's figures; the charts are drawn. Skipped, with the reason,
// where the browser cannot start.
#include <gtest/gtest.h>
#include <unistd.h>

#include <QColor>
#include <QImage>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>

#include "report/run_process.h"
#include "test_files.h"

namespace drainedf {
namespace {

const std::string kFixtures = DRAINEDF_FIXTURES;
const std::string kSample = kFixtures + "/../../examples/sample.plt";
const std::string kSixDays = kFixtures + "/six_days.plt";

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Browser() {
  for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"})
    if (::access(candidate, X_OK) == 0) return candidate;
  return {};
}

class InTheBrowser : public testing::Test {
 protected:
  void SetUp() override {
    browser_ = Browser();
    if (browser_.empty()) GTEST_SKIP() << "No Chromium at /usr/bin/chromium: not tested.";
  }

  // Runs the browser on the page with one more argument; the output file
  // exists afterwards, or the test is skipped with what the browser said.
  void Render(const std::string& page, const std::string& what, const std::string& output,
              const std::vector<std::string>& more = {}) {
    std::vector<std::string> args = {"120",
                                     browser_,
                                     "--headless",
                                     "--disable-gpu",
                                     "--no-first-run",
                                     "--disable-background-networking",
                                     "--disable-component-update",
                                     "--disable-sync",
                                     "--disable-quic",
                                     "--user-data-dir=" + dir_.Path("profile-" + what)};
    if (::geteuid() == 0) args.push_back("--no-sandbox");  // the sandbox refuses root
    args.insert(args.end(), more.begin(), more.end());
    args.push_back("file://" + page);
    const ProcessRun run = RunProcess("/usr/bin/timeout", args);
    if (!std::filesystem::exists(output) || std::filesystem::file_size(output) == 0)
      GTEST_SKIP() << "Chromium did not start (exit status " << run.status << "): not tested.\n"
                   << run.err.substr(0, 2000);
  }

  // The report of the files, written as a page.
  std::string Page(const std::vector<std::string>& files) {
    std::vector<std::string> args = {"--report"};
    args.insert(args.end(), files.begin(), files.end());
    args.push_back("--html");
    const ProcessRun run = RunProcess(DRAINEDF_EXE, args);
    EXPECT_EQ(run.status, 0) << run.err;
    html_ = run.out;
    return dir_.Write("report.html", run.out);
  }

  std::string TextReport(const std::vector<std::string>& files) {
    std::vector<std::string> args = {"--report"};
    args.insert(args.end(), files.begin(), files.end());
    return RunProcess(DRAINEDF_EXE, args).out;
  }

  TempDir dir_;
  std::string browser_;
  std::string html_;
};

// Pixels near a colour, within a rectangle of the image.
int PixelsNear(const QImage& image, QColor colour, QRect area, int slack = 40) {
  int count = 0;
  area = area.intersected(image.rect());
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      const QColor c = image.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) + std::abs(c.green() - colour.green())
              + std::abs(c.blue() - colour.blue())
          <= slack)
        ++count;
    }
  return count;
}

// The paper that a page of the document asks for, as pdfinfo names it; the
// document itself leaves the paper to the printer.
struct Paper {
  const char* name;
  const char* size;  // CSS; empty: the browser's own (Letter)
  const char* pdfinfo;
};

class PrintedOn : public InTheBrowser, public testing::WithParamInterface<Paper> {};

TEST_P(PrintedOn, EveryFigureOfTheTextReport) {
  const std::vector<std::string> files = {kSample, kSixDays};
  std::string page = Page(files);
  if (*GetParam().size) {
    const std::size_t style = html_.find("</style>");
    ASSERT_NE(style, std::string::npos);
    page = dir_.Write("paper.html", html_.substr(0, style) + "@page { size: " + GetParam().size
                                        + "; }" + html_.substr(style));
  }
  const std::string pdf = dir_.Path("report.pdf");
  Render(page, "pdf", pdf, {"--no-pdf-header-footer", "--print-to-pdf=" + pdf});
  if (IsSkipped()) return;
  const ProcessRun info = RunProcess("/usr/bin/pdfinfo", {pdf});
  EXPECT_NE(info.out.find(GetParam().pdfinfo), std::string::npos) << info.out;
  const ProcessRun text =
      RunProcess("/usr/bin/pdftotext", {"-layout", pdf, dir_.Path("report.txt")});
  ASSERT_EQ(text.status, 0) << "pdftotext: " << text.err;
  const std::string printed = Read(dir_.Path("report.txt"));
  // A page for the comparison, one or more for each record, the method.
  EXPECT_GE(std::count(printed.begin(), printed.end(), '\f'), 4);
  // Each figure line of the text report, its label and value side by side.
  std::istringstream lines(TextReport(files));
  std::string line;
  int figures = 0;
  while (std::getline(lines, line)) {
    const std::size_t colon = line.find(": ");
    if (colon == std::string::npos || line.rfind("File: ", 0) == 0) continue;
    const std::string label = line.substr(0, colon), value = line.substr(colon + 2);
    const std::regex pair(std::regex_replace(label, std::regex(R"([.()%])"), R"(\$&)") + R"(\s+)"
                          + std::regex_replace(value, std::regex(R"(\.)"), R"(\.)") + R"((\s|$))");
    EXPECT_TRUE(std::regex_search(printed, pair)) << line;
    ++figures;
  }
  EXPECT_EQ(figures, 2 * 19);
  EXPECT_NE(printed.find("Method"), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Papers, PrintedOn,
                         testing::Values(Paper{"Letter", "", "(letter)"},
                                         Paper{"A4", "A4", "(A4)"}),
                         [](const testing::TestParamInfo<Paper>& i) { return i.param.name; });

TEST_F(InTheBrowser, DrawsTheCharts) {
  const std::string page = Page({kSample});
  const std::string shot = dir_.Path("report.png");
  Render(page, "page", shot, {"--window-size=800,2600", "--screenshot=" + shot});
  if (IsSkipped()) return;
  const QImage image(QString::fromStdString(shot));
  ASSERT_FALSE(image.isNull());
  EXPECT_EQ(image.width(), 800);
  // The monthly bars, the design point, the curve and the axis texts.
  EXPECT_GT(PixelsNear(image, QColor(255, 128, 128), image.rect()), 2000);
  EXPECT_GT(PixelsNear(image, QColor(192, 0, 0), image.rect()), 50);
  EXPECT_GT(PixelsNear(image, QColor(0, 0, 202), image.rect(), 60), 1000);

  // The exceedance chart alone at the page's top left: the curve inside its
  // plot area, where nothing else is blue.
  const std::size_t from = html_.find("<svg");
  const std::size_t to = html_.find("</svg>", from);
  ASSERT_NE(to, std::string::npos);
  const std::string alone =
      dir_.Write("chart.html", "<!DOCTYPE html><html><body style=\"margin:0; overflow:hidden\">"
                                   + html_.substr(from, to + 6 - from) + "</body></html>");
  const std::string chart = dir_.Path("chart.png");
  Render(alone, "chart", chart, {"--window-size=700,420", "--screenshot=" + chart});
  if (IsSkipped()) return;
  const QImage drawn(QString::fromStdString(chart));
  ASSERT_FALSE(drawn.isNull());
  const QRect plot(80, 20, 570, 300);
  EXPECT_GT(PixelsNear(drawn, QColor(0, 0, 202), plot, 60), 200);
  EXPECT_GT(PixelsNear(drawn, QColor(192, 0, 0), plot), 40);
  EXPECT_GT(PixelsNear(drawn, QColor(255, 255, 255), plot, 6), 100000);
}

}  // namespace
}  // namespace drainedf
