// "EDF Plot" and "Update" on the file last read: taken from what was read
// while the file keeps its identity on disk, read afresh once it changes.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "case_table.h"
#include "commands/workbench.h"
#include "test_files.h"

namespace drainedf {
namespace {

// Four records; the other text has the same length and other flows.
const std::string kFirst =
    Line("1990.1", "2.54") + Line("1990.2", "5.08") + Line("1990.3", "0") + Line("1990.4", "7.62");
const std::string kOther =
    Line("1990.1", "0.00") + Line("1990.2", "25.4") + Line("1990.3", "0") + Line("1990.4", "0.00");

struct timespec ModifiedAt(const std::string& path) {
  struct stat st {};
  EXPECT_EQ(::stat(path.c_str(), &st), 0);
  return st.st_mtim;
}

void SetModified(const std::string& path, struct timespec when) {
  const struct timespec times[2] = {when, when};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// Writes text over the file in place (the same inode) and gives it back
// the time of its last change: only the bytes differ.
void RewriteKeepingIdentity(const std::string& path, const std::string& text) {
  const struct timespec before = ModifiedAt(path);
  {
    std::fstream out(path, std::ios::binary | std::ios::in | std::ios::out);
    out << text;
  }
  SetModified(path, before);
}

// A file last changed an hour ago, as most files are when they are read.
std::string SettledFile(const TempDir& dir, const std::string& text) {
  const std::string path = dir.Write("f.plt", text);
  struct timespec past = ModifiedAt(path);
  past.tv_sec -= 3600;
  SetModified(path, past);
  return path;
}

std::vector<float> ChartFlows(const CommandOutcome& out) {
  std::vector<float> flows;
  if (out.exceedance)
    for (const ExceedancePoint& p : out.exceedance->rows) flows.push_back(p.flow);
  return flows;
}

// The chart and results that a fresh read of the file's text gives.
CommandOutcome FreshPlot(const TempDir& dir, const std::string& text) {
  Workbench fresh;
  const std::string path = dir.Write("fresh.plt", text);
  EXPECT_FALSE(fresh.Read(path).IsRefused());
  return fresh.PlotPOE();
}

TEST(UnchangedFile, PlotAndUpdateTakeWhatWasReadWhileTheIdentityHolds) {
  const TempDir dir;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  const CommandOutcome plotted = w.PlotPOE();
  ASSERT_TRUE(plotted.Ran());
  EXPECT_EQ(ChartFlows(plotted), ChartFlows(FreshPlot(dir, kFirst)));

  // Other bytes behind the same device, inode, size and time: nothing is
  // read again, so the chart and the monthly flows stay those of the read.
  const std::string monthsBefore = w.Text().txtMonthlyDesignFlow[3];
  RewriteKeepingIdentity(path, kOther);
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(plotted));
  const CommandOutcome updated = w.Recalculate();
  ASSERT_TRUE(updated.Ran());
  EXPECT_EQ(ChartFlows(updated), ChartFlows(plotted));
  EXPECT_EQ(w.Text().txtMonthlyDesignFlow[3], monthsBefore);
}

// A change of the file after it was read.
struct ChangeCase {
  const char* name;
  void (*change)(const std::string& path);
};
DRAINEDF_PRINTS_CASE_NAME(ChangeCase)

const ChangeCase kChanges[] = {
    {"a later time of change",
     [](const std::string& p) {
       RewriteKeepingIdentity(p, kOther);
       struct timespec t = ModifiedAt(p);
       t.tv_nsec = (t.tv_nsec + 1) % 1000000000;
       SetModified(p, t);
     }},
    {"another size",
     [](const std::string& p) {
       const struct timespec t = ModifiedAt(p);
       std::ofstream(p, std::ios::binary | std::ios::trunc) << kOther + Line("1990.5", "0");
       SetModified(p, t);
     }},
    {"another file in its place",
     [](const std::string& p) {
       const struct timespec t = ModifiedAt(p);
       const std::string other = p + ".new";
       std::ofstream(other, std::ios::binary) << kOther;
       SetModified(other, t);
       std::filesystem::rename(other, p);
     }},
};

class AChangedFile : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(AChangedFile, IsReadAfresh) {
  const ChangeCase& c = GetParam();
  const TempDir dir;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  c.change(path);
  const std::string& expected =
      std::string(c.name) == "another size" ? kOther + Line("1990.5", "0") : kOther;
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(FreshPlot(dir, expected)));
  // After "Update" read it afresh, the chart is still that of the file.
  const CommandOutcome updated = w.Recalculate();
  ASSERT_TRUE(updated.Ran());
  EXPECT_EQ(ChartFlows(updated), ChartFlows(FreshPlot(dir, expected)));
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(FreshPlot(dir, expected)));
}

