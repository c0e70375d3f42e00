// What the command line asks for: the window, the report on some files, the
// help or the version; or what is wrong with it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/analysis_options.h"
#include "analysis/events.h"
#include "analysis/record_source.h"
#include "analysis/text_number.h"  // IsPlainDecimal
#include "commands/interval_result.h"

namespace drainedf {

enum class ReportFormat { Text, Json, Csv, Html };

struct ReportOptions {
  std::vector<std::string> files;   // in the order given
  std::optional<std::string> poe;   // --poe PERCENT, a plain decimal number
  std::optional<std::string> flow;  // --flow FLOW, in the unit analysed
  // --from, --to, --season, --year-start, --units
  AnalysisOptions analysis;
  RecordSource source;  // how each file is read: by its name by default
  // --interval and the options that shape the intervals; none: no intervals.
  std::optional<IntervalOptions> intervals;
  // --events and the options that shape them; none: no events.
  std::optional<EventOptions> events;
  // --observed FILE: the measured record that each file is compared with.
  std::optional<std::string> observed;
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

// Options stand before or after the files, in any order; "--" ends them, so
// that a file may begin with "-" (a lone "-" is a file anyway). A value
// follows its option as the next word or after "=" (--poe=5). --help and
// --version win over everything before "--".
CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

}  // namespace drainedf
