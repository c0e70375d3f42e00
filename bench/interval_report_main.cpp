// interval_report: the read command on a file and the intervals of its
// figures, as one process, for whole-process timings and peak memory:
//   interval_report FILE [--poe P] [--replicates R] [--seed S] [--confidence C]
//                   [--threads T] [--plain]
// Prints the figures, then the number of years and each interval as
// "Label: lower upper"; --plain runs the read command alone. The seconds
// spent on the intervals go to standard error.
#include <chrono>
#include <cstdlib>
#include <iostream>
#include <string>

#include "analysis/text_number.h"
#include "commands/intervals.h"
#include "commands/result_lines.h"

namespace {

std::string Shown(double v) { return drainedf::ShownValue(drainedf::DoubleToText(v)); }

void PrintInterval(const std::string& label, const std::optional<drainedf::Interval>& i) {
  std::cout << label << ": ";
  if (i) {
    std::cout << Shown(i->lower) << ' ' << Shown(i->upper) << '\n';
  } else {
    std::cout << "-\n";
  }
}

}  // namespace

int main(int argc, char** argv) {
  using namespace drainedf;
  std::string path;
  IntervalOptions options;
  Workbench bench;
  bool plain = false;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool value = i + 1 < argc;
    if (a == "--poe" && value) {
      bench.Text().txtPOE = argv[++i];
    } else if (a == "--replicates" && value) {
      options.replicates = std::atoll(argv[++i]);
    } else if (a == "--seed" && value) {
      options.seed = std::atoll(argv[++i]);
    } else if (a == "--confidence" && value) {
      options.confidence = std::atof(argv[++i]);
    } else if (a == "--threads" && value) {
      bench.Sharing().threads = static_cast<unsigned>(std::atoi(argv[++i]));
    } else if (a == "--plain") {
      plain = true;
    } else if (path.empty() && a[0] != '-') {
      path = a;
    } else {
      std::cerr << "usage: interval_report FILE [--poe P] [--replicates R] [--seed S] "
                   "[--confidence C] [--threads T] [--plain]\n";
      return 2;
    }
  }
  if (auto error = IntervalOptionsError(options)) {
    std::cerr << *error << '\n';
    return 2;
  }
  const CommandOutcome read = bench.Read(path);
  if (read.IsRefused()) {
    std::cerr << read.message << '\n';
    return 1;
  }
  for (const ResultLine& line : ResultLines(read.result))
    std::cout << line.label << ": " << line.value << '\n';
  if (plain) return 0;

  const auto start = std::chrono::steady_clock::now();
  const std::optional<IntervalResult> result = ComputeIntervals(bench, options);
  const std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  std::cerr << "intervals_seconds " << spent.count() << '\n';
  std::cout << "Years: " << result->years << '\n';
  PrintInterval("Annual Design Flow (in/day)", result->annual);
  for (std::size_t m = 0; m < 12; ++m) PrintInterval(kMonthNames[m], result->monthly[m]);
  for (const IntervalResult::BandPoint& b : result->band)
    PrintInterval("Band " + Shown(b.poe), b.flow);
  for (const std::string& note : result->notes) std::cout << "Note: " << note << '\n';
  return 0;
}
