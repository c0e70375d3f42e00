// "Save Report As...": the window saves the report's own HTML document for
// the records it shows, with the options it shows, or a PDF of it on A4
// whose text holds the figures. A name with markup stays text; a save that
// fails says so and leaves no file behind and an older one as it was.
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "analysis/read_seam.h"
#include "report/analysed_report.h"
#include "report/file_digest.h"
#include "report/report_run.h"
#include "report/run_process.h"
#include "window/interval_dialog.h"
#include "window/interval_runs.h"
#include "window/record_comparison.h"
#include "window_fixture.h"

namespace drainedf {
namespace {

// Binary mode keeps the bytes exactly as they lie on the disk, since callers compare whole
// documents and hash the result. A file that cannot be opened gives an empty string, not an error.
std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A copy of a file, settled, so that the report can give its SHA-256.
std::string Copy(const TempDir& dir, const std::string& from, const std::string& name) {
  const std::string path = dir.WriteSettled(name, Read(from));
  WaitPastLastChange(path);
  return path;
}

// Shared by the HTML, PDF and failure tests. Each test works on its own copies of two records in
// dir_, so the paths shown by the window and those handed to the report are the same strings.
class SaveReport : public WindowTest {
 protected:
  // SOURCE_DATE_EPOCH counts seconds from the start of 1970, so 86400 stands for 2 January 1970.
  // Without a fixed time, two documents made moments apart could differ and the byte comparison
  // would fail.
  void SetUp() override {
    // The same time of the run in both documents.
    ::setenv("SOURCE_DATE_EPOCH", "86400", 1);
    ReadTestSeam::SetSettlingTime(std::chrono::nanoseconds(0));
    WindowTest::SetUp();
    // The window gets its HTML writer from outside. This must come after the base SetUp, which
    // prepares the window.
    W().SetHtmlReportWriter(&HtmlReportOfRecords);
    sample_ = Copy(dir_, kSample, "sample.plt");
    six_ = Copy(dir_, kSixDays, "six days.plt");
  }
  void TearDown() override {
    // The window goes first, while the fixed time and the settling time still hold. Both are
    // process-wide and are undone so that later tests don't inherit them.
    WindowTest::TearDown();
    ::unsetenv("SOURCE_DATE_EPOCH");
    ReadTestSeam::Reset();
  }

  // File > "Save Report As..." with the dialog answering path.
  void SaveAs(const std::string& path) {
    // The answer is queued before the trigger, because the dialog is asked for while the action
    // runs. A failing ASSERT here leaves only this helper, and the calling test carries on.
    FileDialogTestSeam::SetNextFileName(Q(path));
    QAction* save = Action("actionSaveReport");
    ASSERT_TRUE(save->isEnabled());
    save->trigger();
  }
  void CompareWith(const std::vector<std::string>& paths) {
    QStringList names;
    for (const auto& p : paths) names << Q(p);
    FileDialogTestSeam::SetNextFileNames(names);
    Action("actionCompareWith")->trigger();
    auto* comparison = Find<RecordComparison>("recordComparison");
    // The comparison runs in the background. The test waits up to 60 seconds for it, then lets
    // pending events run so that the window is up to date before anything is saved.
    ASSERT_TRUE(QTest::qWaitFor([comparison] { return !comparison->Busy(); }, 60000));
    QApplication::processEvents();
  }
  std::string PdfText(const std::string& pdf) {
    // The "-" sends the text to standard output, and -layout keeps figures placed as on the page.
    // Callers check first that the program is there.
    const ProcessRun text = RunProcess("/usr/bin/pdftotext", {"-layout", pdf, "-"});
    EXPECT_EQ(text.status, 0) << text.err;
    return text.out;
  }

