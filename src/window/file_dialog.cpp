/*
 * Runs the window's open and save dialogs and turns each outcome into a value, or nullopt on
 * cancel. Each chooser hands Chosen a function that shows its dialog, and Chosen calls it only
 * when no test answer is queued. The open choosers use Chosen directly, because they need the
 * filter; the save choosers go through Answer and Answers, which reduce the result to one path.
 * The queued answer, its filter and the call count share one static seam.
 */
#include "window/file_dialog.h"

#include <QDir>
#include <QFileDialog>
#include <functional>
#include <utility>

namespace drainedf {
namespace {
// Must stay the beginning of kMeasuredFileFilter, since Chosen recognises that filter by this
// prefix.
constexpr const char* kMeasuredFilterName = "Measured Records";

struct Seam {
  bool pending = false;
  std::optional<QStringList> next;
  QString nextFilter;
  int calls = 0;
};
Seam& TheSeam() {
  static Seam seam;
  return seam;
}
}  // namespace

namespace {
// The files that show() returns with the filter it chose, or the seam's.
std::optional<ChosenFiles> Chosen(const std::function<QStringList(QString& filter)>& show) {
  Seam& seam = TheSeam();
  ++seam.calls;
  QStringList paths;
  QString filter;
  if (seam.pending) {
    seam.pending = false;
    if (!seam.next) return std::nullopt;
    paths = *seam.next;
    // Taking the filter also clears it, so a later answer does not inherit it. With none set it is
    // empty, which counts as not measured.
    filter = std::exchange(seam.nextFilter, QString());
  } else {
    paths = show(filter);
  }
  if (paths.isEmpty()) return std::nullopt;
  // The filter as the dialog gives it: whole, or its description alone.
  return ChosenFiles{paths, filter.startsWith(kMeasuredFilterName)};
}

std::optional<QStringList> Answers(const std::function<QStringList()>& show) {
  const auto chosen = Chosen([&show](QString&) { return show(); });
  if (!chosen) return std::nullopt;
  return chosen->paths;
}

// An empty path becomes an empty list, so Chosen treats a cancelled save like a cancelled open. If
// a test queued several names, the first is used.
std::optional<QString> Answer(const std::function<QString()>& show) {
  const auto paths = Answers([&show] {
    const QString path = show();
    return path.isEmpty() ? QStringList() : QStringList{path};
  });
  if (!paths || paths->isEmpty()) return std::nullopt;
  return paths->front();
}

// The files that the open-file dialog returns, and its filter.
QStringList ShowOpenDialog(QFileDialog& dialog, QString& filter) {
  // On cancel the filter stays empty, and the empty list makes Chosen return nullopt.
  if (dialog.exec() != QDialog::Accepted) return {};
  filter = dialog.selectedNameFilter();
  return dialog.selectedFiles();
}
}  // namespace

std::unique_ptr<QFileDialog> PlotFileDialog(QWidget* parent) {
  auto dialog = std::make_unique<QFileDialog>(parent, QString(), QDir::currentPath());
  dialog->setNameFilters({kPlotFileFilter, kMeasuredFileFilter, kAllFilesFilter});
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(QFileDialog::ExistingFile);
  dialog->setOption(QFileDialog::HideNameFilterDetails);
  return dialog;
}

std::optional<ChosenFiles> ChoosePlotFile(QWidget* parent) {
  std::optional<ChosenFiles> chosen = Chosen([parent](QString& filter) {
    const std::unique_ptr<QFileDialog> dialog = PlotFileDialog(parent);
    return ShowOpenDialog(*dialog, filter);
  });
  // Chosen returns no empty list, so there is a first name; further names can come only from a
  // queued answer.
  if (chosen) chosen->paths = QStringList{chosen->paths.front()};
  return chosen;
}

std::optional<QString> ChooseChartFile(QWidget* parent) {
  return Answer([parent] {
    return QFileDialog::getSaveFileName(parent, "Save Chart As", QDir::currentPath(),
                                        "PNG image (*.png);;PDF document (*.pdf)");
  });
}

std::optional<ChosenFiles> ChoosePlotFiles(QWidget* parent) {
  return Chosen([parent](QString& filter) {
    const std::unique_ptr<QFileDialog> dialog = PlotFileDialog(parent);
    dialog->setWindowTitle("Compare With");
    dialog->setFileMode(QFileDialog::ExistingFiles);
    return ShowOpenDialog(*dialog, filter);
  });
}

std::optional<QString> ChooseComparisonFile(QWidget* parent) {
  return Answer([parent] {
    QFileDialog dialog(parent, "Save Comparison As", QDir::currentPath(), "CSV file (*.csv)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Completes a name typed without an extension: "results" becomes "results.csv".
    dialog.setDefaultSuffix("csv");
    if (dialog.exec() != QDialog::Accepted) return QString();
    // value(0) gives an empty string for an empty list, where first() would need an element.
    return dialog.selectedFiles().value(0);
  });
}

std::optional<QString> ChooseReportFile(QWidget* parent) {
  return Answer([parent] {
    QFileDialog dialog(parent, "Save Report As", QDir::currentPath(),
                       "HTML document (*.html *.htm);;PDF document (*.pdf)");
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix("html");
    // The signal comes only when the filter changes, so the suffix for the first filter, html, is
    // set beforehand.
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
  // Leaves nextFilter alone, so a test may set the filter before or after the names.
  TheSeam().pending = true;
  TheSeam().next = paths;
}
void SetNextNameFilter(const QString& filter) { TheSeam().nextFilter = filter; }
bool HasPendingAnswer() { return TheSeam().pending; }
int CallCount() { return TheSeam().calls; }
void Reset() { TheSeam() = Seam{}; }
}  // namespace FileDialogTestSeam

}  // namespace drainedf
