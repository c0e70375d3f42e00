// cdlOpen: the file-open dialog of the read command, with a test seam.
#pragma once

#include <QString>
#include <memory>
#include <optional>

class QFileDialog;
class QWidget;

namespace drainedf {

// The filter of the read command: one entry, "*.plt". The dialog shows only
// the description before the pattern.
inline constexpr const char* kPlotFileFilter = "SOILFLUX Plot Files(*.plt) (*.plt)";

// The open-file dialog of the read command, in the current directory.
std::unique_ptr<QFileDialog> PlotFileDialog(QWidget* parent);

// Shows the open-file dialog; nothing on cancel.
std::optional<QString> ChoosePlotFile(QWidget* parent);

// Shows the save-file dialog for a chart (PNG or PDF); nothing on cancel.
std::optional<QString> ChooseChartFile(QWidget* parent);

// For tests: the next ChoosePlotFile or ChooseChartFile returns this without
// showing a dialog (nothing: as if cancelled).
namespace FileDialogTestSeam {
void SetNextFileName(const std::optional<QString>& path);
bool HasPendingAnswer();
int CallCount();
void Reset();
}  // namespace FileDialogTestSeam

}  // namespace drainedf
