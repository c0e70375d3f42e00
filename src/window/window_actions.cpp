/*
 * Builds the window's actions and gives each its text, object name and, where it has one, its key.
 * Command parents an action to the window, while Choice parents it to a group that is itself the
 * window's child, so the window's destruction deletes them all.
 */
#include "window/window_actions.h"

#include <QAction>
#include <QActionGroup>
#include <QWidget>

#include "window/help_texts.h"

namespace drainedf {
namespace {

QAction* Command(QWidget& window, const QString& text, const char* name,
                 const QKeySequence& shortcut = {}) {
  auto* action = new QAction(text, &window);
  action->setObjectName(name);
  action->setShortcut(shortcut);
  return action;
}

QAction* Choice(QActionGroup& group, const QString& text, const char* name) {
  QAction* action = group.addAction(text);
  action->setObjectName(name);
  action->setCheckable(true);
  return action;
}

}  // namespace

WindowActions MakeWindowActions(QWidget& window) {
  WindowActions a;
  a.open = Command(window, "&Open...", "actionOpen", QKeySequence::Open);
  a.compareWith = Command(window, "Compare &With...", "actionCompareWith");
  a.clearComparison = Command(window, "C&lear Comparison", "actionClearComparison");
  a.copyResults = Command(window, "&Copy Results", "actionCopyResults", QKeySequence::Copy);
  a.saveComparison = Command(window, "&Save Comparison As...", "actionSaveComparison");
  a.saveReport = Command(window, "Save Re&port As...", "actionSaveReport");
  a.close = Command(window, "Clos&e", "actionClose", QKeySequence(Qt::CTRL | Qt::Key_Q));

  a.period = Command(window, "&Period...", "periodAction");
  a.season = Command(window, "&Season...", "seasonAction");
  auto* units = new QActionGroup(&window);
  // Checking one unit unchecks the other; neither starts out checked here.
  units->setExclusive(true);
  a.inches = Choice(*units, "&Inches", "inchesAction");
  a.millimetres = Choice(*units, "&Millimetres", "millimetresAction");
  a.returnPeriods = Command(window, "&Return Periods", "returnPeriodsAction");
  a.intervals = Command(window, "Confidence &Interval...", "intervalsAction");

  // The help texts by their titles, each with the letter of its mnemonic
  // (Updating, Existing, Summary, Probability).
  const int mnemonicAt[] = {0, 6, 0, 0};
  for (std::size_t i = 0; i < a.help.size(); ++i) {
    // Qt reads a single & as the mnemonic mark, so an & of the title is doubled to show as itself.
    // This must come before the mark is inserted, or the mark would be doubled too; mnemonicAt
    // therefore counts in the doubled title.
    QString title = QString(kHelpTexts[i].title).replace('&', "&&");
    a.help[i] = Command(window, title.insert(mnemonicAt[i], '&'),
                        QString("actionHelp(%1)").arg(i).toLatin1().constData());
  }
  a.about = Command(window, "&About DrainEDF", "actionAbout");
  return a;
}

}  // namespace drainedf
