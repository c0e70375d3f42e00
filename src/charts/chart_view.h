// ChartView: the exceedance chart or the monthly design flow chart of one or
// more records, drawn by Qt Charts. One call draws a chart whole: its
// records' tables, names, colours and design points together.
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
#include "charts/chart_readout.h"
#include "charts/chart_records.h"
#include "charts/chart_zoom.h"
#include "charts/log_flow_axis.h"
#include "tables/chart_colours.h"

class QAbstractAxis;
class QAbstractSeries;
class QAction;
class QBarSeries;
class QLegendMarker;
class QLineSeries;
class QScatterSeries;
class QValueAxis;

namespace drainedf {

class ChartIntervals;
class ChartOverlay;

// The chart kinds, by the design's chart-type codes; and the return-period
// chart, which is not the design's.
enum class ChartType {
  Combination = 9,     // bars and a line over categories
  XY = 16,             // points joined in row order
  ReturnPeriod = 100,  // annual maxima and fitted lines over the Gumbel variate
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
  float lineWidth = 2.0f;  // of every line, in device-independent pixels
};

// The view reads values under the pointer, marks the design points, zooms and
// pans with the mouse, and offers a logarithmic flow axis; without any of
// these it draws exactly what the chart's steps set. With one record a chart
// is the design's; with several each record's series take its colour, a
// legend names the records and the readouts read every record.
class ChartView : public QChartView {
  Q_OBJECT

 public:
  explicit ChartView(const ChartAppearance& appearance, QWidget* parent = nullptr);
  ~ChartView() override;

  // The exceedance chart, one curve per record (the main record's first),
  // through the design's steps: two data columns a curve, the XY chart, the
  // rows, the line width, the table, the axis titles (the flow axis names
  // the unit) and no plot area background. Every record's design point is
  // marked, the main record's with its guides and label; the full view takes
  // them in.
  void DrawExceedance(std::vector<ExceedanceCurve> curves, FlowUnit unit = FlowUnit::Inches);
  // Its state before the first: an empty XY plot titled "X Axis" and "Y Axis".
  void DrawExceedanceDesignState();
  // The monthly design flow chart: per record one bar set (its monthly design
  // flows) and one line (its annual design flow) over the months.
  void DrawMonthly(std::vector<MonthlyBars> records, FlowUnit unit = FlowUnit::Inches);
  // The return-period chart of one duration: per record its annual maxima
  // at their plotting positions, its fitted lines (the Gumbel solid, the
  // GEV dashed) with the levels asked for marked on them and their
  // intervals as whiskers, over the Gumbel variate labelled in years. One
  // record shows the fits in colours of their own, several each record's
  // series in its colour.
  void DrawReturnPeriods(std::vector<ReturnPeriodSeries> records, FlowUnit unit = FlowUnit::Inches);

  ChartType Type() const { return type_; }
  // The table as the chart's steps hand it over: its rows and data columns
  // (the row labels of the monthly chart count as a column).
  int RowCount() const { return rowCount_; }
  int ColumnCount() const { return columnCount_; }
  // What is drawn, per record: the exceedance chart's curves or the monthly
  // chart's bars.
  const std::vector<ExceedanceCurve>& Curves() const { return curves_; }
  const std::vector<MonthlyBars>& Bars() const { return bars_; }
  const std::vector<ReturnPeriodSeries>& ReturnPeriods() const { return returnPeriods_; }
  // The colour of a record's fitted line (0 the Gumbel, 1 the GEV) on the
  // return-period chart.
  QColor FitColour(std::size_t record, std::size_t fit) const;

  // The legend's entries, one per record, while it is shown.
  QStringList LegendNames() const;
  // The tooltip shown for the legend entry of a record while the pointer is
  // on its marker; ShowLegendToolTip shows it as hovering does.
  void ShowLegendToolTip(std::size_t record);

  // The readout at a point of the viewport: on an XY chart, for each curve
  // the row whose POE lies nearest to the pointer's POE (the rows that the
  // axis shows); on a combination chart the month under the pointer; on the
  // return-period chart, for each record, the fitted levels at the
  // pointer's return period and the annual maximum nearest to it. Nothing
  // outside the plot area. Emits ReadoutChanged.
  void ShowReadoutAt(const QPoint& viewportPos);
  void HideReadout();
  // The text of the readout shown in the status bar, empty when none: among
  // several records, the reading of the one nearest to the pointer.
  QString Readout() const { return readout_.Text(); }
  // The rows read, one per curve, while a readout is shown on an XY chart.
  const std::vector<std::size_t>& RowsRead() const { return readout_.RowsRead(); }
  // The readout's callout on the chart, in scene coordinates; empty when none.
  QRectF ReadoutBox() const;

  // Whether the main record's design point is drawn: set, finite, inside the
  // view and on the axis.
  bool DesignPointShown() const;
  QString DesignPointLabel() const;
  // Where its label stands, in scene coordinates, while it is drawn.
  QRectF DesignPointLabelBox() const;
  // Its place in the viewport while it is drawn.
  QPointF DesignPointPosition() const;
  // How many design points of the records after the first are drawn.
  int RecordDesignPointsShown() const;

  // Zoom and pan, in viewport pixels. The monthly chart zooms its value axis
  // only. Zooming out to the full view or beyond restores it.
  void ZoomTo(const QRectF& viewportRect);
  void ZoomAt(const QPointF& viewportPos, double factor);
  void PanBy(const QPointF& viewportDelta);
  void ResetZoom();
  bool IsZoomed() const { return zoom_.IsZoomed(); }

