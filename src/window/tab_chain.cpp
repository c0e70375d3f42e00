#include "window/tab_chain.h"

#include <QVariant>
#include <QWidget>

namespace drainedf {
namespace {

// The focus policy that a control had in the chain, kept while it is out.
constexpr const char* kPolicyInChain = "drainedfPolicyInChain";

}  // namespace

void SetInTabChain(QWidget& panel, bool in) {
  for (QWidget* w : panel.findChildren<QWidget*>()) {
    const QVariant kept = w->property(kPolicyInChain);
    if (in) {
      if (!kept.isValid()) continue;
      w->setFocusPolicy(static_cast<Qt::FocusPolicy>(kept.toInt()));
      w->setProperty(kPolicyInChain, QVariant());
    } else if (!kept.isValid() && (w->focusPolicy() & Qt::TabFocus)) {
      w->setProperty(kPolicyInChain, static_cast<int>(w->focusPolicy()));
      w->setFocusPolicy(static_cast<Qt::FocusPolicy>(w->focusPolicy() & ~Qt::TabFocus));
    }
  }
}

}  // namespace drainedf
