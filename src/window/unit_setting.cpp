/*
 * Stores the chosen unit as its UnitName text under one settings key that both functions share.
 */
#include "window/unit_setting.h"

#include <QSettings>

namespace drainedf {
namespace {
constexpr const char* kOrganisation = "drainedf";
constexpr const char* kApplication = "drainedf";
constexpr const char* kUnitKey = "analysis/unit";
}  // namespace

FlowUnit StoredUnit() {
  const QSettings settings(kOrganisation, kApplication);
  const QString name = settings.value(kUnitKey).toString();
  // Text other than the millimetres name gives inches, so changing that name would lose a stored
  // choice.
  return name == UnitName(FlowUnit::Millimetres) ? FlowUnit::Millimetres : FlowUnit::Inches;
}

void StoreUnit(FlowUnit unit) {
  QSettings settings(kOrganisation, kApplication);
  settings.setValue(kUnitKey, UnitName(unit));
}

}  // namespace drainedf
