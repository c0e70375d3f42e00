// ChartView: a chart drawn by Qt Charts through the operations that the
// chart procedures call, in their order.
#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <QStringList>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"
#include "tables/chart_colours.h"
#include "tables/design_point.h"
#include "tables/exceedance_table.h"

class QAbstractAxis;
class QAction;
class QBarSeries;
class QLineSeries;
class QRubberBand;
class QValueAxis;

namespace drainedf {

struct MonthlyTable;
class ChartOverlay;

// The chart kinds, by the codes the procedures pass.
inline constexpr int kChartTypeCombination = 9;  // bars and a line over categories
inline constexpr int kChartTypeXY = 16;          // points joined in row order

// A data table handed over whole: optional row labels (the categories) and
// columns of numbers. For an XY chart, column pairs are X and Y.
struct ChartData {
  std::vector<std::string> rowLabels;
  std::vector<std::vector<float>> columns;
};

// A chart colour as Qt takes it.
inline QColor ColourOf(Rgb c) { return QColor(c.red, c.green, c.blue); }

// Fonts and colours fixed by the design; no call changes them.
struct ChartAppearance {
  QFont titleFont;
  QFont labelFont;
  QColor textColor = ColourOf(kChartTextRgb);
  QColor lineColor = ColourOf(kChartTextRgb);
  QColor barColor = ColourOf(kMonthlyBarRgb);
  float defaultLineWidth = 2.0f;  // a series whose width no call sets
};

// A record among several on one chart.
struct ChartRecord {
  std::string name;  // in the legend and the readouts: the file's name
  QString toolTip;   // of its legend marker: the full path, as a tooltip shows it
  QColor colour;     // of its series
};

// The view reads values under the pointer, marks the design point, zooms and
// pans with the mouse, and offers a logarithmic flow axis; without any of
// these it draws exactly what the operations set.
class ChartView : public QChartView {
  Q_OBJECT

 public:
  explicit ChartView(const ChartAppearance& appearance, QWidget* parent = nullptr);
  ~ChartView() override;

  void SetColumnCount(std::int16_t columns);
  void SetChartType(int code);
  void SetRowCount(std::int16_t rows);
  void SetColumn(std::int16_t column);
  // The line width of the series of the current column, in device-independent pixels.
  void SetLineWidth(float width);
  void SetData(const ChartData& data);
  // Axis 0 is the X axis, axis 1 the Y axis.
  void SetAxisTitle(int axis, const QString& title);
  // The visibility of the plot area's background.
  void SetPlotAreaBackground(bool visible);

  int ChartType() const { return chartType_; }
  int RowCount() const { return rowCount_; }
  int ColumnCount() const { return columnCount_; }
  const ChartData& Data() const { return data_; }

  // The exceedance tables that the chart draws, one per record, kept for
  // reading values; the record names label the readouts, in the same order.
  void SetCurves(std::vector<ExceedanceTable> tables);
  const std::vector<ExceedanceTable>& Curves() const { return curves_; }
  void SetRecordNames(std::vector<std::string> names);
  // The records that the series stand for, in series order: on an XY chart
  // one curve each (column pairs), on a combination chart one bar set and
  // one line each (column pairs: the monthly values, the annual value). With
  // more than one record each record's series take its colour, the legend
  // names the records (once each) and the readouts read every record; with
  // one or none the chart keeps the design's colours and shows no legend.
  // The names become the record names.
  void SetRecords(std::vector<ChartRecord> records);
  const std::vector<ChartRecord>& Records() const { return records_; }
  // The legend's entries, one per record, while it is shown.
  QStringList LegendNames() const;
  // The tooltip shown for the legend entry of a record while the pointer is
  // on its marker; ShowLegendToolTip shows it as hovering does.
  void ShowLegendToolTip(std::size_t record);
  // The unit that the readouts name, "in/day".
  void SetFlowUnit(const std::string& unit) { flowUnit_ = unit; }

  // The readout at a point of the viewport: on an XY chart, for each curve
  // the row whose POE lies nearest to the pointer's POE (the rows that the
  // axis shows); on a combination chart the month under the pointer. Nothing
  // outside the plot area. Emits ReadoutChanged.
  void ShowReadoutAt(const QPoint& viewportPos);
  void HideReadout();
  // The text of the readout shown, empty when none.
  QString Readout() const;
  // The rows read, one per curve, while a readout is shown on an XY chart.
  const std::vector<std::size_t>& RowsRead() const { return rowsRead_; }

  // The point of the last lookup, or none.
  void SetDesignPoint(const std::optional<DesignPoint>& point);
  const std::optional<DesignPoint>& DesignPointSet() const { return designPoint_; }
  // The design points of the records after the first, one each (none where
  // a record has none), drawn as diamonds in the records' colours.
  void SetRecordDesignPoints(std::vector<std::optional<DesignPoint>> points);
  // How many of those are drawn.
  int RecordDesignPointsShown() const;
  // Whether it is drawn: set, finite, inside the view and on the axis.
  bool DesignPointShown() const;
  QString DesignPointLabel() const;
  // Its place in the viewport while it is drawn.
  QPointF DesignPointPosition() const;

