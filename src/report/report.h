// The headless report: the read command run on each file, its results
// printed as text lines, JSON or CSV.
#pragma once

#include <iosfwd>

#include "report/command_line.h"

namespace drainedf {

// Runs the report; returns the exit status: 0 success, 1 when a file cannot
// be analysed or the output fails, 2 for a value of an option that the
// command refuses. Several files are analysed in parallel and printed in the
// order given; a refused file's message goes to err as well.
int RunReport(const ReportOptions& options, std::ostream& out, std::ostream& err);

}  // namespace drainedf
