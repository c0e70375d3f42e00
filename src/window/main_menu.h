// The window's menu bar: File and Help, with room between them for further
// menus. Every command has a mnemonic; Open, Copy Results and Close have
// shortcuts as well.
#pragma once

#include <QString>

class QMainWindow;
class QMenu;

namespace drainedf {

class frmExceedanceProbability;
class RecordComparison;

// File: "Open...", "Open Recent", "Compare With...", "Clear Comparison",
// "Copy Results", "Save Comparison As...", "Close". Help: the four help
// texts by their titles and "About DrainEDF".
void AddMainMenu(frmExceedanceProbability& window, RecordComparison& comparison);

// The Help menu of a window that has the menu bar above.
QMenu* HelpMenu(const QMainWindow& window);

// A new menu of the same menu bar, placed before `before`: a menu between
// File and Help is InsertMenuBefore(HelpMenu(window), "&Analysis").
QMenu* InsertMenuBefore(QMenu* before, const QString& title);

// What "About DrainEDF" says: the version, the program's licence, and Qt's
// version and licences.
QString AboutText();

}  // namespace drainedf
