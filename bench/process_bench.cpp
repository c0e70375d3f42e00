// Whole processes: drainedf --report (and --help) started as a shell starts
// it, against the floor program (plotfloor) on the same file, run right
// before it in every iteration. DRAINEDF_BENCH_REPORT names another drainedf
// to measure (an older build, for before and after).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "bench_files.h"

extern char** environ;

namespace drainedf::bench {
namespace {

std::string Report() {
  const char* other = std::getenv("DRAINEDF_BENCH_REPORT");
  return other ? other : DRAINEDF_EXE;
}

struct ProcessRun {
  double seconds = 0;
  double peakResidentBytes = 0;
};

// From the start of the program to its end, its output discarded: the
// seconds and the peak resident size.
ProcessRun Run(const std::vector<std::string>& command) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (const auto& a : command) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const auto start = std::chrono::steady_clock::now();
  pid_t pid;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) std::abort();
  int status;
  struct rusage usage {};
  wait4(pid, &status, 0, &usage);
  const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
  return {s, static_cast<double>(usage.ru_maxrss) * 1024.0};
}

double ProcessSeconds(const std::vector<std::string>& command) { return Run(command).seconds; }

std::string SixLineFile() {
  const auto path = std::filesystem::temp_directory_path() / "drainedf-bench" / "six-lines.plt";
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path) << "1990.1 0 0 0 2.54 0 0 0\n1990.2 0 0 0 0 0 0 0\n1990.3 0 0 0 5.08 0 0 0\n"
                         "1990.4 0 0 0 0 0 0 0\n1990.5 0 0 0 7.62 0 0 0\n1990.6 0 0 0 25.4 0 0 0\n";
  return path.string();
}

// years 0: the six-line file.
std::string File(int years) { return years == 0 ? SixLineFile() : RecordFile(years); }

void Against(benchmark::State& state, const std::string& file,
             const std::vector<std::string>& command) {
  double total = 0, floor = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    floor += ProcessSeconds({DRAINEDF_FLOOR, file});
    state.ResumeTiming();
    const ProcessRun run = Run(command);
    total += run.seconds;
    peak = std::max(peak, run.peakResidentBytes);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms"] = total / n * 1e3;
  state.counters["floor_ms"] = floor / n * 1e3;
  state.counters["x_floor"] = total / floor;
  state.counters["minus_floor_ms"] = (total - floor) / n * 1e3;
  // The largest peak resident size of a run, against the file's size.
  state.counters["peak_rss_mb"] = peak / 1e6;
  state.counters["rss_x_file"] = peak / static_cast<double>(std::filesystem::file_size(file));
}

void BM_ReportProcess(benchmark::State& state) {
  const std::string file = File(static_cast<int>(state.range(0)));
  Against(state, file, {Report(), "--report", file});
}

