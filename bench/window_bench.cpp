// The window on the offscreen platform: from the start of the read command
// to both charts drawn, and the recalculate command likewise; from a new
// window to its results painted; from the "EDF Plot" click to the chart
// painted; from the "Return Periods" click to its dock painted.
#include <benchmark/benchmark.h>

#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QComboBox>
#include <QPixmap>
#include <chrono>
#include <cstring>

#include "bench_files.h"
#include "charts/chart_view.h"
#include "window/frm_exceedance_probability.h"
#include "window/return_period_dock.h"

extern char** environ;

namespace drainedf::bench {
namespace {

void DrawBothCharts(frmExceedanceProbability& w) {
  benchmark::DoNotOptimize(w.chtPOE()->grab());
  benchmark::DoNotOptimize(w.chtMonthlyFlow()->grab());
}

void BM_WindowRead(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordFile(static_cast<int>(state.range(0))));
  frmExceedanceProbability w;
  w.show();
  QApplication::processEvents();
  for (auto _ : state) {
    w.ReadFile(path);
    DrawBothCharts(w);
  }
}

void BM_WindowRecalculate(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordFile(static_cast<int>(state.range(0))));
  frmExceedanceProbability w;
  w.show();
  w.ReadFile(path);
  QApplication::processEvents();
  for (auto _ : state) {
    w.cmdReCalc_Click();
    DrawBothCharts(w);
  }
}

void BM_GrabCharts(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordFile(static_cast<int>(state.range(0))));
  frmExceedanceProbability w;
  w.show();
  w.ReadFile(path);
  QApplication::processEvents();
  for (auto _ : state) DrawBothCharts(w);
}

// What the window shows, painted as the screen would get it.
void Paint(frmExceedanceProbability& w) { benchmark::DoNotOptimize(w.grab()); }

// A new window, shown, reading its file and painted: the window program's
// start once Qt is loaded.
void BM_WindowStart(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordFile(static_cast<int>(state.range(0))));
  for (auto _ : state) {
    frmExceedanceProbability w;
    w.show();
    w.ReadFile(path);
    Paint(w);
    state.PauseTiming();
    w.close();
    QApplication::processEvents();
    state.ResumeTiming();
  }
}

// The read command to the window painted with its results.
void BM_WindowReadPainted(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordFile(static_cast<int>(state.range(0))));
  frmExceedanceProbability w;
  w.show();
  QApplication::processEvents();
  for (auto _ : state) {
    w.ReadFile(path);
    Paint(w);
  }
}

// "EDF Plot" clicked, the file unchanged since the read, to the window
// painted with the exceedance chart in front.
void BM_WindowPlotClick(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordFile(static_cast<int>(state.range(0))));
  frmExceedanceProbability w;
  w.show();
  w.ReadFile(path);
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    w.optMonthly_Click();
    Paint(w);
    state.ResumeTiming();
    w.optGraph_Click();
    Paint(w);
  }
}

// Analysis > "Return Periods" clicked after a read, to the dock painted with
// the chart and the table of the first duration: the events of the record
// formed (five durations) and the chart drawn.
void BM_ReturnPeriodsClick(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordFile(static_cast<int>(state.range(0))));
  frmExceedanceProbability w;
  w.show();
  QApplication::processEvents();
  for (auto _ : state) {
    state.PauseTiming();
    w.ReturnPeriods()->close();
    w.ReadFile(path);  // a read drops the events of the last one
    QApplication::processEvents();
    state.ResumeTiming();
    w.ShowReturnPeriods();
    benchmark::DoNotOptimize(w.ReturnPeriods()->grab());
  }
}

// Another duration chosen in the dock, to the dock painted.
void BM_ReturnPeriodsDuration(benchmark::State& state) {
  const QString path = QString::fromStdString(RecordFile(static_cast<int>(state.range(0))));
  frmExceedanceProbability w;
  w.show();
  w.ReadFile(path);
  w.ShowReturnPeriods();
  QApplication::processEvents();
  QComboBox* box = w.ReturnPeriods()->DurationBox();
  int k = 0;
  for (auto _ : state) {
    k = (k + 1) % box->count();
    box->setCurrentIndex(k);
    benchmark::DoNotOptimize(w.ReturnPeriods()->grab());
  }
}

// The whole program: this program started again to show a new window, read
// the file and paint its results once, then end (the time to end is small):
// Qt's loading included.
void BM_WindowProcessStart(benchmark::State& state) {
  const std::string path = RecordFile(static_cast<int>(state.range(0)));
  std::string self = "/proc/self/exe", flag = "--paint-once";
  char* argv[] = {self.data(), flag.data(), const_cast<char*>(path.c_str()), nullptr};
  for (auto _ : state) {
    pid_t pid;
    if (posix_spawn(&pid, "/proc/self/exe", nullptr, nullptr, argv, environ) != 0) std::abort();
    int status;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  }
}

BENCHMARK(BM_WindowProcessStart)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowStart)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowReadPainted)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WindowPlotClick)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_ReturnPeriodsClick)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReturnPeriodsDuration)
    ->Arg(30)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_GrabCharts)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowRead)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_WindowRecalculate)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace drainedf::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  if (argc == 3 && std::strcmp(argv[1], "--paint-once") == 0) {
    drainedf::frmExceedanceProbability w;
    w.show();
    w.ReadFile(QString::fromLocal8Bit(argv[2]));
    drainedf::bench::Paint(w);
    return 0;
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
