// A chart in a rich-text document: its SVG, kept in the character's format,
// drawn as vectors into the rectangle that the layout gives it, no wider
// than the page's text.
#pragma once

#include <QObject>
#include <QTextFormat>
#include <QTextObjectInterface>

namespace drainedf {

// The format's property that holds the chart's SVG bytes.
inline constexpr int kChartSvg = QTextFormat::UserProperty + 1;

class ChartObject : public QObject, public QTextObjectInterface {
  Q_OBJECT
  Q_INTERFACES(QTextObjectInterface)

 public:
  using QObject::QObject;

  QSizeF intrinsicSize(QTextDocument* doc, int position, const QTextFormat& format) override;
  void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int position,
                  const QTextFormat& format) override;
};

}  // namespace drainedf
