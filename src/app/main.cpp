// drainedf: the headless report, the help and the version, or the window,
// which is a program of its own. This front loads no Qt library.
#include <unistd.h>

#include <iostream>
#include <string>
#include <vector>

#include "report/command_line.h"
#include "report/output.h"
#include "report/report.h"
#include "report/window_launch.h"

int main(int argc, char** argv) {
  using drainedf::CommandLine;
  // Runs before anything else in main can open a descriptor.
  drainedf::ReserveStandardDescriptors();
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLine cl = drainedf::ParseCommandLine(args);
  if (cl.mode == CommandLine::Mode::Window) {
    // Whatever StartWindow returns goes to standard error with status 1, so the switch below is
    // not reached in Window mode.
    std::cerr << drainedf::StartWindow(cl.windowFile) << '\n';
    return 1;
  }

  drainedf::DescriptorOutput stdoutBuffer(STDOUT_FILENO);
  std::ostream out(&stdoutBuffer);
  int status = 0;
  switch (cl.mode) {
    case CommandLine::Mode::Help: out << drainedf::UsageText(); break;
    case CommandLine::Mode::Version: out << drainedf::VersionText(); break;
    case CommandLine::Mode::UsageError:
      std::cerr << "drainedf: " << cl.error << "\n\n" << drainedf::UsageText();
      // Leaves before the flush and its check, since nothing has been written to out by then.
      return 2;
    case CommandLine::Mode::Report: status = drainedf::RunReport(cl.report, out, std::cerr); break;
    case CommandLine::Mode::Window: break;
  }
  // Flushing first brings a failure on the last buffered bytes to light before Error is read. A
  // write error then replaces the report's own status, so even a 2 becomes 1.
  out.flush();
  if (stdoutBuffer.Error() != 0) {
    std::cerr << drainedf::OutputFailureMessage(stdoutBuffer.Error()) << '\n';
    return 1;
  }
  return status;
}
