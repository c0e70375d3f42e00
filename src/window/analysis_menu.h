// The window's "Analysis" menu: the choices of the analysis, now the period,
// the unit and the intervals.
#pragma once

class QMenuBar;

namespace drainedf {

struct WindowActions;

// Adds "Analysis" to the menu bar: "Period...", the "Units" submenu and
// "Confidence Interval...".
void AddAnalysisMenu(QMenuBar& bar, const WindowActions& actions);

}  // namespace drainedf
