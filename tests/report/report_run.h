// The report run in this process on a command line after "--report".
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "report/report.h"

namespace drainedf {

struct ReportRun {
  int status;
  std::string out, err;
};

inline ReportRun Report(std::vector<std::string> args) {
  args.insert(args.begin(), "--report");
  const CommandLine cl = ParseCommandLine(args);
  EXPECT_EQ(cl.mode, CommandLine::Mode::Report) << cl.error;
  std::ostringstream out, err;
  const int status = RunReport(cl.report, out, err);
  return {status, out.str(), err.str()};
}

}  // namespace drainedf
