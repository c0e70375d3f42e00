/*
 * Lays marks over a chart as graphics items in its scene and answers what is shown by asking those
 * items. The constructor makes the single items once, hidden; the Show methods fill, move and
 * reveal them, and the Hide methods only conceal them. Readout markers and record diamonds live in
 * pools that grow to the largest number asked for and hide their surplus. Positions arrive as
 * scene coordinates worked out by the caller, so a mark follows a zoom or a resize only when its
 * Show method is called again.
 */
#include "charts/chart_overlay.h"

#include <QBrush>
#include <QFontMetricsF>
#include <QGraphicsEllipseItem>
#include <QGraphicsLineItem>
#include <QGraphicsPolygonItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QLineF>
#include <QPen>
#include <algorithm>

#include "charts/chart_view.h"

namespace drainedf {
namespace {

// Above the chart and its series.
constexpr qreal kGuideZ = 10.0;
// The three levels must stay in ascending order: marks cover the guide lines that end in them, and
// the callout covers both.
constexpr qreal kMarkZ = 11.0;
constexpr qreal kCalloutZ = 12.0;
constexpr qreal kMarkerRadius = 4.0;
constexpr qreal kDiamondRadius = 6.0;
constexpr qreal kPadding = 4.0;

// A plot area that takes in the points on its edges too.
bool Inside(const QRectF& area, const QPointF& p) {
  // The half unit of slack keeps a point that rounding puts just past an edge: with left at 50, an
  // x of 49.6 counts and 49.4 does not. A NaN coordinate fails every comparison and so lies
  // outside.
  return p.x() >= area.left() - 0.5 && p.x() <= area.right() + 0.5 && p.y() >= area.top() - 0.5
         && p.y() <= area.bottom() + 0.5;
}

// Moves r by the least that puts it within bounds where it fits.
QRectF KeptWithin(QRectF r, const QRectF& bounds) {
  // Right goes before left and bottom before top, so a box too large for bounds keeps its start in
  // view. In bounds from 0 to 100, a box 120 wide at 10 first moves to -20, then to 0, and
  // overhangs on the right.
  if (r.right() > bounds.right()) r.moveRight(bounds.right());
  if (r.left() < bounds.left()) r.moveLeft(bounds.left());
  if (r.bottom() > bounds.bottom()) r.moveBottom(bounds.bottom());
  if (r.top() < bounds.top()) r.moveTop(bounds.top());
  return r;
}

// Whether a line through points crosses r or runs inside it.
bool Crosses(const QRectF& r, const QPolygonF& line) {
  // A single point has no segment to test. An empty line falls through the loop below and crosses
  // nothing.
  if (line.size() == 1) return r.contains(line.front());
  const QLineF edges[] = {QLineF(r.topLeft(), r.topRight()), QLineF(r.topRight(), r.bottomRight()),
                          QLineF(r.bottomRight(), r.bottomLeft()),
                          QLineF(r.bottomLeft(), r.topLeft())};
  for (qsizetype i = 1; i < line.size(); ++i) {
    const QLineF segment(line[i - 1], line[i]);
    // A segment wholly to one side of r misses it.
    const QPointF a = segment.p1(), b = segment.p2();
    if (std::max(a.x(), b.x()) < r.left() || std::min(a.x(), b.x()) > r.right()
        || std::max(a.y(), b.y()) < r.top() || std::min(a.y(), b.y()) > r.bottom())
      continue;
    if (r.contains(segment.p1()) || r.contains(segment.p2())) return true;
    // Both ends lie outside here, so the segment touches r only if it cuts an edge, as a long
    // steep one may.
    for (const QLineF& edge : edges)
      if (segment.intersects(edge) == QLineF::BoundedIntersection) return true;
  }
  return false;
}

QGraphicsSimpleTextItem* TextItem(QGraphicsScene* scene, const QFont& font, const QColor& color,
                                  qreal z) {
  auto* t = scene->addSimpleText(QString(), font);
  t->setBrush(color);
  t->setZValue(z);
  t->hide();
  return t;
}

}  // namespace

const QColor ChartOverlay::kDesignColor = ColourOf(kDesignPointRgb);

// The scene pointer is kept because the marker pools add items later, so the scene must still
// exist whenever a Show method runs.
ChartOverlay::ChartOverlay(QGraphicsScene* scene, const QFont& font, const QColor& curveColor)
    : scene_(scene), font_(font), curveColor_(curveColor) {
  // Pens in device-independent pixels, like the chart's own lines.
  const QPen frame(QColor(96, 96, 96), 1.0);
  callout_ = scene->addRect(QRectF(), frame, QColor(255, 255, 240));
  callout_->setZValue(kCalloutZ);
  callout_->hide();
  // Half a level above its box, so that the box's fill cannot cover the text.
  calloutText_ = TextItem(scene, font, Qt::black, kCalloutZ + 0.5);

  const QPen guide(kDesignColor, 1.0, Qt::DashLine);
  designToLeft_ = scene->addLine(QLineF(), guide);
  designToBottom_ = scene->addLine(QLineF(), guide);
  for (auto* line : {designToLeft_, designToBottom_}) {
    line->setZValue(kGuideZ);
    line->hide();
  }
  const qreal d = kDiamondRadius;
  // Drawn around its own origin, so that setPos puts its centre on the point. The guide lines and
  // the callout stay at position 0 instead and take scene coordinates as their geometry.
  designMarker_ =
      scene->addPolygon(QPolygonF({QPointF(0, -d), QPointF(d, 0), QPointF(0, d), QPointF(-d, 0)}),
                        QPen(Qt::white, 1.0), kDesignColor);
  designMarker_->setZValue(kMarkZ);
  designMarker_->hide();
  designLabel_ = TextItem(scene, font, kDesignColor, kMarkZ);
  note_ = TextItem(scene, font, curveColor, kMarkZ);
}

void ChartOverlay::ShowReadout(const std::vector<QPointF>& points,
                               const std::vector<QColor>& colours, const QRectF& plotArea,
                               const QPointF& cursor, const QString& text) {
  while (markers_.size() < points.size()) {
    auto* m = scene_->addEllipse(
        QRectF(-kMarkerRadius, -kMarkerRadius, 2 * kMarkerRadius, 2 * kMarkerRadius),
        QPen(curveColor_, 2.0), Qt::white);
    m->setZValue(kMarkZ);
    markers_.push_back(m);
  }
  // Runs over the whole pool, not just the points: after a readout of five points, one of three
  // must hide the last two markers.
  for (std::size_t i = 0; i < markers_.size(); ++i) {
    const bool shown = i < points.size() && Inside(plotArea, points[i]);
    if (shown) {
      markers_[i]->setPos(points[i]);
      markers_[i]->setPen(QPen(i < colours.size() ? colours[i] : curveColor_, 2.0));
    }
    markers_[i]->setVisible(shown);
  }
  calloutText_->setText(text);
  const QRectF textRect = calloutText_->boundingRect();
  // The text has to be set before it is measured. For a cursor at (200, 100) and a text of 80 by
  // 30, the box is 88 by 38 with its corner at (214, 54), so it ends 8 above the cursor.
  QRectF box(cursor + QPointF(14, -textRect.height() - 2 * kPadding - 8),
             textRect.size() + QSizeF(2 * kPadding, 2 * kPadding));
  // Left of the cursor where the right edge leaves no room, below it where
  // the top leaves none.
  if (box.right() > plotArea.right()) box.moveRight(cursor.x() - 14);
  if (box.top() < plotArea.top()) box.moveTop(cursor.y() + 8);
  // In a small plot the flipped box may overrun the opposite edge, so it is pushed in last, even
  // over the cursor if need be.
  box = KeptWithin(box, plotArea);
  callout_->setRect(box);
  calloutText_->setPos(box.topLeft() + QPointF(kPadding, kPadding));
  callout_->show();
  calloutText_->show();
}

// The text stays in its item, which is why ReadoutText asks ReadoutShown before it returns it.
void ChartOverlay::HideReadout() {
  for (auto* m : markers_) m->hide();
  callout_->hide();
  calloutText_->hide();
}

bool ChartOverlay::ReadoutShown() const { return callout_->isVisible(); }

QString ChartOverlay::ReadoutText() const {
  return ReadoutShown() ? calloutText_->text() : QString();
}

QRectF ChartOverlay::ReadoutBox() const { return ReadoutShown() ? callout_->rect() : QRectF(); }

int ChartOverlay::MarkersShown() const {
  return static_cast<int>(std::count_if(markers_.begin(), markers_.end(),
                                        [](const auto* m) { return m->isVisible(); }));
}

void ChartOverlay::ShowDesignPoint(const QPointF& point, const QRectF& plotArea,
                                   const QString& label, const QPolygonF& curve) {
  // Also takes away a point drawn earlier, which would otherwise stay at its old place.
  if (!Inside(plotArea, point)) {
    HideDesignPoint();
    return;
  }
  designMarker_->setPos(point);
  designToLeft_->setLine(QLineF(plotArea.left(), point.y(), point.x(), point.y()));
  designToBottom_->setLine(QLineF(point.x(), point.y(), point.x(), plotArea.bottom()));
  designLabel_->setText(label);
  // Above and to the right of the marker, moved in to stay inside the plot;
  // below it where the top leaves no room.
  const QSizeF size = designLabel_->boundingRect().size();
  const qreal gap = kDiamondRadius + 2;
  // For a marker at (100, 50) and a label of 60 by 12 this is (108, 32): the label's bottom, at
  // 44, is level with the diamond's top.
  QRectF r(point + QPointF(gap, -size.height() - kDiamondRadius), size);
  if (r.top() < plotArea.top()) r.moveTop(point.y() + kDiamondRadius);
  r = KeptWithin(r, plotArea);
  // Where the curve runs through that place, the nearest place above or
  // below the marker, on either side of it, that the curve leaves free.
  const QRectF marker(point - QPointF(kDiamondRadius, kDiamondRadius),
                      QSizeF(2 * kDiamondRadius, 2 * kDiamondRadius));
  const qreal step = size.height();
  // Each round moves the candidates one label height further from the marker, and a free place
  // ends the loop by making Crosses false. With labels 12 high in a plot 60 high there are at most
  // five rounds; if none succeeds, r keeps its first place.
  for (int away = 0; Crosses(r, curve) && away * step < plotArea.height(); ++away) {
    const qreal above = point.y() - kDiamondRadius - size.height() - away * step;
    const qreal below = point.y() + kDiamondRadius + away * step;
    // In order of preference: above right, above left, below right, below left.
    const QRectF places[] = {QRectF(QPointF(point.x() + gap, above), size),
                             QRectF(QPointF(point.x() - gap - size.width(), above), size),
                             QRectF(QPointF(point.x() + gap, below), size),
                             QRectF(QPointF(point.x() - gap - size.width(), below), size)};
    for (const QRectF& place : places) {
      const QRectF kept = KeptWithin(place, plotArea);
      // Tested after KeptWithin, which may have pushed the place back over the marker.
      if (!kept.intersects(marker) && !Crosses(kept, curve)) {
        r = kept;
        break;
      }
    }
  }
  designLabel_->setPos(r.topLeft());
  for (QGraphicsItem* i : std::initializer_list<QGraphicsItem*>{designMarker_, designToLeft_,
                                                                designToBottom_, designLabel_})
    i->show();
}

void ChartOverlay::HideDesignPoint() {
  for (QGraphicsItem* i : std::initializer_list<QGraphicsItem*>{designMarker_, designToLeft_,
                                                                designToBottom_, designLabel_})
    i->hide();
}

bool ChartOverlay::DesignPointShown() const { return designMarker_->isVisible(); }

// The last place set, even while the marker is hidden, so DesignPointShown has to be asked first.
QPointF ChartOverlay::DesignPointAt() const { return designMarker_->pos(); }

QRectF ChartOverlay::DesignPointLabelBox() const {
  return DesignPointShown() ? designLabel_->sceneBoundingRect() : QRectF();
}

QString ChartOverlay::DesignPointLabel() const {
  return DesignPointShown() ? designLabel_->text() : QString();
}

void ChartOverlay::ShowRecordPoints(const std::vector<std::pair<QPointF, QColor>>& points,
                                    const QRectF& plotArea) {
  const qreal d = kDiamondRadius - 1.5;
  // The colour given here is provisional: the loop below sets the brush of each diamond that it
  // shows.
  while (recordPoints_.size() < points.size()) {
    auto* p = scene_->addPolygon(
        QPolygonF({QPointF(0, -d), QPointF(d, 0), QPointF(0, d), QPointF(-d, 0)}),
        QPen(Qt::white, 1.0), curveColor_);
    p->setZValue(kMarkZ);
    recordPoints_.push_back(p);
  }
  for (std::size_t i = 0; i < recordPoints_.size(); ++i) {
    const bool shown = i < points.size() && Inside(plotArea, points[i].first);
    if (shown) {
      recordPoints_[i]->setPos(points[i].first);
      recordPoints_[i]->setBrush(points[i].second);
    }
    recordPoints_[i]->setVisible(shown);
  }
}

int ChartOverlay::RecordPointsShown() const {
  return static_cast<int>(std::count_if(recordPoints_.begin(), recordPoints_.end(),
                                        [](const auto* p) { return p->isVisible(); }));
}

void ChartOverlay::ShowNote(const QString& text, const QRectF& bounds) {
  note_->setText(text);
  const QRectF r = note_->boundingRect();
  note_->setPos(bounds.center().x() - r.width() / 2, bounds.bottom() - r.height() - kPadding);
  note_->show();
}

// Clearing the text matters as much as hiding: NoteText does not look at visibility, so an empty
// text is what says that there is no note.
void ChartOverlay::HideNote() {
  note_->setText(QString());
  note_->hide();
}

QString ChartOverlay::NoteText() const { return note_->text(); }

// Two lines at a font height of 15 take 2 * 15 + 8 = 38. An empty text would still count as one
// line.
qreal ChartOverlay::NoteHeight(const QString& text) const {
  const auto lines = static_cast<qreal>(text.count('\n') + 1);
  return lines * QFontMetricsF(font_).height() + 2 * kPadding;
}

}  // namespace drainedf
