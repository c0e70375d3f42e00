#include "window/main_menu.h"

#include <QAction>
#include <QFontMetrics>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QtGlobal>

#include "msgbox/frm_msg_box.h"
#include "window/frm_exceedance_probability.h"
#include "window/help_texts.h"
#include "window/path_text.h"
#include "window/recent_files.h"
#include "window/record_comparison.h"

namespace drainedf {
namespace {

constexpr int kRecentPathWidth = 480;  // pixels of a path in "Open Recent"

// Text shown in a menu: an ampersand is itself, never a mnemonic.
QString MenuText(QString text) { return text.replace('&', "&&"); }

QAction* AddCommand(QMenu* menu, const QString& text, const char* name,
                    const QKeySequence& shortcut = {}) {
  QAction* action = menu->addAction(text);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

// "&1 /path/to/file.plt": the files read last, newest first; the whole path
// in the tooltip where it is cut. A file that is gone is still offered, and
// the read command says why it cannot be read.
void FillRecent(QMenu* recent, frmExceedanceProbability& window) {
  recent->clear();
  const std::vector<std::string> paths = RecentFiles();
  const QFontMetrics metrics(recent->font());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const QString visible = VisiblePath(paths[i]);
    const QString shown = metrics.elidedText(visible, Qt::ElideMiddle, kRecentPathWidth);
    QAction* open = recent->addAction(QString("&%1 ").arg(i + 1) + MenuText(shown));
    open->setObjectName(QString("openRecent(%1)").arg(i));
    open->setToolTip(PlainToolTip(visible));
    const std::string path = paths[i];
    QObject::connect(open, &QAction::triggered, &window,
                     [&window, path] { window.ReadFileBytes(path); });
  }
  recent->menuAction()->setEnabled(!paths.empty());
}

}  // namespace

QString AboutText() {
  return QString(
             "DrainEDF %1\n\n"
             "The probability of exceedance and the design flows of daily drain-flow "
             "records.\n\n"
             "DrainEDF is free software: you may redistribute it and change it under the terms "
             "of the GNU General Public License, version 3 or any later version. It comes with "
             "no warranty.\n\n"
             "It uses Qt %2 (built with Qt %3): Qt Core, Qt GUI and Qt Widgets under the GNU "
             "Lesser General Public License, version 3, and Qt Charts under the GNU General "
             "Public License, version 3.")
      .arg(DRAINEDF_VERSION, qVersion(), QT_VERSION_STR);
}

void AddMainMenu(frmExceedanceProbability& window, RecordComparison& comparison) {
  QMenuBar* bar = window.menuBar();

  QMenu* file = bar->addMenu("&File");
  file->setObjectName("menuFile");
  QAction* open = AddCommand(file, "&Open...", "actionOpen", QKeySequence::Open);
  QObject::connect(open, &QAction::triggered, &window, &frmExceedanceProbability::picSF_Click);
  QMenu* recent = file->addMenu("Open &Recent");
  recent->setObjectName("menuRecent");
  recent->setToolTipsVisible(true);
  QAction* compare = AddCommand(file, "Compare &With...", "actionCompareWith");
  QObject::connect(compare, &QAction::triggered, &comparison, &RecordComparison::CompareWith);
  QAction* clear = AddCommand(file, "C&lear Comparison", "actionClearComparison");
  QObject::connect(clear, &QAction::triggered, &comparison, &RecordComparison::Clear);
  file->addSeparator();
  QAction* copy = AddCommand(file, "&Copy Results", "actionCopyResults", QKeySequence::Copy);
  QObject::connect(copy, &QAction::triggered, &window, &frmExceedanceProbability::CopyResults);
  QAction* save = AddCommand(file, "&Save Comparison As...", "actionSaveComparison");
  QObject::connect(save, &QAction::triggered, &comparison, &RecordComparison::SaveAs);
  file->addSeparator();
  QAction* close = AddCommand(file, "Clos&e", "actionClose", QKeySequence(Qt::CTRL | Qt::Key_Q));
  QObject::connect(close, &QAction::triggered, &window, &frmExceedanceProbability::cmdExit_Click);

  // What can be done follows the comparison and the main record.
  auto refresh = [&window, &comparison, recent, compare, clear, save] {
    FillRecent(recent, window);
    compare->setEnabled(comparison.CanCompare());
    clear->setEnabled(comparison.Exists() || comparison.Busy());
    save->setEnabled(comparison.Exists());
  };
  refresh();
  QObject::connect(file, &QMenu::aboutToShow, &window, refresh);
  QObject::connect(recent, &QMenu::aboutToShow, &window,
                   [recent, &window] { FillRecent(recent, window); });
  QObject::connect(&comparison, &RecordComparison::Changed, &window, refresh);

  QMenu* help = bar->addMenu("&Help");
  help->setObjectName("menuHelp");
  // The help texts by their titles; the letter of each mnemonic.
  const int mnemonicAt[] = {0, 6, 0, 0};  // Updating, Existing, Summary, Probability
  for (int i = 0; i < 4; ++i) {
    const QString title = MenuText(kHelpTexts[static_cast<std::size_t>(i)].title);
    QAction* a = help->addAction(QString(title).insert(mnemonicAt[i], '&'));
    a->setObjectName(QString("actionHelp(%1)").arg(i));
    QObject::connect(a, &QAction::triggered, &window, [&window, i] { window.lblExplain_Click(i); });
  }
  help->addSeparator();
  QAction* about = AddCommand(help, "&About DrainEDF", "actionAbout");
  QObject::connect(about, &QAction::triggered, &window, [&window] {
    ShowMsg(AboutText(), msgbox::kInformationOk, "About DrainEDF", &window, 0,
            msgbox::kCentreOnOwner, msgbox::kCentreOnOwner);
  });
}

QMenu* HelpMenu(const QMainWindow& window) { return window.findChild<QMenu*>("menuHelp"); }

QMenu* InsertMenuBefore(QMenu* before, const QString& title) {
  auto* bar = qobject_cast<QMenuBar*>(before->parentWidget());
  auto* menu = new QMenu(title, bar);
  bar->insertMenu(before->menuAction(), menu);
  return menu;
}

}  // namespace drainedf