  // Zoom and pan, in viewport pixels. The monthly chart zooms its value axis
  // only. Zooming out to the full view or beyond restores it.
  void ZoomTo(const QRectF& viewportRect);
  void ZoomAt(const QPointF& viewportPos, double factor);
  void PanBy(const QPointF& viewportDelta);
  void ResetZoom();
  bool IsZoomed() const { return zoom_.has_value(); }

  // Offers "Logarithmic Flow Axis" in the context menu, as last chosen; for
  // the exceedance chart. Calling it again changes nothing.
  void OfferLogarithmicFlowAxis();
  void SetLogarithmicFlowAxis(bool on);
  bool LogarithmicFlowAxis() const { return logFlowAxis_; }
  // The note under the chart, empty when there is none.
  QString Note() const;

  // The place in the viewport of a value pair in plot units: x the flow (its
  // logarithm on a log axis) or the category's index, y the POE or flow.
  QPointF PositionOf(double x, double y) const;

 signals:
  // The readout's text for the status bar; empty when it goes.
  void ReadoutChanged(const QString& text);

 protected:
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void mouseDoubleClickEvent(QMouseEvent* e) override;
  void wheelEvent(QWheelEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  struct Span {
    double min = 0.0;
    double max = 1.0;
  };
  struct Zoom {
    Span x;  // in plot units: flows, or their logarithms on a log axis
    Span y;
  };

  void BuildChart();
  void MakeHorizontalAxis();
  // Exactly count line series, on both axes.
  void KeepLines(std::size_t count);
  void LoadXY();
  void LoadCombination();
  void StyleAxis(QAbstractAxis* axis, const QString& title);
  float LineWidthOf(int column) const;
  // The colour of a record's series: its own among several records, the
  // design's otherwise.
  QColor RecordColour(std::size_t record, const QColor& design) const;
  bool ShowsSeveralRecords() const { return records_.size() > 1; }
  // The legend: names and tooltips of the records' entries, or hidden.
  void RefreshLegend();

  bool UsesLogAxis() const;
  // A flow in plot units; nothing for a flow that a log axis cannot show.
  std::optional<double> PlotX(double flow) const;
  std::size_t RowsOnAxis(const ExceedanceTable& table) const;
  Zoom ShownView() const;
  void ApplyView();
  void SetView(const Zoom& view);
  // The value pair under a place of the viewport, in plot units.
  QPointF ValueAt(const QPointF& viewportPos) const;
  // The plot area in scene coordinates.
  QRectF PlotArea() const;
  void RefreshMarks();
  void RefreshNote();
  // The chart's background, in scene coordinates.
  QRectF ChartFace() const;
  QRectF NoteBand() const;

  ChartAppearance appearance_;
  int chartType_ = kChartTypeXY;
  int rowCount_ = 0;
  int columnCount_ = 0;
  int currentColumn_ = 1;
  std::vector<std::pair<int, float>> lineWidths_;
  ChartData data_;
  QString axisTitles_[2];
  bool plotAreaBackground_ = true;

  // The chart of the kind last set, kept while the kind stays: new data
  // replaces the points of its series.
  int builtType_ = -1;
  QAbstractAxis* horizontal_ = nullptr;
  QValueAxis* vertical_ = nullptr;
  std::vector<QLineSeries*> lines_;
  QBarSeries* bars_ = nullptr;  // one bar set per record

  std::vector<ExceedanceTable> curves_;
  std::vector<std::string> recordNames_;
  std::vector<ChartRecord> records_;
  std::vector<std::optional<DesignPoint>> recordDesignPoints_;
  std::optional<std::size_t> legendHovered_;  // the record whose legend entry has the pointer
  std::string flowUnit_ = "in/day";
  std::optional<DesignPoint> designPoint_;
  std::optional<Zoom> zoom_;
  Zoom full_;  // the view without zoom, as last drawn
  QMargins defaultMargins_;
  bool logFlowAxis_ = false;
  std::unique_ptr<ChartOverlay> overlay_;
  std::vector<std::size_t> rowsRead_;
  std::optional<QPoint> pointer_;  // the last pointer place over the plot
  QString readout_;                // as last sent

  QAction* resetZoom_ = nullptr;
  QAction* separator_ = nullptr;
  QAction* logAxis_ = nullptr;
  QRubberBand* rubberBand_ = nullptr;
  QPoint dragFrom_;
  enum class Drag { None, Zoom, Pan } drag_ = Drag::None;
};

// The exceedance chart of a table, through the operations in their order;
// the flow axis names the unit of the table's flows.
void DrawExceedanceChart(ChartView& view, const ExceedanceTable& table,
                         FlowUnit unit = FlowUnit::Inches);
// Its state before the first call: an XY plot titled "X Axis" and "Y Axis".
void DrawExceedanceDesignState(ChartView& view);
// The monthly design flow chart of a table.
void DrawMonthlyChart(ChartView& view, const MonthlyTable& table, FlowUnit unit = FlowUnit::Inches);

// The same charts of several records, one curve (or one bar set and one
// line) per table, the first the main record's; with one table they are the
// charts above. The records' names and colours come from SetRecords.
void DrawExceedanceCharts(ChartView& view, const std::vector<ExceedanceTable>& tables,
                          FlowUnit unit = FlowUnit::Inches);
void DrawMonthlyCharts(ChartView& view, const std::vector<MonthlyTable>& tables,
                       FlowUnit unit = FlowUnit::Inches);

}  // namespace drainedf
