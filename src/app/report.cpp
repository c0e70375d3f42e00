#include "app/report.h"

#include <sched.h>

#include <algorithm>
#include <ostream>
#include <thread>

#include "app/ordered_pool.h"
#include "app/report_forms.h"
#include "commands/workbench.h"

namespace drainedf {
namespace {

// A Workbench set up as the options ask: the unit and period, and the POE or
// the flow typed into its box.
Workbench PreparedWorkbench(const ReportOptions& o) {
  Workbench bench;
  bench.Options() = o.analysis;
  FormText& text = bench.Text();
  if (o.flow) {
    text.lookup = LookupMode::POEGivenValue;
    text.txtProb = *o.flow;
  } else if (o.poe) {
    text.txtPOE = *o.poe;
  }
  return bench;
}

FileReport Analyse(const ReportOptions& o, const std::string& file) {
  Workbench bench = PreparedWorkbench(o);
  FileReport r;
  r.file = file;
  r.outcome = bench.Read(file);
  r.text = bench.Text();
  return r;
}

// What one file adds to standard output and standard error.
struct FileOutput {
  std::string out;
  std::string err;
  bool refused = false;
};

FileOutput Print(const FileReport& r, const ReportOptions& o, std::size_t index) {
  FileOutput p;
  p.refused = r.outcome.IsRefused();
  if (p.refused) p.err = r.outcome.message + '\n';
  const bool single = o.files.size() == 1;
  switch (o.format) {
    case ReportFormat::Text:
      // One file refused prints nothing; in a batch its block says why.
      if (!(single && p.refused)) p.out = (index > 0 ? "\n" : "") + TextBlock(r, o);
      break;
    case ReportFormat::Json:
      if (single) {
        if (!p.refused) p.out = JsonObject(r, o, "") + '\n';
      } else {
        p.out = (index == 0 ? "[\n" : ",\n") + JsonObject(r, o, "  ");
        if (index + 1 == o.files.size()) p.out += "\n]\n";
      }
      break;
    case ReportFormat::Csv:
      p.out = (index == 0 ? CsvHeader(o) : "") + CsvRow(r, o);
      break;
  }
  return p;
}

// The cores this process may run on: the machine's, or fewer when its
// affinity is limited (taskset).
unsigned UsableCores() {
  unsigned cores = std::max(1u, std::thread::hardware_concurrency());
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    cores = std::min(cores, static_cast<unsigned>(std::max(1, CPU_COUNT(&set))));
  return cores;
}

}  // namespace

int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err) {
  if (auto refused = PreparedWorkbench(options).CheckProbability()) {
    err << *refused << '\n';
    return 2;
  }
  bool anyRefused = false;
  std::size_t printed = 0;
  InOrder<FileOutput>(
      options.files.size(), UsableCores(),
      [&](std::size_t i) { return Print(Analyse(options, options.files[i]), options, i); },
      [&](FileOutput&& p) {
        anyRefused = anyRefused || p.refused;
        err << p.err;
        out << p.out;
        ++printed;
        return static_cast<bool>(out);
      });
  out.flush();
  if (!out || printed < options.files.size()) return 1;
  return anyRefused ? 1 : 0;
}

}  // namespace drainedf
