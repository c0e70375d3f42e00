// drainedf: the window, or the headless report.
#include <QApplication>
#include <QFileInfo>
#include <QTimer>
#include <iostream>
#include <string>
#include <vector>

#include "app/report.h"
#include "window/frm_exceedance_probability.h"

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
      // No window and no display: the report needs no QApplication.
      return drainedf::RunReport(cl.report, std::cout, std::cerr);
    case CommandLine::Mode::Window:
      break;
  }

  QApplication app(argc, argv);
  QApplication::setApplicationName("drainedf");
  QApplication::setApplicationVersion(DRAINEDF_VERSION);
  drainedf::frmExceedanceProbability window;
  window.show();
  if (cl.windowFile) {
    // The file's full path, as the file-open dialog would give it.
    const QString path = QFileInfo(QString::fromLocal8Bit(cl.windowFile->c_str())).absoluteFilePath();
    QTimer::singleShot(0, &window, [&window, path] { window.ReadFile(path); });
  }
  return app.exec();
}
