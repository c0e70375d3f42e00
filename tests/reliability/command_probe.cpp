// The commands or the report on a file, in a process of their own: its peak
// memory can be measured, and its memory limited, from a clean start.
//
//   command_probe [--room BYTES] report FILE
//       the report on FILE: its exit status, what it printed on standard
//       output, "|", what it printed on standard error
//   command_probe [--room BYTES] commands FILE BIGGER
//       reads FILE, lets BIGGER take its place, then runs the read,
//       recalculate and chart commands: each one's refusal (or
//       "(accepted)") on a line, then whether anything changed
//   command_probe compare FILE CLICKS
//       compares FILE with a small main record on the comparison's
//       worker, then asks for CLICKS analyses at once (Update pressed
//       CLICKS times), then clears: the results received, and the resident
//       size in kilobytes before, once FILE is compared, once the analyses
//       are done and once cleared, each on a line
//
// With --room the address space may grow by BYTES at most once the command
// is about to run. The last line holds the peak resident size of the
// process in kilobytes, as the system counts it from its start.
#include <sys/resource.h>
#include <unistd.h>

#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <string>

#include "commands/comparison_worker.h"
#include "commands/workbench.h"
#include "observed.h"
#include "report/report.h"

namespace {

std::uint64_t room = 0;

void LimitMemory() {
  if (room == 0) return;
  std::ifstream statm("/proc/self/statm");
  std::uint64_t pages = 0;
  statm >> pages;
  const auto limit =
      static_cast<rlim_t>(pages * static_cast<std::uint64_t>(::sysconf(_SC_PAGESIZE)) + room);
  const rlimit r{limit, limit};
  if (::setrlimit(RLIMIT_AS, &r) != 0) std::abort();
}

// The high-water mark of the process's resident memory. (The rusage of a
// process keeps the mark of the process it was forked from.)
long PeakKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

long ResidentKilobytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  return -1;
}

// The comparison's worker, as the window drives it; the lines of `compare`.
std::string Compare(const std::string& path, int clicks) {
  using namespace drainedf;
  std::mutex mutex;
  std::condition_variable arrived;
  std::uint64_t last = 0;
  int results = 0;
  std::ostringstream out;
  out << ResidentKilobytes() << '\n';
  {
    ComparisonWorker worker(
        [&](ComparisonWorker::Result r) {
          const std::lock_guard lock(mutex);
          last = r.request;
          ++results;
          arrived.notify_all();
        },
        [](ComparisonWorker::Progress) {});
    const auto waitFor = [&](std::uint64_t request) {
      std::unique_lock lock(mutex);
      arrived.wait(lock, [&] { return last >= request; });
    };
    CompareSettings settings;
    waitFor(worker.Add({path}, settings));
    out << ResidentKilobytes() << '\n';
    std::uint64_t asked = 0;
    for (int click = 0; click < clicks; ++click) {
      settings.txtPOE = std::to_string(10 + click % 40);
      asked = worker.Reanalyse(settings);
    }
    waitFor(asked);
    out << ResidentKilobytes() << '\n';
    waitFor(worker.Clear());
    out << ResidentKilobytes() << '\n';
  }
  return std::to_string(results) + '\n' + out.str();
}

}  // namespace

int main(int argc, char** argv) {
  using namespace drainedf;
  int i = 1;
  if (i + 1 < argc && std::string(argv[i]) == "--room") {
    room = std::strtoull(argv[i + 1], nullptr, 10);
    i += 2;
  }
  const std::string mode = i < argc ? argv[i] : "";
  if (mode == "report" && i + 1 < argc) {
    ReportOptions options;
    options.files = {argv[i + 1]};
    std::ostringstream out, err;
    LimitMemory();
    const int status = RunReport(options, out, err);
    std::cout << status << '\n' << out.str() << '|' << err.str() << '\n' << PeakKilobytes();
    return 0;
  }
  if (mode == "commands" && i + 2 < argc) {
    const std::string path = argv[i + 1];
    Workbench w;
    if (w.Read(path).IsRefused()) return 2;
    std::filesystem::rename(argv[i + 2], path);
    w.Text().txtPOE = "50";
    const Observed before = Observe(w);
    LimitMemory();
    for (const CommandOutcome& r : {w.Read(path), w.Recalculate(), w.PlotPOE()})
      std::cout << r.Refusal().value_or("(accepted)") << '\n';
    std::cout << (Observe(w) == before ? "nothing changed" : "something changed") << '\n'
              << PeakKilobytes();
    return 0;
  }
  if (mode == "compare" && i + 2 < argc) {
    std::cout << Compare(argv[i + 1], std::atoi(argv[i + 2])) << PeakKilobytes();
    return 0;
  }
  std::cerr << "usage: command_probe [--room BYTES] report FILE | commands FILE BIGGER"
               " | compare FILE CLICKS\n";
  return 2;
}
