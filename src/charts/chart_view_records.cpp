// ChartView with several records: each record's series in its colour, a
// legend that names each record once, with its full path as the tooltip of
// its marker, and the design point of every record.
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QCursor>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTimer>
#include <QToolTip>

#include "charts/chart_overlay.h"
#include "charts/chart_view.h"

namespace drainedf {
namespace {

// A legend label is rich text: the name goes in as text, its blanks kept.
QString LegendLabel(const std::string& name) {
  return QString::fromStdString(name).toHtmlEscaped().replace(' ', "&nbsp;");
}

}  // namespace

void ChartView::SetRecords(std::vector<ChartRecord> records) {
  records_ = std::move(records);
  recordNames_.clear();
  for (const ChartRecord& r : records_) recordNames_.push_back(r.name);
  HideReadout();
  // The series take the records' colours and names.
  if (chartType_ == kChartTypeCombination) {
    LoadCombination();
  } else {
    LoadXY();
  }
}

QColor ChartView::RecordColour(std::size_t record, const QColor& design) const {
  if (!ShowsSeveralRecords() || record >= records_.size() || !records_[record].colour.isValid())
    return design;
  return records_[record].colour;
}

void ChartView::SetRecordDesignPoints(std::vector<std::optional<DesignPoint>> points) {
  if (points == recordDesignPoints_) return;
  recordDesignPoints_ = std::move(points);
  // The full view takes the points in.
  if (zoom_ || chartType_ != kChartTypeXY || data_.columns.empty()) {
    RefreshMarks();
  } else {
    ApplyView();
  }
}

int ChartView::RecordDesignPointsShown() const { return overlay_->RecordPointsShown(); }

// The record that a legend marker stands for: a curve on the XY chart, a bar
// set on the combination chart (whose lines have no entry of their own).
static std::optional<std::size_t> MarkerRecord(QLegendMarker* marker,
                                               const std::vector<QLineSeries*>& lines,
                                               QBarSeries* bars, bool combination) {
  if (combination) {
    auto* barMarker = qobject_cast<QBarLegendMarker*>(marker);
    if (!barMarker || !bars) return std::nullopt;
    const auto i = bars->barSets().indexOf(barMarker->barset());
    if (i < 0) return std::nullopt;
    return static_cast<std::size_t>(i);
  }
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (marker->series() == lines[i]) return i;
  return std::nullopt;
}

void ChartView::RefreshLegend() {
  const bool combination = chartType_ == kChartTypeCombination;
  for (std::size_t r = 0; r < lines_.size(); ++r)
    lines_[r]->setName(r < records_.size() && !combination ? LegendLabel(records_[r].name)
                                                           : QString());
  if (bars_) {
    const QList<QBarSet*> sets = bars_->barSets();
    for (qsizetype r = 0; r < sets.size(); ++r) {
      const auto i = static_cast<std::size_t>(r);
      sets[r]->setLabel(i < records_.size() ? LegendLabel(records_[i].name) : QString());
    }
  }
  QLegend* legend = chart()->legend();
  const bool shown = ShowsSeveralRecords() && (!lines_.empty() || bars_);
  legend->setVisible(shown);
  if (!shown) return;
  legend->setFont(appearance_.labelFont);
  // A few names fit in a row above the plot; more go in a column beside it.
  constexpr std::size_t kNamesInARow = 4;
  legend->setAlignment(records_.size() > kNamesInARow ? Qt::AlignRight : Qt::AlignTop);
  for (QLegendMarker* marker : legend->markers()) {
    const auto record = MarkerRecord(marker, lines_, bars_, combination);
    marker->setVisible(record && *record < records_.size());
    QObject::disconnect(marker, nullptr, this, nullptr);
    connect(marker, &QLegendMarker::hovered, this, [this, marker, combination](bool on) {
      // A marker says it is left also while it is being deleted: then it
      // may no longer be asked anything.
      if (on) {
        if (const auto r = MarkerRecord(marker, lines_, bars_, combination)) {
          legendHovered_ = *r;
          ShowLegendToolTip(*r);
          return;
        }
      }
      // The pointer passes from a marker's symbol to its label, or to the
      // next marker, in one move: the tooltip goes only when it has left them.
      legendHovered_.reset();
      QTimer::singleShot(0, this, [this] {
        if (!legendHovered_) QToolTip::hideText();
      });
    });
  }
}

QStringList ChartView::LegendNames() const {
  QStringList names;
  if (!chart()->legend()->isVisible()) return names;
  const bool combination = chartType_ == kChartTypeCombination;
  for (QLegendMarker* marker : chart()->legend()->markers()) {
    if (!marker->isVisible()) continue;
    const auto r = MarkerRecord(marker, lines_, bars_, combination);
    if (r && *r < records_.size()) names << QString::fromStdString(records_[*r].name);
  }
  return names;
}

void ChartView::ShowLegendToolTip(std::size_t record) {
  if (record >= records_.size()) return;
  QToolTip::showText(QCursor::pos(), records_[record].toolTip, this);
}

}  // namespace drainedf
