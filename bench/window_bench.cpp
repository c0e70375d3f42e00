// The window on the offscreen platform: from the start of the read command
// to both charts drawn, and the recalculate command likewise.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>

#include "bench_files.h"
#include "charts/chart_view.h"
#include "window/frm_exceedance_probability.h"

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

BENCHMARK(BM_GrabCharts)->Arg(10)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowRead)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_WindowRecalculate)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace drainedf::bench

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
