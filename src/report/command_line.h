// What the command line asks for: the window, the report on some files, the
// help or the version; or what is wrong with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/record_source.h"
#include "analysis/text_number.h"  // IsPlainDecimal

namespace drainedf {

enum class ReportFormat { Text, Json, Csv, Html };

struct ReportOptions {
  std::vector<std::string> files;   // in the order given
  std::optional<std::string> poe;   // --poe PERCENT, a plain decimal number
  std::optional<std::string> flow;  // --flow FLOW, in the unit analysed
  AnalysisOptions analysis;         // --from, --to, --units
  RecordSource source;              // how each file is read: by its name by default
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

}  // namespace drainedf
