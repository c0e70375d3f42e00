// The charts' readouts in the status bar: while the pointer reads a chart,
// the status bar shows the readout over the notes; they return when it
// leaves.
#pragma once

#include <initializer_list>

class QStatusBar;

namespace drainedf {

class ChartView;

void ConnectChartReadouts(QStatusBar& bar, std::initializer_list<ChartView*> views);

}  // namespace drainedf
