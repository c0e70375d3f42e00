// What the command line asks for: the window, the report on some files, the
// help or the version; or what is wrong with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_options.h"

namespace drainedf {

enum class ReportFormat { Text, Json, Csv, Html };

struct ReportOptions {
  std::vector<std::string> files;   // in the order given
  std::optional<std::string> poe;   // --poe PERCENT, a plain decimal number
  std::optional<std::string> flow;  // --flow FLOW, in the unit analysed
  AnalysisOptions analysis;         // --from, --to, --units
  ReportFormat format = ReportFormat::Text;
  bool curve = false;
};

struct CommandLine {
  enum class Mode { Window, Report, Help, Version, UsageError };
  Mode mode = Mode::Window;
  std::optional<std::string> windowFile;  // drainedf FILE
  ReportOptions report;
  std::string error;  // UsageError: what is wrong, shown as data
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

// A plain decimal number: an optional sign, digits with an optional point
// (or a point and digits), an optional exponent. Nothing else, no blanks.
bool IsPlainDecimal(std::string_view text);

}  // namespace drainedf
