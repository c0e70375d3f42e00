// The window's "Analysis" menu: the choices of the analysis (the period,
// the season, the unit).
#pragma once

class QMenuBar;

namespace drainedf {

struct WindowActions;

// Adds "Analysis" to the menu bar: "Period...", "Season..." and the "Units"
// submenu.
void AddAnalysisMenu(QMenuBar& bar, const WindowActions& actions);

}  // namespace drainedf
