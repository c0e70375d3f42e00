/*
 * Draws the intervals in two ways: bands as area series that belong to the chart, whiskers as
 * plain graphics items laid over the plot. Bands are rebuilt on each DrawBands and follow the axes
 * by themselves. Whiskers are tied to scene positions, so PlaceWhiskers computes them afresh,
 * reusing pooled items and hiding the surplus. The counts of items shown, kept from the last
 * placement, decide what Whiskers and AnnualBands report.
 */
#include "charts/chart_intervals.h"

#include <QAreaSeries>
#include <QBrush>
#include <QChart>
#include <QGraphicsLineItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QLineSeries>
#include <QPen>
#include <algorithm>

#include "charts/chart_view.h"

namespace drainedf {
namespace {

// Over the bars and lines, under the design point and the readout.
constexpr qreal kWhiskerZ = 9.0;
constexpr int kBandAlpha = 80;        // of the curve's colour, out of 255
constexpr int kAnnualBandAlpha = 38;  // along the annual line
const QColor kWhiskerColour(51, 51, 51);
constexpr qreal kWhiskerWidth = 1.25;
constexpr qreal kLargestCap = 5.0;  // half a cap's width, in pixels
constexpr qreal kAnnualCap = 4.0;

QColor Translucent(QColor c, int alpha) {
  c.setAlpha(alpha);
  return c;
}

}  // namespace

ChartIntervals::ChartIntervals(QGraphicsScene* scene) : scene_(scene) {
  // The rectangle stays empty until PlaceWhiskers gives it the plot area. As the parent of every
  // whisker and annual band it also sets their height in the scene: a child's own z value only
  // ranks it among its siblings.
  clip_ = scene->addRect(QRectF(), Qt::NoPen, Qt::NoBrush);
  clip_->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
  clip_->setZValue(kWhiskerZ);
}

void ChartIntervals::DrawBands(const ChartView& view, QChart& chart, QAbstractAxis* x,
                               QAbstractAxis* y) {
  for (QAreaSeries* band : bands_) {
    // removeSeries hands ownership back to the caller, hence the delete. The pointers must still
    // be alive here, so Forget has to be called when the chart that owned them is gone.
    chart.removeSeries(band);
    delete band;  // and its two lines, its children
  }
  bands_.clear();
  const std::vector<ExceedanceCurve>& curves = view.Curves();
  for (std::size_t c = 0; c < curves.size(); ++c) {
    if (!curves[c].band) continue;
    auto* band = new QAreaSeries();
    auto* upper = new QLineSeries(band);
    auto* lower = new QLineSeries(band);
    for (const BandPoint& p : curves[c].band->points) {
      const auto lo = view.PlotX(p.lower);
      const auto hi = view.PlotX(p.upper);
      // Both bounds are needed: skipping the whole point keeps the upper and lower lines equal in
      // length, with matching POEs.
      if (!lo || !hi) continue;
      upper->append(*hi, p.poe);
      lower->append(*lo, p.poe);
    }
    band->setUpperSeries(upper);
    band->setLowerSeries(lower);
    band->setPen(Qt::NoPen);
    band->setBrush(Translucent(view.LineColour(c), kBandAlpha));
    chart.addSeries(band);
    band->attachAxis(x);
    band->attachAxis(y);
    bands_.push_back(band);
  }
}

// Leaves out the same points as DrawBands, so the full view is not stretched by a point that is
// not drawn.
void ChartIntervals::TakeBands(const ChartView& view, Extent& flows, Extent& poes) {
  for (const ExceedanceCurve& curve : view.Curves()) {
    if (!curve.band) continue;
    for (const BandPoint& p : curve.band->points) {
      const auto lo = view.PlotX(p.lower);
      const auto hi = view.PlotX(p.upper);
      if (!lo || !hi) continue;
      flows.Take(*lo);
      flows.Take(*hi);
      poes.Take(p.poe);
    }
  }
}

void ChartIntervals::TakeWhiskers(const std::vector<MonthlyBars>& bars, Extent& values) {
  for (const MonthlyBars& record : bars) {
    if (!record.whiskers) continue;
    const MonthlyWhiskers& w = record.whiskers->whiskers;
    for (const auto& month : w.months) {
      if (!month) continue;
      values.Take(month->lower);
      values.Take(month->upper);
    }
    if (w.annual) {
      values.Take(w.annual->lower);
      values.Take(w.annual->upper);
    }
  }
}

// Grows the pool by one item at most, so i may not exceed its size; callers count up from 0. The
// reference lasts only until the next call that adds an item, which may move the vector's
// contents.
ChartIntervals::Item& ChartIntervals::NextItem(std::size_t i) {
  if (i == items_.size()) {
    Item item;
    for (QGraphicsLineItem** line : {&item.stem, &item.low, &item.high}) {
      *line = new QGraphicsLineItem(clip_);
      (*line)->hide();
    }
    items_.push_back(item);
  }
  return items_[i];
}

QGraphicsRectItem* ChartIntervals::NextAnnualBand(std::size_t i) {
  if (i == annualBands_.size()) {
    auto* band = new QGraphicsRectItem(clip_);
    band->setPen(Qt::NoPen);
    band->setZValue(-1.0);  // under the whiskers
    band->hide();
    annualBands_.push_back(band);
  }
  return annualBands_[i];
}

void ChartIntervals::PlaceWhiskers(const ChartView& view, double barWidth) {
  const QRectF area = view.PlotArea();
  clip_->setRect(area);
  // PositionOf's result is taken back through the viewport transform, because the items are placed
  // in scene coordinates.
  const QTransform toScene = view.viewportTransform().inverted();
  auto at = [&](double x, double value) { return toScene.map(view.PositionOf(x, value)); };
  const std::vector<MonthlyBars>& bars = view.Bars();
  const auto records = static_cast<double>(bars.size());
  std::size_t shown = 0;
  std::size_t annualShown = 0;
  auto place = [&](const Whisker& w, double x, qreal cap, const QColor& colour) {
    Item& item = NextItem(shown++);
    const QPointF low = at(x, w.interval.lower);
    const QPointF high = at(x, w.interval.upper);
    item.whisker = w;
    item.whisker.line = QLineF(low, high);
    const QPen pen(colour, kWhiskerWidth);
    item.stem->setLine(item.whisker.line);
    item.low->setLine(low.x() - cap, low.y(), low.x() + cap, low.y());
    item.high->setLine(high.x() - cap, high.y(), high.x() + cap, high.y());
    for (QGraphicsLineItem* line : {item.stem, item.low, item.high}) {
      line->setPen(pen);
      line->show();
    }
  };
  // Without a plot area nothing is placed, both counts stay 0 and the loops at the end hide every
  // item.
  if (area.isValid()) {
    // A month's bars take barWidth of its width, record r the r-th share;
    // the annual whiskers stand in the gaps between the plot's edges and
    // the first and last bars.
    const double share = barWidth / std::max(records, 1.0);
    const double edgeGap = (1.0 - barWidth) / 2.0;
    const qreal barPixels = at(share, 0.0).x() - at(0.0, 0.0).x();
    // Each half cap takes 0.3 of the bar's width, so the cap stays within its bar: a 10 pixel bar
    // gets 3 on either side, and from about 17 pixels on the limit of 5 holds.
    const qreal cap = std::min(barPixels * 0.3, kLargestCap);
    for (std::size_t r = 0; r < bars.size(); ++r) {
      if (!bars[r].whiskers) continue;
      const MonthlyWhiskers& w = bars[r].whiskers->whiskers;
      for (int m = 0; m < 12; ++m) {
        const auto& month = w.months[static_cast<std::size_t>(m)];
        if (!month) continue;
        // Months are centred on whole numbers, and the 0.5 puts the whisker in the middle of its
        // bar. With the numbers above, month 0 has its whiskers at -0.15 and 0.15.
        const double x = m - barWidth / 2.0 + (static_cast<double>(r) + 0.5) * share;
        place({r, m, *month, {}}, x, cap, kWhiskerColour);
      }
      if (!w.annual) continue;
      const QColor colour = view.LineColour(r);
      QGraphicsRectItem* band = NextAnnualBand(annualShown++);
      // From -0.5 to 11.5 the band spans all twelve months. Normalizing keeps the height positive
      // whichever bound comes out higher in the scene.
      band->setRect(QRectF(at(-0.5, w.annual->upper), at(11.5, w.annual->lower)).normalized());
      band->setBrush(Translucent(colour, kAnnualBandAlpha));
      band->show();
      // Spreads the records evenly inside the gap, touching neither the edge nor the bars: with a
      // gap of 0.2 and two records the insets are about 0.067 and 0.133.
      const double inset = edgeGap * (static_cast<double>(r) + 1.0) / (records + 1.0);
      for (const double x : {-0.5 + inset, 11.5 - inset})
        place({r, -1, *w.annual, {}}, x, kAnnualCap, colour);
    }
  }
  // Items left over from an earlier placement with more whiskers are hidden, not deleted, and
  // serve again later.
  for (std::size_t i = shown; i < items_.size(); ++i)
    for (QGraphicsLineItem* line : {items_[i].stem, items_[i].low, items_[i].high}) line->hide();
  for (std::size_t i = annualShown; i < annualBands_.size(); ++i) annualBands_[i]->hide();
  itemsShown_ = shown;
  annualShown_ = annualShown;
}

void ChartIntervals::HideWhiskers() {
  for (Item& item : items_)
    for (QGraphicsLineItem* line : {item.stem, item.low, item.high}) line->hide();
  for (QGraphicsRectItem* band : annualBands_) band->hide();
  // With the counts at 0, Whiskers and AnnualBands return nothing although the pools keep their
  // items.
  itemsShown_ = 0;
  annualShown_ = 0;
}

std::vector<ChartIntervals::Whisker> ChartIntervals::Whiskers() const {
  std::vector<Whisker> shown;
  // Stops at the count shown, since items past it still hold the whisker of an earlier placement.
  for (std::size_t i = 0; i < itemsShown_; ++i) shown.push_back(items_[i].whisker);
  return shown;
}

std::vector<QRectF> ChartIntervals::AnnualBands() const {
  std::vector<QRectF> shown;
  for (std::size_t i = 0; i < annualShown_; ++i) shown.push_back(annualBands_[i]->rect());
  return shown;
}

}  // namespace drainedf
