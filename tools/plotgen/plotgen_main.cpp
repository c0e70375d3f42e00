// plotgen: writes a synthetic daily plot file to standard output or a file.
//   plotgen [--years N] [--first-year Y] [--seed S] [--out FILE]
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "synthetic_record.h"

int main(int argc, char** argv) {
  drainedf::synthetic::RecordOptions options;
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
    } else {
      std::cerr << "usage: plotgen [--years N] [--first-year Y] [--seed S] [--out FILE]\n";
      return 2;
    }
  }
  drainedf::synthetic::RecordTotals totals;
  if (outPath.empty()) {
    totals = drainedf::synthetic::WriteRecord(std::cout, options);
  } else {
    std::ofstream out(outPath, std::ios::binary);
    if (!out) {
      std::cerr << "plotgen: cannot write " << outPath << '\n';
      return 1;
    }
    totals = drainedf::synthetic::WriteRecord(out, options);
  }
  std::cerr << totals.days << " days, " << totals.flowDays << " flow days, "
            << totals.drainCentimetres / 2.54 / options.years << " inches of drain flow a year\n";
  return 0;
}
