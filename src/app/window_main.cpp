// drainedf-window: the main window, started by drainedf with the file's
// full path, if any.
#include <QApplication>
#include <QTimer>
#include <optional>
#include <string>

#include "report/analysed_report.h"
#include "window/frm_exceedance_probability.h"

int main(int argc, char** argv) {
  // The path as bytes, taken before Qt looks at the arguments: a name that is
  // not valid UTF-8 still opens.
  const std::optional<std::string> path =
      argc > 1 ? std::optional<std::string>(argv[1]) : std::nullopt;
  QApplication app(argc, argv);
  QApplication::setApplicationName("drainedf");
  QApplication::setApplicationVersion(DRAINEDF_VERSION);
  drainedf::frmExceedanceProbability window;
  window.SetHtmlReportWriter(&drainedf::HtmlReportOfRecords);
  window.show();
  if (path) QTimer::singleShot(0, &window, [&window, &path] { window.ReadFileBytes(*path); });
  return app.exec();
}
