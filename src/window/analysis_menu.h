// The window's "Analysis" menu: the period and the unit of the analysis.
#pragma once

namespace drainedf {

class frmExceedanceProbability;

// Adds "Analysis" to the window's menu bar: "Period..." and the "Units"
// submenu, whose check follows the window's unit.
void AddAnalysisMenu(frmExceedanceProbability& window);

}  // namespace drainedf
