// "EDF Plot" and "Update" on the file last read: taken from what was read
// while the file keeps its identity on disk, read afresh once it changes.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <utility>

#include "analysis/read_seam.h"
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

// A file last modified an hour ago, as most files are when they are read;
// with a settling time of 0 (Readings) it counts as settled.
std::string SettledFile(const TempDir& dir, const std::string& text) {
  const std::string path = dir.Write("f.plt", text);
  struct timespec past = ModifiedAt(path);
  past.tv_sec -= 3600;
  SetModified(path, past);
  WaitPastLastChange(path);
  return path;
}

// Counts the readings of files. Its files count as settled as soon as the
// clock of the file system has ticked past their last change: the tests
// need not wait seconds for it (unless they keep the time as it is).
class Readings {
 public:
  explicit Readings(bool settledAtOnce = true) {
    if (settledAtOnce) ReadTestSeam::SetSettlingTime(std::chrono::nanoseconds(0));
    ReadTestSeam::SetAfterPass([this](ReadTestSeam::Pass pass) {
      if (pass == ReadTestSeam::Pass::FileRead) ++count_;
    });
  }
  ~Readings() { ReadTestSeam::Reset(); }
  Readings(const Readings&) = delete;
  Readings& operator=(const Readings&) = delete;
  // The readings since the last call.
  int Since() { return std::exchange(count_, 0); }

 private:
  int count_ = 0;
};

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

TEST(UnchangedFile, PlotAndUpdateReadNothingWhileTheFileStaysAsItWas) {
  const TempDir dir;
  Readings readings;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  EXPECT_EQ(readings.Since(), 1);
  const CommandOutcome plotted = w.PlotPOE();
  ASSERT_TRUE(plotted.Ran());
  const CommandOutcome updated = w.Recalculate();
  ASSERT_TRUE(updated.Ran());
  EXPECT_EQ(readings.Since(), 0);
  EXPECT_EQ(ChartFlows(plotted), ChartFlows(FreshPlot(dir, kFirst)));
  EXPECT_EQ(ChartFlows(updated), ChartFlows(plotted));
}

// A change of the file after it was read.
struct ChangeCase {
  const char* name;
  void (*change)(const std::string& path);
};
DRAINEDF_PRINTS_CASE_NAME(ChangeCase)

// The same device, inode, size and time of modification: only the time of
// the change, which no user can set, tells.
const ChangeCase kRewrites[] = {
    {"rewritten in place", [](const std::string& p) { RewriteKeepingIdentity(p, kOther); }},
    {"emptied and written anew",
     [](const std::string& p) {
       const struct timespec before = ModifiedAt(p);
       std::ofstream(p, std::ios::binary | std::ios::trunc) << kOther;
       SetModified(p, before);
     }},
};

class AFileRewrittenWithItsOldTimes : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(AFileRewrittenWithItsOldTimes, IsReadAfresh) {
  const ChangeCase& c = GetParam();
  const TempDir dir;
  Readings readings;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  c.change(path);
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(FreshPlot(dir, kOther)));
  const CommandOutcome updated = w.Recalculate();
  ASSERT_TRUE(updated.Ran());
  EXPECT_EQ(ChartFlows(updated), ChartFlows(FreshPlot(dir, kOther)));
  Workbench fresh;
  ASSERT_FALSE(fresh.Read(dir.Write("fresh.plt", kOther)).IsRefused());
  EXPECT_EQ(w.Text().txtMonthlyDesignFlow, fresh.Text().txtMonthlyDesignFlow);
}

INSTANTIATE_TEST_SUITE_P(Rewrites, AFileRewrittenWithItsOldTimes, ::testing::ValuesIn(kRewrites),
                         CaseName());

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
  const Readings settled;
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
  // Its time of change may not tick before it changes again (on a file
  // system of a coarse clock): its identity proves nothing.
  const TempDir dir;
  Readings readings(false);
  const std::string path = dir.Write("f.plt", kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  const CommandOutcome plotted = w.PlotPOE();
  EXPECT_EQ(readings.Since(), 2);  // the read and the plot
  EXPECT_EQ(ChartFlows(plotted), ChartFlows(FreshPlot(dir, kFirst)));
}

TEST(UnchangedFile, AVanishedFileIsRefusedAsBefore) {
  const TempDir dir;
  const Readings settled;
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
  Readings readings;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  w.Options().unit = FlowUnit::Millimetres;
  Workbench fresh;
  fresh.Options().unit = FlowUnit::Millimetres;
  ASSERT_FALSE(fresh.Read(dir.Write("fresh.plt", kFirst)).IsRefused());
  const std::vector<float> inMillimetres = ChartFlows(fresh.PlotPOE());
  readings.Since();
  EXPECT_EQ(ChartFlows(w.PlotPOE()), inMillimetres);
  EXPECT_EQ(readings.Since(), 1);
  // How the work is shared is no other analysis.
  w.Options() = {};
  ASSERT_FALSE(w.Read(path).IsRefused());
  const CommandOutcome read = w.PlotPOE();
  w.Sharing() = {1, 5};
  readings.Since();
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(read));
  EXPECT_EQ(readings.Since(), 0);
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
  const Readings settled;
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
