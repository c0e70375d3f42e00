#include "window/file_dialog.h"

#include <QAbstractFileIconProvider>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeDatabase>
#include <functional>
#include <utility>

namespace drainedf {
namespace {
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
  if (dialog.exec() != QDialog::Accepted) return {};
  filter = dialog.selectedNameFilter();
  return dialog.selectedFiles();
}
}  // namespace

namespace {
// Icons and types by the name alone: the default provider reads a file's
// first bytes to know its type, and a special file (a pipe, a kernel log)
// can keep such a read waiting for ever.
class NameOnlyIconProvider : public QAbstractFileIconProvider {
 public:
  QIcon icon(const QFileInfo& info) const override {
    return QAbstractFileIconProvider::icon(info.isDir() ? Folder : File);
  }
  QString type(const QFileInfo& info) const override {
    if (info.isDir()) return QAbstractFileIconProvider::type(info);
    const QMimeType mime =
        QMimeDatabase().mimeTypeForFile(info.fileName(), QMimeDatabase::MatchExtension);
    return mime.comment().isEmpty() ? mime.name() : mime.comment();
  }
};
}  // namespace

std::unique_ptr<QFileDialog> FileDialog(QWidget* parent, const QString& title,
                                        const QString& filter) {
  static NameOnlyIconProvider provider;
  auto dialog = std::make_unique<QFileDialog>(parent, title, QDir::currentPath(), filter);
  // Qt's own dialog, so that the provider is the one that shows the files.
  dialog->setOption(QFileDialog::DontUseNativeDialog);
  dialog->setIconProvider(&provider);
  return dialog;
}

std::unique_ptr<QFileDialog> PlotFileDialog(QWidget* parent) {
  auto dialog = FileDialog(parent, QString(), QString());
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
  if (chosen) chosen->paths = QStringList{chosen->paths.front()};
  return chosen;
}

std::unique_ptr<QFileDialog> ChartFileDialog(QWidget* parent) {
  auto dialog = FileDialog(parent, "Save Chart As", "PNG image (*.png);;PDF document (*.pdf)");
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  return dialog;
}

QString ChosenChartFile(const QFileDialog& dialog) {
  QString path = dialog.selectedFiles().value(0);
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (path.isEmpty() || suffix == "png" || suffix == "pdf") return path;
  // "PNG image (*.png)": the filter's extension.
  const QString filter = dialog.selectedNameFilter();
  const qsizetype dot = filter.lastIndexOf("*.");
  if (dot < 0) return path;
  return path + filter.mid(dot + 1).chopped(filter.endsWith(')') ? 1 : 0);
}

std::optional<QString> ChooseChartFile(QWidget* parent) {
  return Answer([parent] {
    const std::unique_ptr<QFileDialog> dialog = ChartFileDialog(parent);
    if (dialog->exec() != QDialog::Accepted) return QString();
    return ChosenChartFile(*dialog);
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

std::unique_ptr<QFileDialog> ComparisonFileDialog(QWidget* parent) {
  auto dialog = FileDialog(parent, "Save Comparison As", "CSV file (*.csv)");
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix("csv");
  return dialog;
}

std::optional<QString> ChooseComparisonFile(QWidget* parent) {
  return Answer([parent] {
    const std::unique_ptr<QFileDialog> dialog = ComparisonFileDialog(parent);
    if (dialog->exec() != QDialog::Accepted) return QString();
    return dialog->selectedFiles().value(0);
  });
}

std::unique_ptr<QFileDialog> ReportFileDialog(QWidget* parent) {
  auto dialog =
      FileDialog(parent, "Save Report As", "HTML document (*.html *.htm);;PDF document (*.pdf)");
  dialog->setAcceptMode(QFileDialog::AcceptSave);
  dialog->setDefaultSuffix("html");
  QFileDialog* d = dialog.get();
  QObject::connect(d, &QFileDialog::filterSelected, d, [d](const QString& f) {
    d->setDefaultSuffix(f.contains("*.pdf") ? "pdf" : "html");
  });
  return dialog;
}

std::optional<QString> ChooseReportFile(QWidget* parent) {
  return Answer([parent] {
    const std::unique_ptr<QFileDialog> dialog = ReportFileDialog(parent);
    if (dialog->exec() != QDialog::Accepted) return QString();
    return dialog->selectedFiles().value(0);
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
void SetNextNameFilter(const QString& filter) { TheSeam().nextFilter = filter; }
bool HasPendingAnswer() { return TheSeam().pending; }
int CallCount() { return TheSeam().calls; }
void Reset() { TheSeam() = Seam{}; }
}  // namespace FileDialogTestSeam

}  // namespace drainedf
