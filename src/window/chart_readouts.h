// What the charts tell the window: their readouts go to the status bar, and
// each command that ran leaves its design point and record on the charts.
#pragma once

namespace drainedf {

class frmExceedanceProbability;
struct CommandOutcome;

// Once, when the controls exist: while the pointer reads a chart, the status
// bar shows the readout over the notes; they return when it leaves.
void ConnectChartReadouts(frmExceedanceProbability& window);

// After a command that ran: the design point of its lookup on the exceedance
// chart. (The charts name their records as they are drawn.)
void ShowOutcomeOnCharts(frmExceedanceProbability& window, const CommandOutcome& outcome);

}  // namespace drainedf
