#include "window/analysis_menu.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

#include "window/frm_exceedance_probability.h"
#include "window/main_menu.h"

namespace drainedf {

void AddAnalysisMenu(frmExceedanceProbability& window) {
  // Between File and Help.
  QMenu* menu = InsertMenuBefore(HelpMenu(window), "&Analysis");
  menu->setObjectName("analysisMenu");
  QAction* period = menu->addAction("&Period...");
  period->setObjectName("periodAction");
  QObject::connect(period, &QAction::triggered, &window, &frmExceedanceProbability::ChoosePeriod);

  QMenu* units = menu->addMenu("&Units");
  units->setObjectName("unitsMenu");
  auto* group = new QActionGroup(units);
  group->setExclusive(true);
  const struct {
    const char* text;
    const char* name;
    FlowUnit unit;
  } choices[] = {{"&Inches", "inchesAction", FlowUnit::Inches},
                 {"&Millimetres", "millimetresAction", FlowUnit::Millimetres}};
  for (const auto& c : choices) {
    QAction* action = units->addAction(c.text);
    action->setObjectName(c.name);
    action->setCheckable(true);
    action->setChecked(window.Bench().Options().unit == c.unit);
    group->addAction(action);
    const FlowUnit unit = c.unit;
    QObject::connect(action, &QAction::triggered, &window,
                     [&window, unit] { window.SetUnit(unit); });
    QObject::connect(&window, &frmExceedanceProbability::unitChanged, action,
                     [action, unit](FlowUnit shown) { action->setChecked(shown == unit); });
  }
}

}  // namespace drainedf
