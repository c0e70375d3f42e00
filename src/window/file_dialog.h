// cdlOpen: the file-open dialog of the read command, with a test seam.
#pragma once

#include <QString>
#include <optional>

class QWidget;

namespace drainedf {

// The filter of the read command: one entry, "*.plt".
inline constexpr const char* kPlotFileFilter = "SOILFLUX Plot Files(*.plt) (*.plt)";

// Shows the open-file dialog in the current directory; nothing on cancel.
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
