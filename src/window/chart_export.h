// A chart as an image on the clipboard, or saved as PNG or PDF.
#pragma once

#include <QImage>
#include <QString>
#include <optional>

namespace drainedf {

class ChartView;

// The chart as shown, at `scale` times its size on the screen.
QImage ChartImage(ChartView& view, qreal scale);

void CopyChart(ChartView& view);

// Saves by the name's extension: .png at twice the screen resolution, .pdf
// as a vector page of the chart's size. The error, if any, in words for the
// user.
std::optional<QString> SaveChart(ChartView& view, const QString& path);

}  // namespace drainedf
