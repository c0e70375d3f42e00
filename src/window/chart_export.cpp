/*
 * Draws a chart widget through QPainter, either into an image for the clipboard and PNG or onto a
 * PDF page. SaveChart picks the format by the lower-cased suffix and returns nullopt on success,
 * else the message. QSaveFile leaves an existing file untouched until commit succeeds.
 */
#include "window/chart_export.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include "charts/chart_view.h"
#include "window/path_text.h"

namespace drainedf {

QImage ChartImage(ChartView& view, qreal scale) {
  QImage image(view.size() * scale, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::white);
  QPainter painter(&image);
  painter.setRenderHint(QPainter::Antialiasing);
  view.render(&painter, QRectF(QPointF(0, 0), QSizeF(image.size())), view.rect());
  painter.end();
  // Set only after painting: set earlier, it would make the painter scale the target rectangle,
  // already in pixels, a second time.
  image.setDevicePixelRatio(scale);
  return image;
}

void CopyChart(ChartView& view) { QGuiApplication::clipboard()->setImage(ChartImage(view, 1.0)); }

std::optional<QString> SaveChart(ChartView& view, const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  const QString where = "Cannot save the chart to \"" + VisiblePath(path) + "\":\n";
  if (suffix == "png") {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return where + file.errorString() + ".";
    if (!ChartImage(view, 2.0).save(&file, "PNG") || !file.commit())
      return where + file.errorString() + ".";
    return std::nullopt;
  }
  if (suffix == "pdf") {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return where + file.errorString() + ".";
    {
      // The inner block ends the painter and then the writer, which completes the PDF's data
      // before the commit.
      QPdfWriter pdf(&file);
      pdf.setCreator("drainedf");
      pdf.setTitle("DrainEDF chart");
      // A view 960 pixels wide makes a page of 720 points, or 960 dots at this resolution.
      pdf.setResolution(96);
      // One page of the chart's size on the screen, without margins.
      pdf.setPageSize(QPageSize(QSizeF(view.size()) * 72.0 / 96.0, QPageSize::Point));
      pdf.setPageMargins(QMarginsF(0, 0, 0, 0));
      QPainter painter(&pdf);
      view.render(&painter, QRectF(0, 0, pdf.width(), pdf.height()), view.rect());
    }
    if (!file.commit()) return where + file.errorString() + ".";
    return std::nullopt;
  }
  return "Save the chart with the extension .png or .pdf:\n" + VisiblePath(path);
}

}  // namespace drainedf
