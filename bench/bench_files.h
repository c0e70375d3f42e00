// Synthetic records for the benchmarks, written once and kept in the
// system's temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "synthetic_record.h"

namespace drainedf::bench {

// The file `name` in the benchmarks' folder, written by write(out) on first
// use and kept.
template <typename Write>
std::string KeptFile(const std::string& name, Write write) {
  const auto dir = std::filesystem::temp_directory_path() / "drainedf-bench";
  std::filesystem::create_directories(dir);
  const auto path = dir / name;
  if (!std::filesystem::exists(path)) {
    const auto partial = path.string() + ".part";
    {
      std::ofstream out(partial, std::ios::binary);
      write(out);
    }
    std::filesystem::rename(partial, path);
  }
  return path.string();
}

inline std::string RecordFile(int years) {
  return KeptFile("years-" + std::to_string(years) + ".plt", [years](std::ofstream& out) {
    synthetic::RecordOptions options;
    options.years = years;
    options.seed = 1000 + static_cast<unsigned>(years);
    synthetic::WriteRecord(out, options);
  });
}

// A measured record of 15-minute rates in L/s over 16 ha, every year of it
// logged (with the logger's gaps): 35,000 rows a year.
inline std::string MeasuredFile(int years) {
  return KeptFile("measured-" + std::to_string(years) + ".csv", [years](std::ofstream& out) {
    synthetic::RecordOptions options;
    options.years = years;
    options.seed = 2000 + static_cast<unsigned>(years);
    synthetic::MeasuredOptions measured;
    measured.firstYear = options.firstYear;
    synthetic::WriteMeasuredRecord(out, options, measured);
  });
}

}  // namespace drainedf::bench
