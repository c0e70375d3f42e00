// The marks that a chart lays over its plot: the readout under the pointer,
// the design point and a note under the chart. Plain text items only: a
// record's name is never read as markup.
#pragma once

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <utility>
#include <vector>

class QGraphicsEllipseItem;
class QGraphicsLineItem;
class QGraphicsPolygonItem;
class QGraphicsRectItem;
class QGraphicsScene;
class QGraphicsSimpleTextItem;

namespace drainedf {

class ChartOverlay {
 public:
  // The items live in scene, which owns and deletes them.
  ChartOverlay(QGraphicsScene* scene, const QFont& font, const QColor& curveColor);

  // A marker on each point read, in its curve's colour (the curve colour
  // where none is given), and a callout with text beside the cursor, kept
  // within plotArea so that it covers neither the axis titles nor the
  // legend: above and right of the cursor, on the other side of it where
  // that would leave the plot. Points outside plotArea get no marker.
  void ShowReadout(const std::vector<QPointF>& points, const std::vector<QColor>& colours,
                   const QRectF& plotArea, const QPointF& cursor, const QString& text);
  void HideReadout();
  bool ReadoutShown() const;
  QString ReadoutText() const;
  // The callout's box in scene coordinates while it is shown.
  QRectF ReadoutBox() const;
  int MarkersShown() const;

  // A diamond at point, thin dashed lines from it to the left and the bottom
  // edge of the plot area, and its label, placed clear of curve (the
  // record's line, in scene coordinates) where a corner beside the marker
  // leaves room; nothing while point lies outside the plot area.
  void ShowDesignPoint(const QPointF& point, const QRectF& plotArea, const QString& label,
                       const QPolygonF& curve);
  void HideDesignPoint();
  bool DesignPointShown() const;
  QPointF DesignPointAt() const;
  QString DesignPointLabel() const;
  // Where its label stands, in scene coordinates, while it is shown.
  QRectF DesignPointLabelBox() const;

  // A smaller diamond in each colour at each point (the design points of
  // other records), none outside plotArea; an empty list hides them.
  void ShowRecordPoints(const std::vector<std::pair<QPointF, QColor>>& points,
                        const QRectF& plotArea);
  int RecordPointsShown() const;

  // Text of one or more lines, centred at the bottom of bounds.
  void ShowNote(const QString& text, const QRectF& bounds);
  void HideNote();
  QString NoteText() const;
  // The height that a note of text takes under the chart: a line's for
  // each of its lines.
  qreal NoteHeight(const QString& text) const;

  static const QColor kDesignColor;

 private:
  QGraphicsScene* scene_;
  QFont font_;
  QColor curveColor_;
  std::vector<QGraphicsEllipseItem*> markers_;
  QGraphicsRectItem* callout_ = nullptr;
  QGraphicsSimpleTextItem* calloutText_ = nullptr;
  QGraphicsPolygonItem* designMarker_ = nullptr;
  QGraphicsLineItem* designToLeft_ = nullptr;
  QGraphicsLineItem* designToBottom_ = nullptr;
  QGraphicsSimpleTextItem* designLabel_ = nullptr;
  std::vector<QGraphicsPolygonItem*> recordPoints_;
  QGraphicsSimpleTextItem* note_ = nullptr;
};

}  // namespace drainedf
