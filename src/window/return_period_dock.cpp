/*
 * Shows the return levels of one duration as a chart and as a table, both built from the same pass
 * over the stored records. SetRecords stores the records, refills the duration box with its
 * signals held back and then calls Draw; a choice made in the box reaches Draw through the box's
 * signal. Draw takes the duration from the box, so the box must be filled before it runs. The
 * copied text is read back from the table's cells and so matches what is shown.
 */
#include "window/return_period_dock.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QScrollBar>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "analysis/text_number.h"
#include "charts/chart_view.h"
#include "commands/interval_lines.h"
#include "commands/result_lines.h"
#include "tables/return_period_table.h"
#include "window/look.h"

namespace drainedf {
namespace {

constexpr int kWidestTable = 600;  // pixels

// The pointer leads into events and holds only while its durations stay unchanged; null means that
// this record has no such duration.
const DurationEvents* DurationOf(const EventsResult& events, int days) {
  for (const DurationEvents& d : events.durations)
    if (d.days == days) return &d;
  return nullptr;
}

// The flags leave out editing but keep selection. The item has no owner until setItem hands it to
// the table.
QTableWidgetItem* Cell(const std::string& text) {
  auto* item = new QTableWidgetItem(QString::fromStdString(text));
  item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
  return item;
}

}  // namespace

ReturnPeriodDock::ReturnPeriodDock(QWidget* parent) : QDockWidget("Return Periods", parent) {
  setObjectName("returnPeriodDock");
  auto* body = new QWidget(this);
  auto* column = new QVBoxLayout(body);
  auto* choice = new QHBoxLayout();
  auto* label = new QLabel("&Duration:", body);  // its own words, with a mnemonic
  durations_ = new QComboBox(body);
  durations_->setObjectName("durationBox");
  label->setBuddy(durations_);
  choice->addWidget(label);
  choice->addWidget(durations_);
  choice->addStretch(1);
  column->addLayout(choice);

  auto* split = new QSplitter(Qt::Horizontal, body);
  chart_ = new ChartView(PoeAppearance(), split);
  chart_->setObjectName("chtReturnPeriods");
  chart_->setMinimumSize(560, 420);
  levels_ = new QTableWidget(split);
  levels_->setObjectName("returnLevelTable");
  levels_->verticalHeader()->hide();
  levels_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  split->addWidget(chart_);
  split->addWidget(levels_);
  // Only the chart stretches: Draw gives the table a fixed width at its end.
  split->setStretchFactor(0, 1);  // the table keeps the width of its columns
  column->addWidget(split, 1);
  setWidget(body);

  // This signal also fires for changes made in code, which is why SetRecords blocks it while it
  // refills the box.
  connect(durations_, &QComboBox::currentIndexChanged, this, [this] { Draw(); });

  auto* copy = new QAction("Copy Table", levels_);
  copy->setObjectName("copyLevelTable");
  copy->setShortcut(QKeySequence::Copy);
  // The shortcut works only while the table itself has the focus, so Ctrl+C elsewhere in the
  // window is not taken over.
  copy->setShortcutContext(Qt::WidgetShortcut);
  connect(copy, &QAction::triggered, this,
          [this] { QGuiApplication::clipboard()->setText(TableText()); });
  // Adding the action to the table serves both ways in: the shortcut needs it, and the context
  // menu is made from the table's own actions.
  levels_->addAction(copy);
  levels_->setContextMenuPolicy(Qt::ActionsContextMenu);
}

QString ReturnPeriodDock::TableText() const {
  // A tab or a line break in a record's name would split its cell.
  const auto cell = [](QString text) {
    return text.replace('\t', ' ').replace('\n', ' ').replace('\r', ' ');
  };
  QString text;
  if (levels_->columnCount() == 0) return text;
  QStringList headers;
  for (int c = 0; c < levels_->columnCount(); ++c)
    headers << cell(levels_->horizontalHeaderItem(c)->text());
  text += headers.join('\t') + '\n';
  for (int r = 0; r < levels_->rowCount(); ++r) {
    QStringList row;
    // A cell without an item becomes an empty text rather than being skipped, so the later columns
    // stay under their headers.
    for (int c = 0; c < levels_->columnCount(); ++c)
      row << (levels_->item(r, c) ? cell(levels_->item(r, c)->text()) : QString());
    text += row.join('\t') + '\n';
  }
  return text;
}

int ReturnPeriodDock::Days() const {
  // An empty box has index -1 and gives 0; otherwise the number is the data stored with the item,
  // not parsed from its words.
  return durations_->currentIndex() < 0 ? 0 : durations_->currentData().toInt();
}

void ReturnPeriodDock::SetRecords(std::vector<RecordEvents> records, FlowUnit unit) {
  records_ = std::move(records);
  unit_ = unit;
  // Days reads the box, so the old choice must be taken before clear empties it.
  const int chosen = Days();
  {
    // Clearing the box, adding its first item and setting the index can each change the current
    // index. Unblocked, they would draw from a half-filled box. The block ends with this scope,
    // before the one Draw below.
    const QSignalBlocker quiet(durations_);
    durations_->clear();
    if (!records_.empty())
      for (const DurationEvents& d : records_.front().events.durations)
        durations_->addItem(QString("%1-day").arg(d.days), d.days);
    // With 3 chosen and 1, 3 and 7 days offered, this finds index 1 and the choice stays. With
    // only 1 and 7 offered it finds -1, so the first item is taken; an empty box keeps -1.
    const int at = durations_->findData(chosen);
    durations_->setCurrentIndex(at >= 0 ? at : durations_->count() > 0 ? 0 : -1);
  }
  // Called outright, since new records need drawing even when the index is the same as before.
  Draw();
}

void ReturnPeriodDock::Draw() {
  const int days = Days();
  std::vector<ReturnPeriodSeries> series;
  // The pointers lead into records_, which must not change while Draw runs. Columns are counted by
  // position in shown, not in records_, because records without the chosen duration are left out.
  struct Shown {
    const ChartRecord* record;
    const DurationEvents* duration;
    const LevelIntervals* intervals;
  };
  std::vector<Shown> shown;
  bool withIntervals = false;
  for (const RecordEvents& r : records_) {
    const DurationEvents* d = DurationOf(r.events, days);
    if (!d) continue;
    const LevelIntervals* li = nullptr;
    for (const LevelIntervals& l : r.levels)
      if (l.days == days) li = &l;
    series.push_back(
        {r.record, li ? BuildReturnPeriodTable(*d, r.events.options, li->gumbel, li->gev)
                      : BuildReturnPeriodTable(*d, r.events.options)});
    shown.push_back({&r.record, d, li});
    // One record with intervals is enough to give every record the bound columns; those without
    // intervals then show the mark for no figure.
    withIntervals = withIntervals || li;
  }
  chart_->DrawReturnPeriods(std::move(series), unit_);

  // The table: the return periods of the main record's options down, three
  // levels a record across, and with intervals the four bounds after them.
  levels_->clear();
  const std::vector<double> periods =
      records_.empty() ? std::vector<double>{} : records_.front().events.options.returnPeriods;
  const bool several = shown.size() > 1;
  // Must equal the number of fits below, as the column sums rely on it. With intervals, record r
  // starts at column 1 + 7r: the first at 1, the second at 8, and two records make 15 columns.
  const int perRecord = withIntervals ? 7 : 3;
  std::vector<const char*> fits{"Empirical", "Gumbel", "GEV"};
  if (withIntervals)
    fits.insert(fits.end(), {"Gumbel Lower", "Gumbel Upper", "GEV Lower", "GEV Upper"});
  QStringList headers{"Return Period (years)"};
  for (const Shown& r : shown)
    for (const char* fit : fits)
      headers << QString::fromStdString((several ? r.record->name + ": " : std::string())
                                        + InUnit(std::string(fit) + " (in/day)", unit_));
  levels_->setColumnCount(static_cast<int>(headers.size()));
  levels_->setRowCount(shown.empty() ? 0 : static_cast<int>(periods.size()));
  levels_->setHorizontalHeaderLabels(headers);
  // Has to follow setHorizontalHeaderLabels, which creates the header items coloured here. A
  // single record has neither a name in its headers nor a colour.
  for (std::size_t r = 0; several && r < shown.size(); ++r)
    for (int k = 0; k < perRecord; ++k)
      levels_->horizontalHeaderItem(static_cast<int>(1 + perRecord * r) + k)
          ->setForeground(shown[r].record->colour);
  for (int i = 0; i < levels_->rowCount(); ++i) {
    const auto at = static_cast<std::size_t>(i);
    levels_->setItem(i, 0, Cell(ShownValue(DoubleToText(periods[at]))));
    for (std::size_t r = 0; r < shown.size(); ++r) {
      const ReturnLevels& l = shown[r].duration->returnLevels;
      int c = static_cast<int>(1 + perRecord * r);
      // The same order as the names in fits; a change to one needs the other. The rows follow the
      // main record's periods, so a record with fewer levels shows no figure in the rows beyond
      // its own.
      for (const auto* levels : {&l.empirical, &l.gumbel, &l.gev})
        levels_->setItem(i, c++,
                         Cell(FlowFigureText(at < levels->size() ? (*levels)[at] : std::nullopt)));
      if (!withIntervals) continue;
      const LevelIntervals* li = shown[r].intervals;
      // A record without intervals still passes through here twice with a null fit, so all four of
      // its bound cells are filled.
      for (const auto* fit : {li ? &li->gumbel : nullptr, li ? &li->gev : nullptr}) {
        const std::optional<Interval> bounds = fit && at < fit->size() ? (*fit)[at] : std::nullopt;
        levels_->setItem(i, c++, Cell(bounds ? BoundText(bounds->lower) : kNoFigure));
        levels_->setItem(i, c++, Cell(bounds ? BoundText(bounds->upper) : kNoFigure));
      }
    }
  }
  // Comes after the cells are filled, because the width below is the sum of the fitted columns.
  levels_->resizeColumnsToContents();
  // Wide enough for its columns, up to a limit (several records scroll).
  int width = 2 * levels_->frameWidth() + levels_->verticalScrollBar()->sizeHint().width();
  for (int c = 0; c < levels_->columnCount(); ++c) width += levels_->columnWidth(c);
  // A sum of 480 pixels is kept; one of 900 becomes 600 and the table scrolls sideways.
  levels_->setFixedWidth(std::min(width, kWidestTable));
}

}  // namespace drainedf
