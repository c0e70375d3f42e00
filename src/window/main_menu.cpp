/*
 * Puts the window's ready-made actions into three menus and keeps the list of recent files
 * current. AddMenus places the actions and hooks the refills; FillRecentMenu then rebuilds the
 * list from the callback that gives the paths, and a chosen entry passes its path to the other
 * callback. No list is kept between fills, so the menu follows whatever the first callback returns
 * at that moment.
 */
#include "window/main_menu.h"

#include <QAction>
#include <QFontMetrics>
#include <QMenu>
#include <QMenuBar>
#include <QtGlobal>

#include "window/analysis_menu.h"
#include "window/path_text.h"
#include "window/window_actions.h"

namespace drainedf {
namespace {

constexpr int kRecentPathWidth = 480;  // pixels of a path in "Open Recent"

// Text shown in a menu: an ampersand is itself, never a mnemonic.
QString MenuText(QString text) { return text.replace('&', "&&"); }

}  // namespace

// One arg call with three strings replaces the markers in a single pass, so a percent sign inside
// a version is not taken for a marker. qVersion gives the Qt that is running, QT_VERSION_STR the
// one compiled against.
QString AboutText() {
  return QString(
             "DrainEDF %1\n\n"
             "The probability of exceedance and the design flows of daily drain-flow "
             "records.\n\n"
             "DrainEDF is free software: you may redistribute it and change it under the terms "
             "of the GNU General Public License, version 3 or any later version "
             "(GPL-3.0-or-later). It comes with no warranty.\n\n"
             "It uses Qt %2 (built with Qt %3): Qt Core, Qt GUI and Qt Widgets under the GNU "
             "Lesser General Public License, version 3, and Qt Charts under the GNU General "
             "Public License, version 3.")
      .arg(DRAINEDF_VERSION, qVersion(), QT_VERSION_STR);
}

void FillRecentMenu(QMenu& menu, const RecentFilesMenu& recent) {
  // Deletes the entries of the last fill, and their connections with them, so refilling does not
  // pile up duplicates.
  menu.clear();
  const std::vector<std::string> paths = recent.files();
  const QFontMetrics metrics(menu.font());
  for (std::size_t i = 0; i < paths.size(); ++i) {
    const QString visible = VisiblePath(paths[i]);
    const QString shown = metrics.elidedText(visible, Qt::ElideMiddle, kRecentPathWidth);
    // The path is cut before its ampersands are doubled, so a cut cannot split a pair. The first
    // entry begins "&1 ", with 1 as its mnemonic.
    QAction* open = menu.addAction(QString("&%1 ").arg(i + 1) + MenuText(shown));
    open->setObjectName(QString("openRecent(%1)").arg(i));
    open->setToolTip(PlainToolTip(visible));
    // The callback and the path are copied into the connection, since the local list is gone when
    // the entry is chosen.
    QObject::connect(open, &QAction::triggered, &menu,
                     [open = recent.open, path = paths[i]] { open(path); });
  }
  // A disabled submenu cannot be opened to refill itself, which is why AddMenus also refills it
  // when File opens.
  menu.menuAction()->setEnabled(!paths.empty());
}

QMenu* AddMenus(QMenuBar& bar, const WindowActions& a, const RecentFilesMenu& recent) {
  QMenu* file = bar.addMenu("&File");
  file->setObjectName("menuFile");
  file->addAction(a.open);
  QMenu* recentMenu = file->addMenu("Open &Recent");
  recentMenu->setObjectName("menuRecent");
  recentMenu->setToolTipsVisible(true);
  file->addAction(a.compareWith);
  file->addAction(a.clearComparison);
  file->addSeparator();
  file->addAction(a.copyResults);
  file->addAction(a.saveComparison);
  file->addAction(a.saveReport);
  file->addSeparator();
  file->addAction(a.close);
  // Holds its own copy of the callbacks, because the connections outlast this call.
  auto refill = [recentMenu, recent] { FillRecentMenu(*recentMenu, recent); };
  refill();
  QObject::connect(file, &QMenu::aboutToShow, recentMenu, refill);
  QObject::connect(recentMenu, &QMenu::aboutToShow, recentMenu, refill);

  AddAnalysisMenu(bar, a);

  QMenu* help = bar.addMenu("&Help");
  help->setObjectName("menuHelp");
  for (QAction* text : a.help) help->addAction(text);
  help->addSeparator();
  help->addAction(a.about);
  return recentMenu;
}

}  // namespace drainedf