INSTANTIATE_TEST_SUITE_P(Changes, AChangedFile, ::testing::ValuesIn(kChanges), CaseName());

TEST(UnchangedFile, AFileChangedJustBeforeTheReadIsReadAgain) {
  // Its time of change may not tick before it changes again: its identity
  // proves nothing.
  const TempDir dir;
  const std::string path = dir.Write("f.plt", kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  RewriteKeepingIdentity(path, kOther);
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(FreshPlot(dir, kOther)));
}

TEST(UnchangedFile, AVanishedFileIsRefusedAsBefore) {
  const TempDir dir;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  std::filesystem::remove(path);
  const std::string gone = "Cannot open the file \"" + path + "\":\nNo such file or directory.";
  EXPECT_EQ(w.PlotPOE().Refusal().value_or(""), gone);
  EXPECT_EQ(w.Recalculate().Refusal().value_or(""), gone);
}

TEST(UnchangedFile, OtherOptionsReadTheFileAfresh) {
  const TempDir dir;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  RewriteKeepingIdentity(path, kOther);
  w.Options().unit = FlowUnit::Millimetres;
  Workbench fresh;
  fresh.Options().unit = FlowUnit::Millimetres;
  ASSERT_FALSE(fresh.Read(dir.Write("fresh.plt", kOther)).IsRefused());
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(fresh.PlotPOE()));
  // How the work is shared is no other analysis.
  w.Options() = {};
  ASSERT_FALSE(w.Read(path).IsRefused());
  const CommandOutcome read = w.PlotPOE();
  w.Sharing() = {1, 5};
  RewriteKeepingIdentity(path, kFirst);
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(read));
}

TEST(UnchangedFile, UpdateGetsTheRecordsItAsksForAfterAPlotReadFewer) {
  // The plot's read keeps a record per entry; "Update" asks for one per day
  // of the read, which a file of three records to a line holds.
  const TempDir dir;
  std::string ten;
  for (int i = 1; i <= 9; ++i) ten += Line(("1990." + std::to_string(i)).c_str(), "2.54");
  ten += Line("1990.95", "5.08");
  std::string three;
  for (int i = 0; i < 3; ++i)
    three += "1991.1 0 0 0 2.54 0 0 0 1991.2 0 0 0 7.62 0 0 0 1991.3 0 0 0 0 0 0 0\n";
  Workbench plotted, direct;
  for (Workbench* w : {&plotted, &direct}) {
    const std::string path = SettledFile(dir, ten);
    ASSERT_FALSE(w->Read(path).IsRefused());
    const std::string now = dir.Write("f.plt", three);
    struct timespec past = ModifiedAt(now);
    past.tv_sec -= 60;
    SetModified(now, past);
    if (w == &plotted) {
      ASSERT_TRUE(w->PlotPOE().Ran());
    }
    w->Text().txtPOE = "50";
    const CommandOutcome r = w->Recalculate();
    ASSERT_TRUE(r.Ran());
    // Nine records for the nine asked for: none missing.
    EXPECT_TRUE(r.result.notes.empty()) << r.result.notes.front();
  }
  EXPECT_EQ(plotted.Text(), direct.Text());
}

}  // namespace
}  // namespace drainedf
