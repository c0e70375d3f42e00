// The exceedance chart's fonts and colours, for the chart view tests.
#pragma once

#include <QFont>

#include "charts/chart_view.h"

namespace drainedf {

inline ChartAppearance Appearance() {
  ChartAppearance a;
  a.titleFont = QFont("MS Sans Serif", 10);
  a.labelFont = QFont("Georgia", 9);
  return a;
}

}  // namespace drainedf
