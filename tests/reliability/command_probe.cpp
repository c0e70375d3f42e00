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
//
// With --room the address space may grow by BYTES at most once the command
// is about to run. The last line holds the peak resident size of the
// process in kilobytes, as the system counts it from its start.
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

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
  std::cerr << "usage: command_probe [--room BYTES] report FILE | commands FILE BIGGER\n";
  return 2;
}
