/*
 * Hangs existing actions in a new menu. The bar owns that menu and the menu its submenu, but
 * adding an action passes no ownership: its maker keeps it.
 */
#include "window/analysis_menu.h"

#include <QMenu>
#include <QMenuBar>

#include "window/window_actions.h"

namespace drainedf {

void AddAnalysisMenu(QMenuBar& bar, const WindowActions& a) {
  QMenu* menu = bar.addMenu("&Analysis");
  menu->setObjectName("analysisMenu");
  menu->addAction(a.period);
  menu->addAction(a.season);
  QMenu* units = menu->addMenu("&Units");
  units->setObjectName("unitsMenu");
  units->addAction(a.inches);
  units->addAction(a.millimetres);
  menu->addSeparator();
  menu->addAction(a.intervals);
  menu->addAction(a.returnPeriods);
}

}  // namespace drainedf
