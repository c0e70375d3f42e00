// ChartView with several records: each record's series in its colour, and a
// legend that names each record once, with its full path as the tooltip of
// its marker.
#include <QBarLegendMarker>
#include <QBarSeries>
#include <QBarSet>
#include <QCursor>
#include <QLegend>
#include <QLegendMarker>
#include <QLineSeries>
#include <QTimer>
#include <QToolTip>

#include "charts/chart_view.h"

namespace drainedf {
namespace {

// A legend label is rich text: the name goes in as text, its blanks kept.
QString LegendLabel(const std::string& name) {
  return QString::fromStdString(name).toHtmlEscaped().replace(' ', "&nbsp;");
}

// The record that a legend marker stands for: a curve on the XY chart, a bar
// set on the combination chart (whose lines have no entry of their own).
std::optional<std::size_t> MarkerRecord(QLegendMarker* marker,
                                        const std::vector<QLineSeries*>& lines, QBarSeries* bars,
                                        bool combination) {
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

}  // namespace

std::size_t ChartView::RecordCount() const {
  return type_ == ChartType::Combination ? bars_.size() : curves_.size();
}

const ChartRecord& ChartView::RecordAt(std::size_t record) const {
  return type_ == ChartType::Combination ? bars_[record].record : curves_[record].record;
}

QColor ChartView::SeriesColour(std::size_t record, const QColor& design) const {
  if (!ShowsSeveralRecords() || record >= RecordCount() || !RecordAt(record).colour.isValid())
    return design;
  return RecordAt(record).colour;
}

QColor ChartView::LineColour(std::size_t record) const {
  return SeriesColour(record, appearance_.lineColor);
}

void ChartView::RefreshLegend() {
  const bool combination = type_ == ChartType::Combination;
  const std::size_t records = RecordCount();
  for (std::size_t r = 0; r < lines_.size(); ++r)
    lines_[r]->setName(r < records && !combination ? LegendLabel(RecordAt(r).name) : QString());
  if (barSeries_) {
    const QList<QBarSet*> sets = barSeries_->barSets();
    for (qsizetype r = 0; r < sets.size(); ++r) {
      const auto i = static_cast<std::size_t>(r);
      sets[r]->setLabel(i < records ? LegendLabel(RecordAt(i).name) : QString());
    }
  }
  QLegend* legend = chart()->legend();
  const bool shown = ShowsSeveralRecords() && HasSeries();
  legend->setVisible(shown);
  if (!shown) return;
  legend->setFont(appearance_.labelFont);
  // A few names fit in a row above the plot; more go in a column beside it.
  constexpr std::size_t kNamesInARow = 4;
  legend->setAlignment(records > kNamesInARow ? Qt::AlignRight : Qt::AlignTop);
  for (QLegendMarker* marker : legend->markers()) {
    const auto record = MarkerRecord(marker, lines_, barSeries_, combination);
    marker->setVisible(record && *record < records);
    QObject::disconnect(marker, nullptr, this, nullptr);
    connect(marker, &QLegendMarker::hovered, this, [this, marker, combination](bool on) {
      // A marker says it is left also while it is being deleted: then it
      // may no longer be asked anything.
      if (on) {
        if (const auto r = MarkerRecord(marker, lines_, barSeries_, combination)) {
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
  const bool combination = type_ == ChartType::Combination;
  for (QLegendMarker* marker : chart()->legend()->markers()) {
    if (!marker->isVisible()) continue;
    const auto r = MarkerRecord(marker, lines_, barSeries_, combination);
    if (r && *r < RecordCount()) names << QString::fromStdString(RecordAt(*r).name);
  }
  return names;
}

void ChartView::ShowLegendToolTip(std::size_t record) {
  if (record >= RecordCount()) return;
  QToolTip::showText(QCursor::pos(), RecordAt(record).toolTip, this);
}

}  // namespace drainedf
