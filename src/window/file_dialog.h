// cdlOpen: the file-open dialog of the read command, with a test seam.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace drainedf {

// The filters of the read command: plot files ("*.plt") first, then
// measured records and every file. The dialog shows only the description
// before each pattern.
inline constexpr const char* kPlotFileFilter = "SOILFLUX Plot Files(*.plt) (*.plt)";
inline constexpr const char* kMeasuredFileFilter =
    "Measured Records (*.csv *.tsv *.txt) (*.csv *.tsv *.txt)";
inline constexpr const char* kAllFilesFilter = "All Files (*) (*)";

// The open-file dialog of the read command, in the current directory.
std::unique_ptr<QFileDialog> PlotFileDialog(QWidget* parent);

// What the open-file dialog returned: the files, and whether they were
// chosen under "Measured Records".
struct ChosenFiles {
  QStringList paths;
  bool measuredFilter = false;
};

// Shows the open-file dialog; nothing on cancel.
std::optional<ChosenFiles> ChoosePlotFile(QWidget* parent);

// Shows the save-file dialog for a chart (PNG or PDF); nothing on cancel.
std::optional<QString> ChooseChartFile(QWidget* parent);

// The open-file dialog of "Compare With...": one or more files.
std::optional<ChosenFiles> ChoosePlotFiles(QWidget* parent);

// The save-file dialog of "Save Comparison As...": a CSV file.
std::optional<QString> ChooseComparisonFile(QWidget* parent);

// The save-file dialog of "Save Report As...": HTML or PDF, the extension
// following the filter chosen.
std::optional<QString> ChooseReportFile(QWidget* parent);

// For tests: the next dialog returns this without showing itself (nothing:
// as if cancelled); one that takes a single file takes the first name. The
// filter chosen is the first unless SetNextNameFilter names another, for
// the next answer only.
namespace FileDialogTestSeam {
void SetNextFileName(const std::optional<QString>& path);
void SetNextFileNames(const std::optional<QStringList>& paths);
void SetNextNameFilter(const QString& filter);
bool HasPendingAnswer();
int CallCount();
void Reset();
}  // namespace FileDialogTestSeam

}  // namespace drainedf
