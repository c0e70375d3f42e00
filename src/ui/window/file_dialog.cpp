/*
 * Returns the plot file picked in Qt's open dialog, or the answer a test has queued in the static
 * seam. A queued answer serves one call, and a queued nullopt reads like a cancelled dialog.
 */
#include "ui/window/file_dialog.h"

#include <QDir>
#include <QFileDialog>

namespace drainedf {
namespace {
struct Seam {
  bool pending = false;
  std::optional<QString> next;
  int calls = 0;
};
Seam& TheSeam() {
  static Seam seam;
  return seam;
}
}  // namespace

std::optional<QString> ChoosePlotFile(QWidget* parent) {
  Seam& seam = TheSeam();
  // Counted before the seam is looked at, so queued answers count too.
  ++seam.calls;
  if (seam.pending) {
    seam.pending = false;
    return seam.next;
  }
  const QString path = QFileDialog::getOpenFileName(parent, QString(), QDir::currentPath(),
                                                    kPlotFileFilter);
  if (path.isEmpty()) return std::nullopt;
  return path;
}

namespace FileDialogTestSeam {
void SetNextFileName(const std::optional<QString>& path) {
  TheSeam().pending = true;
  TheSeam().next = path;
}
bool HasPendingAnswer() { return TheSeam().pending; }
int CallCount() { return TheSeam().calls; }
void Reset() { TheSeam() = Seam{}; }
}  // namespace FileDialogTestSeam

}  // namespace drainedf
