#include "window/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <functional>

namespace drainedf {
namespace {
struct Seam {
  bool pending = false;
  std::optional<QStringList> next;
  int calls = 0;
};
Seam& TheSeam() {
  static Seam seam;
  return seam;
}
}  // namespace

namespace {
std::optional<QStringList> Answers(const std::function<QStringList()>& show) {
  Seam& seam = TheSeam();
  ++seam.calls;
  if (seam.pending) {
    seam.pending = false;
    return seam.next;
  }
  const QStringList paths = show();
  if (paths.isEmpty()) return std::nullopt;
  return paths;
}

std::optional<QString> Answer(const std::function<QString()>& show) {
  const auto paths = Answers([&show] {
    const QString path = show();
    return path.isEmpty() ? QStringList() : QStringList{path};
  });
  if (!paths || paths->isEmpty()) return std::nullopt;
  return paths->front();
}
}  // namespace

std::unique_ptr<QFileDialog> PlotFileDialog(QWidget* parent) {
  auto dialog =
      std::make_unique<QFileDialog>(parent, QString(), QDir::currentPath(), kPlotFileFilter);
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

std::optional<QStringList> ChoosePlotFiles(QWidget* parent) {
  return Answers([parent] {
    const std::unique_ptr<QFileDialog> dialog = PlotFileDialog(parent);
    dialog->setWindowTitle("Compare With");
    dialog->setFileMode(QFileDialog::ExistingFiles);
    if (dialog->exec() != QDialog::Accepted) return QStringList();
    return dialog->selectedFiles();
  });
}

std::optional<QString> ChooseComparisonFile(QWidget* parent) {
  return Answer([parent] {
    QFileDialog dialog(parent, "Save Comparison As", QDir::currentPath(), "CSV file (*.csv)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
  });
}

std::optional<QString> ChooseReportFile(QWidget* parent) {
  return Answer([parent] {
    QFileDialog dialog(parent, "Save Report As", QDir::currentPath(),
                       "HTML document (*.html *.htm);;PDF document (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("html");
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString& f) {
      dialog.setDefaultSuffix(f.contains("*.pdf") ? "pdf" : "html");
    });
    if (dialog.exec() != QDialog::Accepted) return QString();
    return dialog.selectedFiles().value(0);
  });
}

namespace FileDialogTestSeam {
void SetNextFileName(const std::optional<QString>& path) {
  SetNextFileNames(path ? std::optional<QStringList>(QStringList{*path}) : std::nullopt);
}
void SetNextFileNames(const std::optional<QStringList>& paths) {
  TheSeam().pending = true;
  TheSeam().next = paths;
}
bool HasPendingAnswer() { return TheSeam().pending; }
int CallCount() { return TheSeam().calls; }
void Reset() { TheSeam() = Seam{}; }
}  // namespace FileDialogTestSeam

}  // namespace drainedf
