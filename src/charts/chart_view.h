// ChartView: a chart drawn by Qt Charts through the operations that the
// chart procedures call, in their order.
#pragma once

#include <QChartView>
#include <QColor>
#include <QFont>
#include <string>
#include <vector>

#include "analysis/analysis_options.h"

class QAbstractAxis;
class QBarSeries;
class QLineSeries;
class QValueAxis;

namespace drainedf {

struct ExceedanceTable;
struct MonthlyTable;

// The chart kinds, by the codes the procedures pass.
inline constexpr int kChartTypeCombination = 9;  // bars and a line over categories
inline constexpr int kChartTypeXY = 16;          // points joined in row order

// A data table handed over whole: optional row labels (the categories) and
// columns of numbers. For an XY chart, column pairs are X and Y.
struct ChartData {
  std::vector<std::string> rowLabels;
  std::vector<std::vector<float>> columns;
};

// Fonts and colours fixed by the design; no call changes them.
struct ChartAppearance {
  QFont titleFont;
  QFont labelFont;
  QColor textColor{0, 0, 202};
  QColor lineColor{0, 0, 202};
  QColor barColor{255, 128, 128};
  float defaultLineWidth = 2.0f;  // a series whose width no call sets
};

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

 private:
  void BuildChart();
  void LoadXY();
  void LoadCombination();
  void StyleAxis(QAbstractAxis* axis, const QString& title);
  float LineWidthOf(int column) const;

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
  QBarSeries* bars_ = nullptr;
};

// The exceedance chart of a table, through the operations in their order;
// the flow axis names the unit of the table's flows.
void DrawExceedanceChart(ChartView& view, const ExceedanceTable& table,
                         FlowUnit unit = FlowUnit::Inches);
// Its state before the first call: an XY plot titled "X Axis" and "Y Axis".
void DrawExceedanceDesignState(ChartView& view);
// The monthly design flow chart of a table.
void DrawMonthlyChart(ChartView& view, const MonthlyTable& table,
                      FlowUnit unit = FlowUnit::Inches);

}  // namespace drainedf
