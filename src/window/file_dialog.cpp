#include "window/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <functional>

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

namespace {
std::optional<QString> Answer(const std::function<QString()>& show) {
  Seam& seam = TheSeam();
  ++seam.calls;
  if (seam.pending) {
    seam.pending = false;
    return seam.next;
  }
  const QString path = show();
  if (path.isEmpty()) return std::nullopt;
  return path;
}
}  // namespace

std::unique_ptr<QFileDialog> PlotFileDialog(QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent, QString(), QDir::currentPath(),
                                              kPlotFileFilter);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  return dialog;
}

std::optional<QString> ChoosePlotFile(QWidget* parent) {
  return Answer([parent] {
    const std::unique_ptr<QFileDialog> dialog = PlotFileDialog(parent);
    if (dialog->exec() != QDialog::Accepted) return QString();
    return dialog->selectedFiles().value(0);
  });
}

std::optional<QString> ChooseChartFile(QWidget* parent) {
  return Answer([parent] {
    return QFileDialog::getSaveFileName(parent, "Save Chart As", QDir::currentPath(),
                                        "PNG image (*.png);;PDF document (*.pdf)");
  });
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
