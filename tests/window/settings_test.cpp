// The settings a run leaves to the next: each reads back as stored, reads
// as its fallback where nothing fits, and a settings file that cannot be
// used is neither read nor written, with a note on standard error.
#include "window/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <thread>

#include "case_table.h"
#include "charts/chart_view.h"
#include "test_files.h"
#include "window/frm_exceedance_probability.h"
#include "window/recent_files.h"

namespace drainedf {
namespace {

QString Q(const std::string& s) { return QString::fromStdString(s); }

TEST(Settings, EachSettingReadsBackAsStoredInTheNextRun) {
  const TempDir dir;
  const QString file = Q(dir.Path("conf/drainedf.conf"));
  {
    Settings run(file);
    EXPECT_TRUE(run.Kept());
    EXPECT_EQ(run.Get(kUnitSetting), FlowUnit::Inches);  // nothing stored yet
    EXPECT_FALSE(run.Get(kLogarithmicFlowAxisSetting));
    EXPECT_TRUE(run.Get(kRecentFilesSetting).empty());
    run.Set(kUnitSetting, FlowUnit::Millimetres);
    run.Set(kLogarithmicFlowAxisSetting, true);
    run.Set(kRecentFilesSetting, {"/a.plt", "/b \xff.plt"});
  }
  const Settings next(file);
  EXPECT_EQ(next.Get(kUnitSetting), FlowUnit::Millimetres);
  EXPECT_TRUE(next.Get(kLogarithmicFlowAxisSetting));
  EXPECT_EQ(next.Get(kRecentFilesSetting), (std::vector<std::string>{"/a.plt", "/b \xff.plt"}));
}

// The kinds of value that the choices to come take: whole numbers, numbers
// (to the bit) and texts.
TEST(Settings, NumbersAndTextsReadBackAsStored) {
  const TempDir dir;
  const QString file = Q(dir.Path("drainedf.conf"));
  const Setting<std::int64_t> seed{"intervals/seed", 1};
  const Setting<double> confidence{"intervals/confidence", 90.0};
  const Setting<std::string> column{"measured/flowColumn", ""};
  {
    Settings run(file);
    EXPECT_EQ(run.Get(seed), 1);
    EXPECT_EQ(run.Get(confidence), 90.0);
    EXPECT_EQ(run.Get(column), "");
    run.Set(seed, std::int64_t{4294967295});
    run.Set(confidence, 0.1 + 0.2);
    run.Set(column, std::string("flow (L/s), \"raw\""));
  }
  const Settings next(file);
  EXPECT_EQ(next.Get(seed), 4294967295);
  EXPECT_EQ(next.Get(confidence), 0.1 + 0.2);
  EXPECT_EQ(next.Get(column), "flow (L/s), \"raw\"");
  {
    QSettings edited(file, QSettings::IniFormat);
    edited.setValue("intervals/seed", "12.5");
    edited.setValue("intervals/confidence", "ninety");
  }
  EXPECT_EQ(Settings(file).Get(seed), 1);
  EXPECT_EQ(Settings(file).Get(confidence), 90.0);
}

TEST(Settings, ReadWhatEarlierRunsWroteAndTheirFallbackForWhatDoesNotFit) {
  const TempDir dir;
  const QString file = Q(dir.Path("drainedf.conf"));
  {
    QSettings earlier(file, QSettings::IniFormat);
    earlier.setValue("analysis/unit", "mm");
    earlier.setValue("window/recentFiles", QVariantList{QByteArray("/x.plt"), QByteArray()});
  }
  EXPECT_EQ(Settings(file).Get(kUnitSetting), FlowUnit::Millimetres);
  EXPECT_EQ(Settings(file).Get(kRecentFilesSetting), std::vector<std::string>{"/x.plt"});
  {
    QSettings earlier(file, QSettings::IniFormat);
    earlier.setValue("analysis/unit", "feet");
  }
  EXPECT_EQ(Settings(file).Get(kUnitSetting), FlowUnit::Inches);
}

// A place where the settings file cannot be: made in dir, at the path it
// returns.
struct UnusableCase {
  const char* name;
  std::function<std::string(const TempDir& dir)> make;
};
DRAINEDF_PRINTS_CASE_NAME(UnusableCase)

const UnusableCase kUnusable[] = {
    {"NamedPipe",
     [](const TempDir& dir) {
       const std::string path = dir.Path("drainedf.conf");
       if (::mkfifo(path.c_str(), 0600) != 0) return std::string();
       return path;
     }},
    {"Folder",
     [](const TempDir& dir) {
       const std::string path = dir.Path("drainedf.conf");
       std::filesystem::create_directory(path);
       return path;
     }},
    {"FolderThatCannotBeMade",
     [](const TempDir& dir) { return dir.Write("plain", "a file") + "/drainedf/drainedf.conf"; }},
};

// Runs make while a helper stands by: should it wait on a named pipe at
// path for more than a few seconds, the helper opens the pipe's other end,
// which ends the wait, and the test fails instead of hanging.
template <typename Make>
void WithoutWaiting(const std::string& path, Make make) {
  std::atomic<bool> done{false};
  std::atomic<bool> rescued{false};
  std::thread helper([&] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    while (!done) {
      const int end = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
      if (end >= 0) {
        rescued = true;
        ::close(end);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
  });
  make();
  done = true;
  helper.join();
  EXPECT_FALSE(rescued) << "waited on the settings file";
}

class UnusableSettings : public ::testing::TestWithParam<UnusableCase> {
 protected:
  void SetUp() override {
    path_ = GetParam().make(dir_);
    if (path_.empty()) GTEST_SKIP() << "cannot make it here";
  }
  TempDir dir_;
  std::string path_;
};

TEST_P(UnusableSettings, HoldForThisRunAloneWithANote) {
  std::unique_ptr<Settings> settings;
  ::testing::internal::CaptureStderr();
  WithoutWaiting(path_, [&] { settings = std::make_unique<Settings>(Q(path_)); });
  const std::string note = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(note.find("the settings of this run are not kept"), std::string::npos) << note;
  EXPECT_FALSE(settings->Kept());
  EXPECT_EQ(settings->Get(kUnitSetting), FlowUnit::Inches);
  settings->Set(kUnitSetting, FlowUnit::Millimetres);
  EXPECT_EQ(settings->Get(kUnitSetting), FlowUnit::Millimetres);
  settings.reset();
  // Nothing was written in its place.
  struct stat st {};
  if (::stat(path_.c_str(), &st) == 0) {
    EXPECT_FALSE(S_ISREG(st.st_mode));
  }
}

INSTANTIATE_TEST_SUITE_P(Places, UnusableSettings, ::testing::ValuesIn(kUnusable), CaseName());

TEST(WindowSettings, ANamedPipeForTheSettingsStartsTheWindowWithItsDefaults) {
  const TempDir dir;
  const std::string pipe = dir.Path("drainedf.conf");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  std::unique_ptr<frmExceedanceProbability> window;
  ::testing::internal::CaptureStderr();
  WithoutWaiting(pipe, [&] { window = std::make_unique<frmExceedanceProbability>(Q(pipe)); });
  const std::string note = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(note.find(pipe + "\" is not a regular file"), std::string::npos) << note;
  window->show();
  EXPECT_EQ(window->findChild<QLabel*>("Label5")->text(), "Maximum Daily flow (in)");
  EXPECT_TRUE(window->findChild<QAction*>("inchesAction")->isChecked());
  EXPECT_FALSE(window->chtPOE()->LogarithmicFlowAxis());
  EXPECT_FALSE(window->findChild<QMenu*>("menuRecent")->menuAction()->isEnabled());
  // The run goes on without them: a file read is remembered for this run.
  window->ReadFile(QString(DRAINEDF_FIXTURES) + "/six_days.plt");
  EXPECT_EQ(RecentFiles(window->StoredSettings()).size(), 1u);
}

}  // namespace
}  // namespace drainedf
