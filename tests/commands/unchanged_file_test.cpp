// "EDF Plot" and "Update" on the file last read: "EDF Plot" draws what the
// last command read; "Update" takes it while the file keeps its identity on
// disk, and reads the file again as a whole once it has changed.
#include <fcntl.h>
#include <sys/stat.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <utility>

#include "analysis/read_seam.h"
#include "case_table.h"
#include "changing_file.h"
#include "commands/workbench.h"
#include "file_changes.h"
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

// Every figure after "Update" (or "<<--") on the changed file is that of a
// read of it: the statistics, the lookup, the monthly design flows and the
// chart; the chart before it is that of the file as read.
void ExpectReadAgain(Workbench& w, const std::string& before, const std::string& after,
                     const TempDir& dir) {
  const CommandOutcome plotted = w.PlotPOE();
  ASSERT_TRUE(plotted.Ran());
  EXPECT_EQ(ChartFlows(plotted), ChartFlows(FreshPlot(dir, before)));
  w.Text().txtPOE = "5";
  const CommandOutcome updated = w.Recalculate();
  ASSERT_TRUE(updated.Ran()) << updated.message;
  Workbench fresh;
  fresh.Text().txtPOE = "5";
  const CommandOutcome read = fresh.Read(dir.Write("fresh.plt", after));
  ASSERT_TRUE(read.Ran());
  EXPECT_EQ(w.Text(), fresh.Text());
  EXPECT_EQ(w.State().LineCount, fresh.State().LineCount);
  EXPECT_EQ(w.State().FlowSample.Slots(), fresh.State().FlowSample.Slots());
  std::vector<std::string> notes = read.result.notes;
  notes.insert(notes.begin(), "The file has changed since it was read: it was read again.");
  EXPECT_EQ(updated.result.notes, notes);
  EXPECT_EQ(ChartFlows(updated), ChartFlows(read));
  EXPECT_EQ(updated.designPoint, read.designPoint);
  // From then on the file is unchanged since the read: no note.
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(read));
  const CommandOutcome again = w.Recalculate();
  EXPECT_EQ(again.result.notes, read.result.notes);
}

class AFileChangedAfterItWasRead : public ::testing::TestWithParam<FileChange> {};

TEST_P(AFileChangedAfterItWasRead, IsReadAgainByUpdateAndDrawnAsReadByThePlot) {
  const FileChange& c = GetParam();
  const TempDir dir;
  const Readings settled;
  const std::string before = ThreeYears();
  const std::string path = SettledFile(dir, before);
  Workbench w;
  ASSERT_TRUE(w.Read(path).Ran());
  WriteAt(path, c.after, O_TRUNC);  // in place, as an editor or the model writes it
  ExpectReadAgain(w, before, c.after, dir);
}

INSTANTIATE_TEST_SUITE_P(Changes, AFileChangedAfterItWasRead, ::testing::ValuesIn(FileChanges()),
                         CaseName());

class AFileRewrittenWithItsOldTimes : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(AFileRewrittenWithItsOldTimes, IsReadAgainByUpdate) {
  const ChangeCase& c = GetParam();
  const TempDir dir;
  Readings readings;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  c.change(path);
  ExpectReadAgain(w, kFirst, kOther, dir);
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

TEST_P(AChangedFile, IsReadAgainByUpdate) {
  const ChangeCase& c = GetParam();
  const TempDir dir;
  const Readings settled;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  c.change(path);
  const std::string& expected =
      std::string(c.name) == "another size" ? kOther + Line("1990.5", "0") : kOther;
  ExpectReadAgain(w, kFirst, expected, dir);
}

INSTANTIATE_TEST_SUITE_P(Changes, AChangedFile, ::testing::ValuesIn(kChanges), CaseName());

TEST(UnchangedFile, AFileChangedJustBeforeTheReadIsReadAgainByUpdate) {
  // Its time of change may not tick before it changes again (on a file
  // system of a coarse clock): its identity proves nothing, and "Update"
  // reads it again. The same records read again are no change.
  const TempDir dir;
  Readings readings(false);
  const std::string path = dir.Write("f.plt", kFirst);
  Workbench w;
  const CommandOutcome read = w.Read(path);
  ASSERT_FALSE(read.IsRefused());
  const CommandOutcome plotted = w.PlotPOE();
  EXPECT_EQ(ChartFlows(plotted), ChartFlows(FreshPlot(dir, kFirst)));
  EXPECT_EQ(readings.Since(), 2);  // the read and the fresh plot's read
  const CommandOutcome updated = w.Recalculate();
  EXPECT_EQ(readings.Since(), 1);
  EXPECT_EQ(updated.result.notes, read.result.notes);
  EXPECT_EQ(ChartFlows(updated), ChartFlows(plotted));
}

TEST(UnchangedFile, AVanishedFileIsDrawnAsReadAndRefusedByUpdate) {
  const TempDir dir;
  const Readings settled;
  const std::string path = SettledFile(dir, kFirst);
  Workbench w;
  ASSERT_FALSE(w.Read(path).IsRefused());
  const FormText shown = w.Text();
  std::filesystem::remove(path);
  EXPECT_EQ(ChartFlows(w.PlotPOE()), ChartFlows(FreshPlot(dir, kFirst)));
  const std::string gone = "Cannot open the file \"" + path + "\":\nNo such file or directory.";
  EXPECT_EQ(w.Recalculate().Refusal().value_or(""), gone);
  EXPECT_EQ(w.Text(), shown);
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

}  // namespace
}  // namespace drainedf
