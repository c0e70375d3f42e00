// The window's commands, one action each: the menus and the context menus
// show the same action, so that a command has one text, one key and one
// state wherever it is offered.
#pragma once

#include <array>

class QAction;
class QWidget;

namespace drainedf {

struct WindowActions {
  // File
  QAction* open = nullptr;  // the read command, with the dialog; Ctrl+O
  QAction* compareWith = nullptr;
  QAction* clearComparison = nullptr;
  QAction* copyResults = nullptr;  // Ctrl+C
  QAction* saveComparison = nullptr;
  QAction* saveReport = nullptr;
  QAction* close = nullptr;  // Ctrl+Q
  // Analysis
  QAction* period = nullptr;
  QAction* season = nullptr;
  QAction* inches = nullptr;  // the unit: one of the two is checked
  QAction* millimetres = nullptr;
  QAction* returnPeriods = nullptr;  // opens the return-period dock
  QAction* intervals = nullptr;      // "Confidence Interval..."
  // Help: the four help texts, then About
  std::array<QAction*, 4> help{};
  QAction* about = nullptr;
};

// The actions with their texts, names and keys, owned by window. They do
// nothing until the window connects them.
WindowActions MakeWindowActions(QWidget& window);

}  // namespace drainedf
