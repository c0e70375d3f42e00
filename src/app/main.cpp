// drainedf: the window, or the headless report.
#include <iostream>
#include <string>
#include <vector>

#include "app/report.h"

int main(int argc, char** argv) {
  using drainedf::CommandLine;
  const std::vector<std::string> args(argv + 1, argv + argc);
  const CommandLine cl = drainedf::ParseCommandLine(args);
  switch (cl.mode) {
    case CommandLine::Mode::Help:
      std::cout << drainedf::UsageText();
      return 0;
    case CommandLine::Mode::Version:
      std::cout << drainedf::VersionText();
      return 0;
    case CommandLine::Mode::UsageError:
      std::cerr << "drainedf: " << cl.error << "\n\n" << drainedf::UsageText();
      return 2;
    case CommandLine::Mode::Report:
      return drainedf::RunReport(cl.report, std::cout, std::cerr);
    case CommandLine::Mode::Window:
      break;
  }
  std::cerr << "drainedf: this build has no window; use --report FILE.\n";
  return 2;
}
