// What frmExceedanceProbability offers around its commands: the actions of
// its menus and context menus, copying and saving, dropped files.
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QTableWidget>
#include <QUrl>
#include <algorithm>

#include "analysis/visible_text.h"
#include "charts/chart_view.h"
#include "commands/result_lines.h"
#include "msgbox/frm_msg_box.h"
#include "window/chart_export.h"
#include "window/comparison_dock.h"
#include "window/file_dialog.h"
#include "window/frm_exceedance_probability.h"
#include "window/help_texts.h"
#include "window/main_menu.h"
#include "window/path_frame.h"
#include "window/path_text.h"
#include "window/recent_files.h"
#include "window/record_comparison.h"
#include "window/return_period_dock.h"

namespace drainedf {
namespace {

QString Text(const std::string& s) { return QString::fromStdString(s); }
std::string Text(const QString& s) { return s.toStdString(); }

}  // namespace

// The charts, result frames, comparison and boxes must exist before this runs, as it reaches for
// each of them. It is meant for one call: a second would connect everything again, and one click
// would then run its command twice.
void frmExceedanceProbability::ConnectActions() {
  const WindowActions& a = actions_;
  connect(a.open, &QAction::triggered, this, &frmExceedanceProbability::picSF_Click);
  connect(a.compareWith, &QAction::triggered, comparison_, &RecordComparison::CompareWith);
  connect(a.clearComparison, &QAction::triggered, comparison_, &RecordComparison::Clear);
  connect(a.copyResults, &QAction::triggered, this, &frmExceedanceProbability::CopyResults);
  connect(a.saveComparison, &QAction::triggered, comparison_, &RecordComparison::SaveAs);
  connect(a.saveReport, &QAction::triggered, this, &frmExceedanceProbability::SaveReportAs);
  connect(a.close, &QAction::triggered, this, &frmExceedanceProbability::cmdExit_Click);
  connect(a.period, &QAction::triggered, this, &frmExceedanceProbability::ChoosePeriod);
  connect(a.season, &QAction::triggered, this, &frmExceedanceProbability::ChooseSeason);
  connect(a.returnPeriods, &QAction::triggered, this, &frmExceedanceProbability::ShowReturnPeriods);
  connect(a.intervals, &QAction::triggered, this, &frmExceedanceProbability::ChooseIntervals);
  connect(a.inches, &QAction::triggered, this, [this] { SetUnit(FlowUnit::Inches); });
  connect(a.millimetres, &QAction::triggered, this, [this] { SetUnit(FlowUnit::Millimetres); });
  // Each lambda holds its own copy of i, which becomes the index into kHelpTexts; i = 3 opens
  // "Probability of Exceedance".
  for (int i = 0; i < 4; ++i)
    connect(a.help[static_cast<std::size_t>(i)], &QAction::triggered, this,
            [this, i] { lblExplain_Click(i); });
  connect(a.about, &QAction::triggered, this, [this] {
    ShowMsg(AboutText(), msgbox::kInformationOk, "About DrainEDF", this, 0, msgbox::kCentreOnOwner,
            msgbox::kCentreOnOwner);
  });
  connect(comparison_, &RecordComparison::Changed, this, &frmExceedanceProbability::RefreshActions);
  // Working the states out again as the menu opens catches changes that no signal reports here.
  // The menu is looked up by its object name, so renaming it would lose this connection.
  connect(menuBar()->findChild<QMenu*>("menuFile"), &QMenu::aboutToShow, this,
          &frmExceedanceProbability::RefreshActions);
  RefreshActions();

  // The context menus: each chart's own commands, and the results.
  for (ChartView* view : {chtPOE_, chtMonthlyFlow_, returnPeriods_->Chart()}) {
    // The view is the parent of its two actions, so they go when it goes and the captured pointer
    // is not used after that.
    auto* copy = new QAction("Copy Chart", view);
    copy->setObjectName("copyChart");
    connect(copy, &QAction::triggered, this, [this, view] { CopyChart(view); });
    auto* save = new QAction("Save Chart As\u2026", view);
    save->setObjectName("saveChartAs");
    connect(save, &QAction::triggered, this, [this, view] { SaveChartAs(view); });
    view->addAction(copy);
    view->addAction(save);
    // Qt builds this menu from the widget's own actions in the order they were added, so no
    // handler is needed.
    view->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
  for (QWidget* results :
       {static_cast<QWidget*>(fraFile1_), static_cast<QWidget*>(fraDisplayResults_[1]),
        static_cast<QWidget*>(comparison_->Dock()->Table())}) {
    // One and the same action serves all three widgets, so RefreshActions enables or greys it in
    // every menu at once.
    results->addAction(a.copyResults);
    results->setContextMenuPolicy(Qt::ActionsContextMenu);
  }
  // The boxes take no drops, so that a file dropped anywhere is read; and
  // Ctrl+C in a box without a selection copies the results.
  for (QLineEdit* box : findChildren<QLineEdit*>()) {
    // A line edit would otherwise take the drop as text for itself; refusing it lets the drag pass
    // up to the window.
    box->setAcceptDrops(false);
    // Only the boxes that exist now are covered. One created later needs both of these calls
    // itself.
    box->installEventFilter(this);
  }
}

// The list is read from settings_ at each call, so it is current whenever the menu asks. Both
// callbacks hold this, so the menu must not call them after the window is gone.
RecentFilesMenu frmExceedanceProbability::OpenRecent() {
  return {[this] { return RecentFiles(settings_); },
          [this](const std::string& path) { ReadFileBytes(path); }};
}

void frmExceedanceProbability::RefreshActions() {
  // Nothing to copy before a command has run.
  actions_.copyResults->setEnabled(result_.has_value());
  actions_.compareWith->setEnabled(comparison_->CanCompare());
  // Clearing is possible while the comparison is still busy, whereas saving has to wait until
  // there is one.
  actions_.clearComparison->setEnabled(comparison_->Exists() || comparison_->Busy());
  actions_.saveComparison->setEnabled(comparison_->Exists());
  // A report needs both something to write it and a result to write.
  actions_.saveReport->setEnabled(reportWriter_ && result_);
}

// A comparison takes precedence over the single result. Otherwise each result becomes a label, a
// tab and a value on its own line, with a line end after the last, so that a spreadsheet pastes
// them as two columns.
void frmExceedanceProbability::CopyResults() {
  if (!result_) return;
  if (comparison_->Exists()) {
    QGuiApplication::clipboard()->setText(comparison_->TabSeparated());
    ShowNotes("The comparison is on the clipboard.");
    return;
  }
  QStringList lines;
  for (const ResultLine& line : ResultLines(*result_))
    lines << Text(line.label) + '\t' + Text(VisibleText(line.value));
  QGuiApplication::clipboard()->setText(lines.join('\n') + '\n');
  ShowNotes("The results are on the clipboard.");
}

void frmExceedanceProbability::CopyChart(ChartView* view) {
  // The qualified name picks the free function; a plain CopyChart would find this member, which
  // takes a pointer.
  drainedf::CopyChart(*view);
  ShowNotes("The chart is on the clipboard.");
}

void frmExceedanceProbability::SaveChartAs(ChartView* view) {
  const std::optional<QString> path = ChooseChartFile(this);
  if (!path) return;
  // SaveChart gives a message only on failure, so an engaged optional is the error path. Leaving
  // the file dialog without a path ends earlier, without a note.
  if (const auto error = SaveChart(*view, *path)) {
    ShowError(Text(*error));
    return;
  }
  ShowNotes("The chart was saved to " + VisiblePath(*path));
}

// A box with text selected copies it; without, it leaves Ctrl+C to "Copy
// Results". A figure's box offers "Copy Results" under its own menu.
bool frmExceedanceProbability::eventFilter(QObject* watched, QEvent* e) {
  // Just the statistics and the monthly design flows get the longer menu; any other box falls
  // through to its usual handling.
  if (e->type() == QEvent::ContextMenu) {
    const std::array<QLineEdit*, 5> statistics = {txtNoOfPoints_, txtFlowDays_, txtMax_, txtAvg_,
                                                  txtStDev_};
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box
        && (std::find(statistics.begin(), statistics.end(), box) != statistics.end()
            || std::find(txtMonthlyDesignFlow_.begin(), txtMonthlyDesignFlow_.end(), box)
                   != txtMonthlyDesignFlow_.end())) {
      // The caller owns this menu, and popup returns while it is still open, so it deletes itself
      // on closing. The added action stays the window's and survives it.
      QMenu* menu = box->createStandardContextMenu();
      menu->setAttribute(Qt::WA_DeleteOnClose);
      menu->addSeparator();
      menu->addAction(actions_.copyResults);
      menu->popup(static_cast<QContextMenuEvent*>(e)->globalPos());
      // Taking the event keeps the box from opening its own menu as well.
      return true;
    }
  }
  // Qt sends this event to the focused widget before it tries shortcuts. A line edit claims Ctrl+C
  // even with nothing selected; holding the event back from it leaves the key to the window's
  // shortcut.
  if (e->type() == QEvent::ShortcutOverride) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box && static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy) && !box->hasSelectedText())
      return true;
  }
  return QMainWindow::eventFilter(watched, e);
}

