// The window's menu bar: File, Analysis and Help, each command with a
// mnemonic; Open, Copy Results and Close with shortcuts as well.
#pragma once

#include <QString>
#include <functional>
#include <string>
#include <vector>

class QMenu;
class QMenuBar;

namespace drainedf {

struct WindowActions;

// The files of "Open Recent", newest first, and what choosing one does.
struct RecentFilesMenu {
  std::function<std::vector<std::string>()> files;
  std::function<void(const std::string&)> open;
};

// File: "Open...", "Open Recent", "Compare With...", "Clear Comparison",
// "Copy Results", "Save Comparison As...", "Close". Analysis: the choices
// of the analysis (analysis_menu.h). Help: the four help texts by their titles and "About
// DrainEDF". "Open Recent" lists the files afresh whenever File or it opens;
// it is returned for FillRecentMenu.
QMenu* AddMenus(QMenuBar& bar, const WindowActions& actions, const RecentFilesMenu& recent);

// "&1 /path/to/file.plt": the files read last, newest first; the whole path
// in the tooltip where it is cut. A file that is gone is still offered, and
// the read command says why it cannot be read. Disabled while empty.
void FillRecentMenu(QMenu& menu, const RecentFilesMenu& recent);

// What "About DrainEDF" says: the version, the program's licence, and Qt's
// version and licences.
QString AboutText();

}  // namespace drainedf
