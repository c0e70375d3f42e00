// The read and recalculate commands and the exceedance chart's table, each
// against the floor: one pass that reads the file and converts every number
// once with std::from_chars, keeping the flow column. The events of a read
// against the read alone.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "bench_files.h"
#include "commands/workbench.h"
#include "floor.h"

namespace drainedf::bench {
namespace {

const std::vector<int> kYears = {10, 100, 1000, 10000};

double Seconds(const std::function<void()>& f) {
  const auto start = std::chrono::steady_clock::now();
  f();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Times f in every iteration, and the floor on the same file right before
// it, so that the ratio compares runs under the same load. Only f counts as
// the benchmark's time.
void Timed(benchmark::State& state, const std::string& path, const std::function<void()>& f,
           bool withFloor = true, bool measured = false) {
  double total = 0, floor = 0;
  for (auto _ : state) {
    if (withFloor) {
      state.PauseTiming();
      floor += Seconds([&] {
        if (measured)
          benchmark::DoNotOptimize(CsvFloor(path));
        else
          benchmark::DoNotOptimize(Floor(path));
      });
      state.ResumeTiming();
    }
    total += Seconds(f);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms"] = total / n * 1e3;
  state.counters["MB/s"] =
      static_cast<double>(std::filesystem::file_size(path)) / (total / n) / 1e6;
  if (withFloor) {
    state.counters["floor_ms"] = floor / n * 1e3;
    state.counters["x_floor"] = total / floor;
  }
}

void BM_Floor(benchmark::State& state) {
  const std::string path = RecordFile(static_cast<int>(state.range(0)));
  Timed(
      state, path, [&] { benchmark::DoNotOptimize(Floor(path)); }, false);
}

void BM_ReadCommand(benchmark::State& state) {
  const std::string path = RecordFile(static_cast<int>(state.range(0)));
  Timed(state, path, [&] {
    Workbench w;
    benchmark::DoNotOptimize(w.Read(path));
  });
}

void BM_RecalculateCommand(benchmark::State& state) {
  const std::string path = RecordFile(static_cast<int>(state.range(0)));
  Workbench w;
  w.Read(path);
  w.Text().txtPOE = "5";
  Timed(state, path, [&] { benchmark::DoNotOptimize(w.Recalculate()); });
}

void BM_PlotPOE(benchmark::State& state) {
  const std::string path = RecordFile(static_cast<int>(state.range(0)));
  Workbench w;
  w.Read(path);
  Timed(state, path, [&] { benchmark::DoNotOptimize(w.PlotPOE()); });
}

// The read command and the events of its records with the five default
// durations, against the read command alone in the same iteration:
// x_read is the ratio of the two totals.
void BM_ReadWithEvents(benchmark::State& state) {
  const std::string path = RecordFile(static_cast<int>(state.range(0)));
  double plain = 0, events = 0, withEvents = 0;
  for (auto _ : state) {
    state.PauseTiming();
    plain += Seconds([&] {
      Workbench w;
      benchmark::DoNotOptimize(w.Read(path));
    });
    state.ResumeTiming();
    withEvents += Seconds([&] {
      Workbench w;
      benchmark::DoNotOptimize(w.Read(path));
      events += Seconds([&] { benchmark::DoNotOptimize(w.Events()); });
    });
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["read_ms"] = plain / n * 1e3;
  state.counters["events_ms"] = events / n * 1e3;
  state.counters["x_read"] = withEvents / plain;
}

// A measured record of 15-minute rates in L/s over 16 ha: the read command,
// from the file to every figure and the chart's table, against the floor of
// one pass that converts every flow cell.
void BM_MeasuredReadCommand(benchmark::State& state) {
  const std::string path = MeasuredFile(static_cast<int>(state.range(0)));
  Timed(
      state, path,
      [&] {
        Workbench w;
        w.Source().measured.area = ParseDrainedArea("16ha").value;
        const CommandOutcome out = w.Read(path);
        if (!out.Ran()) state.SkipWithError(out.message.c_str());
        benchmark::DoNotOptimize(out);
      },
      true, true);
  state.counters["rows"] = static_cast<double>(state.range(0)) * 35064;
}

void Years(benchmark::internal::Benchmark* b) {
  for (int y : kYears) b->Arg(y);
  b->Unit(benchmark::kMillisecond)->UseRealTime();
}

BENCHMARK(BM_Floor)->Apply(Years);
BENCHMARK(BM_ReadCommand)->Apply(Years);
BENCHMARK(BM_RecalculateCommand)->Apply(Years);
BENCHMARK(BM_PlotPOE)->Apply(Years);
BENCHMARK(BM_ReadWithEvents)->Apply(Years);
BENCHMARK(BM_MeasuredReadCommand)
    ->Arg(1)
    ->Arg(10)
    ->Arg(50)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace drainedf::bench

BENCHMARK_MAIN();