  // Offers "Logarithmic Flow Axis" in the context menu, checked as
  // initiallyOn; for the exceedance chart. Calling it again changes nothing.
  // Choosing it from the menu emits LogarithmicFlowAxisChosen.
  void OfferLogarithmicFlowAxis(bool initiallyOn);
  void SetLogarithmicFlowAxis(bool on);
  bool LogarithmicFlowAxis() const { return logAxis_.On(); }
  // The note under the chart, empty when there is none.
  QString Note() const;

  // Where things stand on the plot, for the parts that read and zoom it.
  // The place in the viewport of a value pair in plot units: x the flow (its
  // logarithm on a log axis) or the category's index, y the POE or flow.
  QPointF PositionOf(double x, double y) const;
  // The value pair under a place of the viewport, in plot units.
  QPointF ValueAt(const QPointF& viewportPos) const;
  // The plot area in scene coordinates.
  QRectF PlotArea() const;
  // The chart's background, in scene coordinates.
  QRectF ChartFace() const;
  // Whether there are series to read and zoom.
  bool HasSeries() const;
  PlotView ShownView() const { return zoom_.Shown(); }
  // A flow in plot units; nothing for a flow that the flow axis cannot show.
  std::optional<double> PlotX(double flow) const;
  // The rows of a curve that the flow axis shows.
  std::size_t RowsOnAxis(const ExceedanceTable& table) const;
  // The colour of record i's line: its own among several records, the
  // design's otherwise.
  QColor LineColour(std::size_t record) const;
  // The unit that the readouts and the design point's label name: "in/day".
  const std::string& ReadoutUnit() const { return readoutUnit_; }
  // The records' intervals as drawn: bands and whiskers.
  const ChartIntervals& Intervals() const { return *intervals_; }

 signals:
  // The readout's text for the status bar; empty when it goes.
  void ReadoutChanged(const QString& text);
  // The logarithmic flow axis chosen, or no longer, from the context menu.
  void LogarithmicFlowAxisChosen(bool on);

 protected:
  void focusInEvent(QFocusEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void leaveEvent(QEvent* e) override;
  bool viewportEvent(QEvent* e) override;

 private:
  // The chart of a kind: rebuilt when the kind changes, kept while it stays.
  void SetType(ChartType type);
  void BuildChart();
  void MakeHorizontalAxis();
  void StyleAxis(QAbstractAxis* axis, const QString& title);
  void SetAxisTitle(int axis, const QString& title);
  // The visibility of the plot area's background.
  void SetPlotAreaBackground(bool visible);
  // Exactly count line series, on both axes.
  void KeepLines(std::size_t count);
  // The series from the records, then the view, in the unit of their flows.
  void Load(FlowUnit unit);
  void LoadXY();
  void LoadCombination();
  void LoadReturnPeriods();
  // The return-period chart's axes: the zoomed view or the full view.
  void ApplyReturnPeriodView();
  // The axes: the zoomed view, or the full view over the values.
  void ApplyView();
  QColor SeriesColour(std::size_t record, const QColor& design) const;
  bool ShowsSeveralRecords() const { return RecordCount() > 1; }
  std::size_t RecordCount() const;
  const ChartRecord& RecordAt(std::size_t record) const;
  // The legend: names and tooltips of the records' entries, or hidden.
  void RefreshLegend();
  // The record whose entry a legend marker is: a curve on the XY chart, a
  // bar set on the combination chart, the annual maxima on the return-period
  // chart (other series have no entry of their own among several records).
  std::optional<std::size_t> RecordOfMarker(QLegendMarker* marker) const;
  // Among several records on the return-period chart: what the lines' styles say.
  QString ReturnPeriodNote() const;
  bool UsesLogAxis() const { return logAxis_.On() && type_ == ChartType::XY; }
  void RefreshMarks();
  void RefreshNote();
  // The band under the chart that a note of text takes.
  QRectF NoteBand(const QString& text) const;

  ChartAppearance appearance_;
  ChartType type_ = ChartType::XY;
  int rowCount_ = 0;
  int columnCount_ = 0;
  QString axisTitles_[2];
  bool plotAreaBackground_ = true;
  std::vector<ExceedanceCurve> curves_;            // the XY chart's records
  std::vector<MonthlyBars> bars_;                  // the combination chart's records
  std::vector<ReturnPeriodSeries> returnPeriods_;  // the return-period chart's records
  std::string readoutUnit_ = "in/day";

  // The chart of the kind last set and its series.
  std::optional<ChartType> builtType_;
  QAbstractAxis* horizontal_ = nullptr;
  QValueAxis* vertical_ = nullptr;
  std::vector<QLineSeries*> lines_;
  QBarSeries* barSeries_ = nullptr;  // one bar set per record
  // The return-period chart's series: each record's maxima, and every series.
  std::vector<QScatterSeries*> maximaSeries_;
  std::vector<QAbstractSeries*> returnPeriodSeries_;
  QMargins defaultMargins_;

  std::unique_ptr<ChartOverlay> overlay_;
  std::unique_ptr<ChartIntervals> intervals_;
  ChartReadout readout_;
  ChartZoom zoom_;
  LogFlowAxis logAxis_;
  ChartZoomer* zoomer_ = nullptr;             // the mouse's zoom and pan
  QAction* resetZoom_ = nullptr;              // "Reset Zoom" in the context menu
  QAction* separator_ = nullptr;              // between the view's entries and the window's
  std::optional<std::size_t> legendHovered_;  // the record whose legend entry has the pointer
};

}  // namespace drainedf
