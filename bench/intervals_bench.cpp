// The intervals of a record's figures against its read command: R
// replicates on records of 10 to 1,000 years, on every core and on one.
#include <benchmark/benchmark.h>

#include "bench_files.h"
#include "commands/intervals.h"

namespace drainedf::bench {
namespace {

void BM_ReadCommand(benchmark::State& state) {
  const std::string path = RecordFile(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    Workbench w;
    benchmark::DoNotOptimize(w.Read(path));
  }
}

// Arguments: years, replicates, threads (0: every core).
void BM_Intervals(benchmark::State& state) {
  const std::string path = RecordFile(static_cast<int>(state.range(0)));
  Workbench w;
  w.Sharing().threads = static_cast<unsigned>(state.range(2));
  w.Read(path);
  IntervalOptions options;
  options.replicates = state.range(1);
  for (auto _ : state) benchmark::DoNotOptimize(ComputeIntervals(w, options));
  // Seconds per replicate.
  state.counters["per_replicate"] = benchmark::Counter(
      static_cast<double>(state.range(1)),
      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

BENCHMARK(BM_ReadCommand)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_Intervals)
    ->ArgsProduct({{10, 30, 100, 300, 1000}, {1000}, {0}})  // linear in the years
    ->ArgsProduct({{30}, {250, 500, 2000, 4000}, {0}})      // linear in R
    ->Args({30, 1000, 1})
    ->Args({1000, 1000, 1})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace drainedf::bench

BENCHMARK_MAIN();
