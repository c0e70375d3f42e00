// plotgen: writes a synthetic daily plot file to standard output or a file.
//   plotgen [--years N] [--first-year Y] [--seed S] [--out FILE]
//           [--measured [--measured-from YEAR] [--step MINUTES] [--hectares HA]]
// With --measured, a measured record of the same weather instead: a CSV of
// drain flow rates in L/s from a field of HA hectares (16 by default) every
// MINUTES minutes (15), with a logger's gaps, from YEAR (the record's last
// three years by default) on.
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "synthetic_record.h"

int main(int argc, char** argv) {
  drainedf::synthetic::RecordOptions options;
  drainedf::synthetic::MeasuredOptions measuredOptions;
  bool measured = false;
  std::optional<int> measuredFrom;
  std::string outPath;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    const bool hasValue = i + 1 < argc;
    if (a == "--years" && hasValue) {
      options.years = std::atoi(argv[++i]);
    } else if (a == "--first-year" && hasValue) {
      options.firstYear = std::atoi(argv[++i]);
    } else if (a == "--seed" && hasValue) {
      options.seed = std::strtoull(argv[++i], nullptr, 10);
    } else if (a == "--out" && hasValue) {
      outPath = argv[++i];
    } else if (a == "--measured") {
      measured = true;
    } else if (a == "--measured-from" && hasValue) {
      measuredFrom = std::atoi(argv[++i]);
    } else if (a == "--step" && hasValue) {
      measuredOptions.stepMinutes = std::atoi(argv[++i]);
    } else if (a == "--hectares" && hasValue) {
      measuredOptions.hectares = std::atof(argv[++i]);
    } else {
      std::cerr << "usage: plotgen [--years N] [--first-year Y] [--seed S] [--out FILE]\n"
                   "               [--measured [--measured-from YEAR] [--step MINUTES] "
                   "[--hectares HA]]\n";
      return 2;
    }
  }
  if (measured
      && (measuredOptions.stepMinutes <= 0 || 1440 % measuredOptions.stepMinutes != 0
          || !(measuredOptions.hectares > 0))) {
    std::cerr << "plotgen: the step must divide a day into whole minutes, the area be above 0\n";
    return 2;
  }
  measuredOptions.firstYear = measuredFrom.value_or(options.firstYear + options.years - 3);
  std::ofstream file;
  if (!outPath.empty()) {
    file.open(outPath, std::ios::binary);
    if (!file) {
      std::cerr << "plotgen: cannot write " << outPath << '\n';
      return 1;
    }
  }
  std::ostream& out = outPath.empty() ? std::cout : file;
  if (measured) {
    const auto totals = drainedf::synthetic::WriteMeasuredRecord(out, options, measuredOptions);
    std::cerr << totals.rows << " rows, " << totals.days << " days with rows, "
              << totals.drainCentimetres / 2.54 << " inches of drain flow on them\n";
    return 0;
  }
  const auto totals = drainedf::synthetic::WriteRecord(out, options);
  std::cerr << totals.days << " days, " << totals.flowDays << " flow days, "
            << totals.drainCentimetres / 2.54 / options.years << " inches of drain flow a year\n";
  return 0;
}
