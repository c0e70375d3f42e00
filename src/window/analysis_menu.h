// The window's "Analysis" menu: the choices of the analysis, now the period
// and the unit.
#pragma once

class QMenuBar;

namespace drainedf {

struct WindowActions;

// Adds "Analysis" to the menu bar: "Period..." and the "Units" submenu.
void AddAnalysisMenu(QMenuBar& bar, const WindowActions& actions);

}  // namespace drainedf
