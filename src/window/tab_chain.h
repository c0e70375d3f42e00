// Which controls the Tab key stops at: only those the user can see. A panel
// behind the one in front keeps its controls, out of the chain.
#pragma once

class QWidget;

namespace drainedf {

// Takes the panel's controls out of the Tab chain (they keep taking the
// focus by a click), or puts them back with the focus they took before.
void SetInTabChain(QWidget& panel, bool in);

// Of panels lying on one another, the one in front in the chain, the others
// out of it.
template <typename Panels>
void PanelInTabChain(const Panels& panels, int front) {
  int i = 0;
  for (QWidget* panel : panels) SetInTabChain(*panel, i++ == front);
}
}  // namespace drainedf
