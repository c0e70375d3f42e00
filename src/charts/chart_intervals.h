// The intervals on a chart: on the exceedance chart a translucent band in
// each record's colour around its curve (an area series on the chart's
// axes); on the monthly chart whiskers on each record's bars and, along its
// annual line, a translucent band with a whisker at either end. What is
// drawn comes from the records' CurveBand and BarWhiskers as the view holds
// them; nothing is drawn for a record without intervals.
#pragma once

#include <QLineF>
#include <QRectF>
#include <cstddef>
#include <vector>

#include "charts/chart_records.h"
#include "tables/value_extent.h"

class QAbstractAxis;
class QAreaSeries;
class QChart;
class QGraphicsItem;
class QGraphicsLineItem;
class QGraphicsRectItem;
class QGraphicsScene;

namespace drainedf {

class ChartView;

class ChartIntervals {
 public:
  // The whiskers live in scene, which owns and deletes them.
  explicit ChartIntervals(QGraphicsScene* scene);

  // A new chart: the bands went with the old one.
  void Forget() { bands_.clear(); }

  // The bands of the view's curves, on the chart's axes, in the colours of
  // the curves; a flow that the flow axis cannot show leaves its point out.
  void DrawBands(const ChartView& view, QChart& chart, QAbstractAxis* x, QAbstractAxis* y);
  // The whiskers of the view's bars, placed on the plot as it stands now;
  // called again whenever the plot area or the view changes. barWidth: the
  // share of a month's width that its bars take.
  void PlaceWhiskers(const ChartView& view, double barWidth);
  void HideWhiskers();

  // What the full view takes in besides the curves and the bars: the
  // bands' flows (in plot units) and POEs, the whiskers' bounds.
  static void TakeBands(const ChartView& view, Extent& flows, Extent& poes);
  static void TakeWhiskers(const std::vector<MonthlyBars>& bars, Extent& values);

  // What is drawn, for the tests and the readers of the chart: the area
  // series of each record with a band, and each whisker with its record,
  // its month (-1 for the annual design flow) and its line in scene
  // coordinates while it is shown.
  struct Whisker {
    std::size_t record = 0;
    int month = -1;
    FlowInterval interval;
    QLineF line;
  };
  const std::vector<QAreaSeries*>& Bands() const { return bands_; }
  std::vector<Whisker> Whiskers() const;
  // The annual bands shown, one per record with an annual interval.
  std::vector<QRectF> AnnualBands() const;

 private:
  // A whisker's three lines: the stem and its two caps.
  struct Item {
    Whisker whisker;
    QGraphicsLineItem* stem = nullptr;
    QGraphicsLineItem* low = nullptr;
    QGraphicsLineItem* high = nullptr;
  };
  Item& NextItem(std::size_t i);
  QGraphicsRectItem* NextAnnualBand(std::size_t i);

  QGraphicsScene* scene_;
  // The whiskers and annual bands are clipped to the plot area.
  QGraphicsRectItem* clip_ = nullptr;
  std::vector<QAreaSeries*> bands_;
  std::vector<Item> items_;
  std::size_t itemsShown_ = 0;
  std::vector<QGraphicsRectItem*> annualBands_;
  std::size_t annualShown_ = 0;
};

}  // namespace drainedf
