// The window's "Analysis" menu: the choices of the analysis (the period,
// the season, the unit, the intervals) and the views of its events.
#pragma once

class QMenuBar;

namespace drainedf {

struct WindowActions;

// Adds "Analysis" to the menu bar: "Period...", "Season...", the "Units"
// submenu, "Confidence Interval..." and "Return Periods".
void AddAnalysisMenu(QMenuBar& bar, const WindowActions& actions);

}  // namespace drainedf