  TempDir dir_;
  std::string sample_, six_;
};

// What the window is asked to show, and the report's options for the same.
struct ShownCase {
  const char* name;
  bool millimetres = false;
  // Empty means that SetPeriod is not called and the whole record is used.
  std::optional<Period> period;
  bool flowGiven = false;       // "Calculate P.O.E. Given Value"
  // With nullptr nothing is typed and Calculate is not clicked.
  const char* typed = nullptr;  // into txtPOE or txtProb, then Calculate
  bool compare = false;
  // Must say on the command line what the fields above do in the window. The arguments for the
  // comparison, the intervals and the return periods are added by the test itself.
  std::vector<std::string> options;
  // This and the next field stand last so that cases which leave them out get false.
  bool intervals = false;      // "Confidence Interval...": 95 %, 200 replicates, seed 7
  bool returnPeriods = false;  // the Return Periods dock shown
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ShownCase. Failures then show the case's name instead of raw bytes.
void PrintTo(const ShownCase& c, std::ostream* os) { *os << c.name; }

class SavedHtml : public SaveReport, public testing::WithParamInterface<ShownCase> {};

TEST_P(SavedHtml, IsTheReportsDocumentForTheSameRecordsAndOptions) {
  const ShownCase& c = GetParam();
  ReadWithDialog(sample_);
  if (c.millimetres) W().SetUnit(FlowUnit::Millimetres);
  if (c.period) W().SetPeriod(*c.period);
  // Chosen before typing, because it decides which box takes the input: the flow goes into
  // txtProb, otherwise the probability into txtPOE.
  if (c.flowGiven) Find<QRadioButton>("optPOE")->click();
  if (c.typed) {
    Type(c.flowGiven ? "txtProb" : "txtPOE", c.typed);
    Click("cmdCalculate");
  }
  std::vector<std::string> args{sample_};
  if (c.compare) {
    CompareWith({six_});
    args.push_back(six_);
  }
  if (c.intervals) {
    IntervalDialogTestSeam::SetNextAction([](IntervalDialog& d) {
      d.findChild<QCheckBox*>("intervalsOn")->setChecked(true);
      d.findChild<QLineEdit*>("confidence")->setText("95");
      d.findChild<QLineEdit*>("replicates")->setText("200");
      d.findChild<QLineEdit*>("seed")->setText("7");
      d.accept();
    });
    Action("intervalsAction")->trigger();
    args.insert(args.end(), {"--confidence", "95", "--replicates", "200", "--seed", "7"});
  }
  if (c.returnPeriods) {
    Action("returnPeriodsAction")->trigger();
    args.push_back("--events");
  }
  // Interval runs also go on in the background, and saving earlier could miss their results.
  // Without intervals the wait ends at once.
  ASSERT_TRUE(QTest::qWaitFor([this] { return !W().Intervals().Busy(); }, 120000));
  QApplication::processEvents();
  args.insert(args.end(), c.options.begin(), c.options.end());
  args.push_back("--html");
  const std::string saved = dir_.Path("report.html");
  SaveAs(saved);
  EXPECT_EQ(MsgBoxTestSeam::CallCount(), 0);
  const ReportRun report = Report(args);
  ASSERT_EQ(report.status, 0) << report.err;
  // Byte for byte, so any difference in options, record order or time shows up here.
  EXPECT_EQ(Read(saved), report.out);
  // Equality alone would also hold if both documents lacked the digest, so its presence is checked
  // separately.
  EXPECT_NE(report.out.find(Sha256Hex(Read(sample_))), std::string::npos);
}

// For example, FlowInMillimetresOverAPeriod sets millimetres and 1965 to 1980, clicks optPOE and
// types 2.5 into txtProb; the report gets the same through --units, --from, --to and --flow.
INSTANTIATE_TEST_SUITE_P(
    Window, SavedHtml,
    testing::Values(
        ShownCase{"AsRead", false, {}, false, nullptr, false, {}},
        ShownCase{"TypedPoe", false, {}, false, "25", false, {"--poe", "25"}},
        ShownCase{"FlowInMillimetresOverAPeriod",
                  true,
                  Period{1965, 1980},
                  true,
                  "2.5",
                  false,
                  {"--units", "mm", "--from", "1965", "--to", "1980", "--flow", "2.5"}},
        ShownCase{"WithItsComparison", false, {}, false, "5", true, {"--poe", "5"}},
        ShownCase{"WithIntervals", true, {}, false, nullptr, false, {"--units", "mm"}, true},
        ShownCase{"WithReturnPeriods", false, {}, false, nullptr, false, {}, false, true},
        ShownCase{"WithIntervalsReturnPeriodsAndItsComparison",
                  false,
                  {},
                  false,
                  "5",
                  true,
                  {"--poe", "5"},
                  true,
                  true}),
    [](const testing::TestParamInfo<ShownCase>& param) { return std::string(param.param.name); });

TEST_F(SaveReport, PdfOnA4HoldsTheFiguresAsText) {
  if (::access("/usr/bin/pdftotext", X_OK) != 0) GTEST_SKIP() << "No pdftotext: not tested.";
  ReadWithDialog(sample_);
  CompareWith({six_});
  const std::string pdf = dir_.Path("report.pdf");
  SaveAs(pdf);
  EXPECT_EQ(MsgBoxTestSeam::CallCount(), 0);
  // Searching backwards from position 0 can match only at the very start, so this tests the file's
  // prefix.
  EXPECT_EQ(Read(pdf).rfind("%PDF-", 0), 0u);
  const ProcessRun info = RunProcess("/usr/bin/pdfinfo", {pdf});
  EXPECT_NE(info.out.find("(A4)"), std::string::npos) << info.out;
  // pdftotext ends each page with a form feed, which is what the count below relies on.
  const std::string text = PdfText(pdf);
  // The comparison, each record and the method begin pages of their own.
  EXPECT_GE(std::count(text.begin(), text.end(), '\f'), 3);
  for (const char* box :
       {"txtNoOfPoints", "txtFlowDays", "txtMax", "txtAvg", "txtStDev", "txtPOE", "txtProb"})
    EXPECT_NE(text.find(TextOf(box).trimmed().toStdString()), std::string::npos) << box;
  for (int m = 0; m < 12; ++m) {
    const QString box = QString("txtMonthlyDesignFlow(%1)").arg(m);
    EXPECT_NE(text.find(TextOf(box).trimmed().toStdString()), std::string::npos) << m;
  }
  // The records' names, the captions of the charts and the method.
  for (const char* words : {"Record 2: six days.plt", "Figure 4.", "Method"})
    EXPECT_NE(text.find(words), std::string::npos) << words;
}

TEST_F(SaveReport, ANameWithMarkupIsShownAsText) {
  const std::string marked = Copy(dir_, kSixDays, "<b>&amp;.plt");
  ReadWithDialog(marked);
  const std::string html = dir_.Path("marked.html");
  SaveAs(html);
  const std::string saved = Read(html);
  // The raw name must appear nowhere. Escaping turns <b> into &lt;b&gt; and the ampersand of &amp;
  // into &amp;amp;, as the next check expects.
  EXPECT_EQ(saved.find("<b>&amp;"), std::string::npos);
  EXPECT_NE(saved.find("&lt;b&gt;&amp;amp;.plt"), std::string::npos);
  // The HTML checks stand before this skip so that they run without pdftotext too.
  if (::access("/usr/bin/pdftotext", X_OK) != 0) GTEST_SKIP() << "No pdftotext: PDF not tested.";
  const std::string pdf = dir_.Path("marked.pdf");
  SaveAs(pdf);
  EXPECT_NE(PdfText(pdf).find("<b>&amp;.plt"), std::string::npos);
  EXPECT_EQ(MsgBoxTestSeam::CallCount(), 0);
}

// A save that cannot be done: the message names the file and the reason,
// no file is left behind and an older report stays as it was.
struct FailedSave {
  const char* name;
  const char* file;       // in the test's folder
  // Also decides whether an older report is there beforehand.
  bool diskFull = false;  // writes beyond a few bytes fail
};

void PrintTo(const FailedSave& c, std::ostream* os) { *os << c.name; }

class FailedReport : public SaveReport, public testing::WithParamInterface<FailedSave> {};

TEST_P(FailedReport, SaysSoAndLeavesNothingHalfWritten) {
  ReadWithDialog(sample_);
  const std::string path = dir_.Path(GetParam().file);
  const bool keepsOlder = GetParam().diskFull;
  // Written before the files are counted and before the limit is lowered, so it is part of the
  // count and complete.
  if (keepsOlder) dir_.Write(GetParam().file, "the older report");
  const auto before = std::filesystem::directory_iterator(dir_.path());
  const std::size_t files = std::distance(before, std::filesystem::directory_iterator());
  MsgBoxTestSeam::SetNextAnswer(1);  // OK
  rlimit limit{};
  ::getrlimit(RLIMIT_FSIZE, &limit);
  // A write past RLIMIT_FSIZE raises SIGXFSZ, which by default ends the process. Ignored, it lets
  // the write fail with an error that the window can report.
  if (GetParam().diskFull) {
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit small = limit;
    // Only the soft limit drops, to 4096 bytes. The hard limit stays, so the old value can be
    // restored without privileges.
    small.rlim_cur = 4096;
    ::setrlimit(RLIMIT_FSIZE, &small);
  }
  // The limit covers the whole process, so it is put back right after the save, before the test
  // does anything else.
  SaveAs(path);
  ::setrlimit(RLIMIT_FSIZE, &limit);
  const auto shown = MsgBoxTestSeam::LastRequest();
  ASSERT_TRUE(shown);
  // The second wording is for a name that ends in neither of the two formats.
  EXPECT_TRUE(shown->Prompt.startsWith("Cannot save the report to \"")
              || shown->Prompt.startsWith("Save the report with the extension"))
      << shown->Prompt.toStdString();
  // An equal count shows that no partial or temporary file remains in the folder.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()),
                          std::filesystem::directory_iterator()),
            static_cast<std::ptrdiff_t>(files));
  if (keepsOlder) {
    EXPECT_EQ(Read(path), "the older report");
  }
}

INSTANTIATE_TEST_SUITE_P(Window, FailedReport,
                         testing::Values(FailedSave{"NoSuchFolder", "gone/report.html"},
                                         FailedSave{"NeitherHtmlNorPdf", "report.txt"},
                                         FailedSave{"DiskFullHtml", "report.html", true},
                                         FailedSave{"DiskFullPdf", "report.pdf", true}),
                         [](const testing::TestParamInfo<FailedSave>& param) {
                           return std::string(param.param.name);
                         });

// SaveAs asserts that the action is enabled, so a test must read a record before calling it.
TEST_F(SaveReport, NeedsARecordRead) {
  EXPECT_FALSE(Action("actionSaveReport")->isEnabled());
  ReadWithDialog(six_);
  EXPECT_TRUE(Action("actionSaveReport")->isEnabled());
}

}  // namespace
}  // namespace drainedf
