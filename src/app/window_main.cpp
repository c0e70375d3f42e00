// drainedf-window: the main window, started by drainedf with the file's
// full path, if any.
#include <QApplication>
#include <QFile>
#include <QTimer>

#include "window/frm_exceedance_probability.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QApplication::setApplicationName("drainedf");
  QApplication::setApplicationVersion(DRAINEDF_VERSION);
  drainedf::frmExceedanceProbability window;
  window.show();
  if (argc > 1) {
    const QString path = QFile::decodeName(argv[1]);
    QTimer::singleShot(0, &window, [&window, path] { window.ReadFile(path); });
  }
  return app.exec();
}
