// Synthetic records for the benchmarks, written once and kept in the
// system's temporary folder.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "synthetic_record.h"

namespace drainedf::bench {

inline std::string RecordFile(int years) {
  const auto dir = std::filesystem::temp_directory_path() / "drainedf-bench";
  std::filesystem::create_directories(dir);
  const auto path = dir / ("years-" + std::to_string(years) + ".plt");
  if (!std::filesystem::exists(path)) {
    const auto partial = path.string() + ".part";
    {
      std::ofstream out(partial, std::ios::binary);
      synthetic::RecordOptions options;
      options.years = years;
      options.seed = 1000 + static_cast<unsigned>(years);
      synthetic::WriteRecord(out, options);
    }
    std::filesystem::rename(partial, path);
  }
  return path.string();
}

}  // namespace drainedf::bench