namespace {
// Why a drop is not read, or nothing when it is one local file.
std::optional<QString> RefuseDrop(const QMimeData* mime) {
  // The order of the checks matters: front() is read only once there is exactly one URL, and the
  // disk is asked about a folder only once the URL is known to be local.
  if (!mime || !mime->hasUrls()) return QString("Drop a plot file on the window to read it.");
  const QList<QUrl> urls = mime->urls();
  if (urls.size() != 1) return QString("Drop one plot file at a time; nothing was read.");
  if (!urls.front().isLocalFile())
    return QString("Only a file on this computer can be read; nothing was read.");
  if (QFileInfo(urls.front().toLocalFile()).isDir())
    return QString("A folder cannot be read; drop a plot file.");
  return std::nullopt;
}
}  // namespace

// Every drag is taken, so that a drop that cannot be read is explained.
void frmExceedanceProbability::dragEnterEvent(QDragEnterEvent* e) { e->acceptProposedAction(); }

void frmExceedanceProbability::dropEvent(QDropEvent* e) {
  // Past this check there is exactly one local URL, which the call to LocalFileBytes below relies
  // on.
  if (const auto why = RefuseDrop(e->mimeData())) {
    ShowNotes(*why);
    e->ignore();
    return;
  }
  e->acceptProposedAction();
  ReadFileBytes(LocalFileBytes(e->mimeData()->urls().front()));
}

// index must be 0 to 3, as the array access does not check it. The box has no owner and is centred
// on the screen, unlike the About box.
void frmExceedanceProbability::lblExplain_Click(int index) {
  const HelpText& help = kHelpTexts[static_cast<std::size_t>(index)];
  ShowMsg(help.explanation, msgbox::kInformationOk, help.title, nullptr, 0, msgbox::kCentreOnScreen,
          msgbox::kCentreOnScreen);
}

}  // namespace drainedf
