// The window's "Analysis" menu: the choices of the analysis (the period,
// the season, the unit) and the views of its events.
#pragma once

class QMenuBar;

namespace drainedf {

struct WindowActions;

// Adds "Analysis" to the menu bar: "Period...", "Season...", the "Units"
// submenu and "Return Periods".
void AddAnalysisMenu(QMenuBar& bar, const WindowActions& actions);

}  // namespace drainedf