// The HTML report against the text report of the same file, run right
// before it in every iteration: x_text is the ratio of the two.
void BM_HtmlReportProcess(benchmark::State& state) {
  const std::string file = File(static_cast<int>(state.range(0)));
  double html = 0, text = 0;
  for (auto _ : state) {
    state.PauseTiming();
    text += ProcessSeconds({Report(), "--report", file});
    state.ResumeTiming();
    html += ProcessSeconds({Report(), "--report", file, "--html"});
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms"] = html / n * 1e3;
  state.counters["text_ms"] = text / n * 1e3;
  state.counters["x_text"] = html / text;
}

// Files of 30 years (seeds 1 to count), written once.
std::vector<std::string> BatchFiles(int count) {
  const auto dir = std::filesystem::temp_directory_path() / "drainedf-bench" / "html-batch-30";
  std::filesystem::create_directories(dir);
  std::vector<std::string> files;
  for (int i = 1; i <= count; ++i) {
    const auto path = dir / ("seed-" + std::to_string(i) + ".plt");
    if (!std::filesystem::exists(path)) {
      std::ofstream out(path, std::ios::binary);
      synthetic::RecordOptions options;
      options.seed = static_cast<std::uint64_t>(i);
      synthetic::WriteRecord(out, options);
    }
    files.push_back(path.string());
  }
  return files;
}

// 100 files in one HTML document, against the text report of the same files.
void BM_HtmlBatchProcess(benchmark::State& state) {
  const std::vector<std::string> files = BatchFiles(static_cast<int>(state.range(0)));
  std::vector<std::string> html = {Report(), "--report"}, text = html;
  html.insert(html.end(), files.begin(), files.end());
  text.insert(text.end(), files.begin(), files.end());
  html.push_back("--html");
  double htmlSeconds = 0, textSeconds = 0;
  for (auto _ : state) {
    state.PauseTiming();
    textSeconds += ProcessSeconds(text);
    state.ResumeTiming();
    htmlSeconds += ProcessSeconds(html);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms"] = htmlSeconds / n * 1e3;
  state.counters["text_ms"] = textSeconds / n * 1e3;
  state.counters["x_text"] = htmlSeconds / textSeconds;
}

// A command against a baseline command, run right before it in every
// iteration: x_base is the ratio of their times.
void Versus(benchmark::State& state, const std::vector<std::string>& command,
            const std::vector<std::string>& baseline) {
  double ours = 0, base = 0, peak = 0;
  for (auto _ : state) {
    state.PauseTiming();
    base += ProcessSeconds(baseline);
    state.ResumeTiming();
    const ProcessRun run = Run(command);
    ours += run.seconds;
    peak = std::max(peak, run.peakResidentBytes);
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["ms"] = ours / n * 1e3;
  state.counters["base_ms"] = base / n * 1e3;
  state.counters["x_base"] = ours / base;
  state.counters["peak_rss_mb"] = peak / 1e6;
}

// The report with intervals (R = 1000) against the plain report.
void BM_IntervalReportProcess(benchmark::State& state) {
  const std::string file = File(static_cast<int>(state.range(0)));
  Versus(state, {Report(), "--report", file, "--interval"}, {Report(), "--report", file});
  // The target on 15 cores: 3 times the plain report plus 50 ms.
  state.counters["target_ms"] = 3 * state.counters["base_ms"] + 50;
}

// The report with events (the five default durations) against the plain report.
void BM_EventsReportProcess(benchmark::State& state) {
  const std::string file = File(static_cast<int>(state.range(0)));
  Versus(state, {Report(), "--report", file, "--events"}, {Report(), "--report", file});
}

// The HTML report with intervals and events against the text report with
// the same options.
void BM_HtmlIntervalsEventsProcess(benchmark::State& state) {
  const std::string file = File(static_cast<int>(state.range(0)));
  const std::vector<std::string> text = {Report(), "--report", file, "--interval", "--events"};
  std::vector<std::string> html = text;
  html.push_back("--html");
  Versus(state, html, text);
}

// A measured record of 15-minute rates (about 35,000 rows a year) against the
// plain report of a plot file of as many years.
void BM_MeasuredReportProcess(benchmark::State& state) {
  const int years = static_cast<int>(state.range(0));
  const std::string file = MeasuredFile(years);
  Versus(state, {Report(), "--report", file, "--area", "16ha"},
         {Report(), "--report", RecordFile(years)});
  std::ifstream in(file, std::ios::binary);
  state.counters["rows"] = static_cast<double>(
      std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n') - 1);
}

void BM_HelpProcess(benchmark::State& state) {
  Against(state, SixLineFile(), {Report(), "--help"});
}

BENCHMARK(BM_ReportProcess)
    ->Arg(0)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HtmlReportProcess)
    ->Arg(0)
    ->Arg(30)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HtmlBatchProcess)->Arg(100)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_IntervalReportProcess)
    ->Arg(30)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_EventsReportProcess)->Arg(30)->Arg(1000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HtmlIntervalsEventsProcess)
    ->Arg(30)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_MeasuredReportProcess)->Arg(50)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HelpProcess)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
}  // namespace drainedf::bench

BENCHMARK_MAIN();
