#include "window/comparison_dock.h"

#include <QHeaderView>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidget>
#include <cstdlib>

#include "commands/agreement_lines.h"
#include "commands/comparison_table.h"
#include "commands/result_table.h"
#include "tables/chart_reading.h"
#include "window/path_text.h"

namespace drainedf {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }

// A long label on two lines, broken at the blank nearest its middle, so that
// the columns stay narrow.
QString TwoLines(QString label) {
  constexpr qsizetype kOneLine = 12;
  if (label.size() <= kOneLine) return label;
  const qsizetype middle = label.size() / 2;
  qsizetype best = -1;
  for (qsizetype i = 0; i < label.size(); ++i)
    if (label[i] == ' ' && (best < 0 || std::abs(i - middle) < std::abs(best - middle))) best = i;
  if (best >= 0) label[best] = '\n';
  return label;
}

// A small square in the record's colour, as the legend shows it.
QIcon Swatch(const QColor& colour) {
  QPixmap square(12, 12);
  square.fill(Qt::transparent);
  QPainter p(&square);
  p.fillRect(QRect(1, 1, 10, 10), colour);
  return QIcon(square);
}

}  // namespace

ComparisonDock::ComparisonDock(QWidget* parent) : QDockWidget("Comparison", parent) {
  setObjectName("comparisonDock");
  // Shown while a comparison exists; it cannot be closed on its own.
  setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
  table_ = new QTableWidget(this);
  table_->setObjectName("comparisonTable");
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setWordWrap(false);
  table_->verticalHeader()->hide();
  // Rows of one line of text.
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);
  setWidget(table_);
}

void ComparisonDock::SetRows(const std::vector<RecordResult>& rows,
                             const std::vector<QColor>& colours) {
  // The labels of the results, in the unit and with the period of the main
  // record's analysis, which every record shares; the intervals' columns
  // when a record has intervals.
  const ResultColumns columns = ColumnsOfRows(rows);
  QStringList header;
  const bool agreement = AnyAgreement(rows);
  for (const std::string& h : ComparisonHeader(
           columns.options, agreement,
           columns.intervals ? std::optional<LookupMode>(columns.lookup) : std::nullopt))
    header << TwoLines(Text(h));
  table_->clear();
  table_->setColumnCount(static_cast<int>(header.size()));
  table_->setHorizontalHeaderLabels(header);
  table_->setRowCount(static_cast<int>(rows.size()));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const std::vector<std::string> cells = ComparisonCells(rows[r], agreement, columns.intervals);
    const int row = static_cast<int>(r);
    for (std::size_t c = 0; c < cells.size(); ++c) {
      auto* item = new QTableWidgetItem(Text(cells[c]));
      const bool number = c > 0 && c + 1 < cells.size();
      item->setTextAlignment(number ? (Qt::AlignRight | Qt::AlignVCenter)
                                    : (Qt::AlignLeft | Qt::AlignVCenter));
      table_->setItem(row, static_cast<int>(c), item);
    }
    // The file by its name, its whole path in the tooltip.
    QTableWidgetItem* file = table_->item(row, 0);
    file->setText(Text(RecordName(rows[r].file)));
    file->setToolTip(PlainToolTip(Text(cells.front())));
    if (r < colours.size()) file->setIcon(Swatch(colours[r]));
    if (agreement && rows[r].agreement) {
      // The measured file by its name too: the agreement's first column.
      const auto at = cells.size() - 1 - AgreementColumns(FlowUnit::Inches).size();
      QTableWidgetItem* observed = table_->item(row, static_cast<int>(at));
      observed->setText(Text(RecordName(rows[r].agreement->observedFile)));
      observed->setToolTip(PlainToolTip(Text(cells[at])));
    }
    QTableWidgetItem* notes = table_->item(row, static_cast<int>(cells.size()) - 1);
    notes->setToolTip(PlainToolTip(notes->text()));
  }
  table_->resizeColumnsToContents();
  FitHeight();
}

void ComparisonDock::FitHeight() {
  int height = table_->horizontalHeader()->sizeHint().height() + 2 * table_->frameWidth();
  for (int r = 0; r < table_->rowCount(); ++r) height += table_->rowHeight(r);
  height += table_->horizontalScrollBar()->sizeHint().height();
  table_->setFixedHeight(height);
}

}  // namespace drainedf
