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
#include <QScatterSeries>
#include <QTimer>
#include <QToolTip>

#include "charts/chart_view.h"

namespace drainedf {
namespace {

// A legend label is rich text: the name goes in as text, its blanks kept.
QString LegendLabel(const std::string& name) {
  return QString::fromStdString(name).toHtmlEscaped().replace(' ', "&nbsp;");
}

}  // namespace

std::size_t ChartView::RecordCount() const {
  switch (type_) {
    case ChartType::Combination: return bars_.size();
    case ChartType::ReturnPeriod: return returnPeriods_.size();
    case ChartType::XY: break;
  }
  return curves_.size();
}

const ChartRecord& ChartView::RecordAt(std::size_t record) const {
  switch (type_) {
    case ChartType::Combination: return bars_[record].record;
    case ChartType::ReturnPeriod: return returnPeriods_[record].record;
    case ChartType::XY: break;
  }
  return curves_[record].record;
}

std::optional<std::size_t> ChartView::RecordOfMarker(QLegendMarker* marker) const {
  if (type_ == ChartType::Combination) {
    auto* barMarker = qobject_cast<QBarLegendMarker*>(marker);
    if (!barMarker || !barSeries_) return std::nullopt;
    const auto i = barSeries_->barSets().indexOf(barMarker->barset());
    if (i < 0) return std::nullopt;
    return static_cast<std::size_t>(i);
  }
  if (type_ == ChartType::ReturnPeriod) {
    for (std::size_t i = 0; i < maximaSeries_.size(); ++i)
      if (marker->series() == maximaSeries_[i]) return i;
    return std::nullopt;
  }
  for (std::size_t i = 0; i < lines_.size(); ++i)
    if (marker->series() == lines_[i]) return i;
  return std::nullopt;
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
  const bool returnPeriods = type_ == ChartType::ReturnPeriod;
  const std::size_t records = RecordCount();
  for (std::size_t r = 0; r < lines_.size(); ++r)
    lines_[r]->setName(r < records && !combination ? LegendLabel(RecordAt(r).name) : QString());
  for (std::size_t r = 0; r < maximaSeries_.size(); ++r)
    maximaSeries_[r]->setName(ShowsSeveralRecords() ? LegendLabel(RecordAt(r).name)
                                                    : QString("Annual maxima"));
  if (barSeries_) {
    const QList<QBarSet*> sets = barSeries_->barSets();
    for (qsizetype r = 0; r < sets.size(); ++r) {
      const auto i = static_cast<std::size_t>(r);
      sets[r]->setLabel(i < records ? LegendLabel(RecordAt(i).name) : QString());
    }
  }
  QLegend* legend = chart()->legend();
  // The return-period chart names the maxima and fits of one record too.
  const bool shown = (ShowsSeveralRecords() || returnPeriods) && HasSeries();
  legend->setVisible(shown);
  if (!shown) return;
  legend->setFont(appearance_.labelFont);
  // A few names fit in a row above the plot; more go in a column beside it,
  // no wider than the plot can spare: longer names are cut short there, and
  // their markers' tooltips tell them whole.
  constexpr std::size_t kNamesInARow = 4;
  constexpr qreal kColumnWidth = 120.0;
  const bool column = records > kNamesInARow;
  legend->setAlignment(column ? Qt::AlignRight : Qt::AlignTop);
  legend->setMaximumWidth(column ? kColumnWidth : -1.0);
  for (QLegendMarker* marker : legend->markers()) {
    const auto record = RecordOfMarker(marker);
    // A return-period series without a name (a level's marks, a whisker,
    // among several records a line) has no entry.
    marker->setVisible(returnPeriods ? !marker->series()->name().isEmpty()
                                     : record && *record < records);
    QObject::disconnect(marker, nullptr, this, nullptr);
    connect(marker, &QLegendMarker::hovered, this, [this, marker](bool on) {
      // A marker says it is left also while it is being deleted: then it
      // may no longer be asked anything.
      if (on) {
        if (const auto r = RecordOfMarker(marker)) {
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
  // One record on the return-period chart: the names of its series.
  const bool seriesNames = type_ == ChartType::ReturnPeriod && !ShowsSeveralRecords();
  for (QLegendMarker* marker : chart()->legend()->markers()) {
    if (!marker->isVisible()) continue;
    const auto r = RecordOfMarker(marker);
    if (seriesNames) {
      names << marker->series()->name();
    } else if (r && *r < RecordCount()) {
      names << QString::fromStdString(RecordAt(*r).name);
    }
  }
  return names;
}

void ChartView::ShowLegendToolTip(std::size_t record) {
  if (record >= RecordCount()) return;
  QToolTip::showText(QCursor::pos(), RecordAt(record).toolTip, this);
}

}  // namespace drainedf
