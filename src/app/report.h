// The headless report: the read command run on a file, its results printed.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace drainedf {

struct ReportOptions {
  std::string file;
  std::optional<std::string> poe;   // --poe PERCENT
  std::optional<std::string> flow;  // --flow INCHES
  bool json = false;
  bool curve = false;
};

// What the command line asks for.
struct CommandLine {
  enum class Mode { Window, Report, Help, Version, UsageError };
  Mode mode = Mode::Window;
  std::optional<std::string> windowFile;  // drainedf FILE
  ReportOptions report;
  std::string error;  // UsageError: what is wrong
};

CommandLine ParseCommandLine(const std::vector<std::string>& args);

std::string UsageText();
std::string VersionText();

// Runs the report; returns the exit status (0 success, 1 the file cannot be
// analysed, 2 a value of an option that the command refuses).
int RunReport(const ReportOptions& options, std::ostream& out,
              std::ostream& err);

}  // namespace drainedf
