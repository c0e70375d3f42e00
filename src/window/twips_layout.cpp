/*
 * Keeps places in twips and turns them into pixel geometry on demand. LayOut starts from the
 * recorded twips at each call, so the growth of repeated resizes does not add up.
 */
#include "window/twips_layout.h"

#include <cmath>

namespace drainedf {

int TwipsLayout::Px(double twips) const {
  return static_cast<int>(std::lround(twips * pixelsPerTwip_));
}

void TwipsLayout::Record(QWidget* w, const QString& name, const QRect& twips, int follow) {
  w->setObjectName(name);
  placed_.push_back({w, twips, follow});
}

void TwipsLayout::LayOut(QSize extra) const {
  // A window smaller than its design size counts as no extra: controls never shrink below their
  // design place.
  extra = extra.expandedTo(QSize(0, 0));
  for (const Placed& p : placed_) {
    QRect r(Px(p.twips.x()), Px(p.twips.y()), Px(p.twips.width()), Px(p.twips.height()));
    if (p.follow & GrowWidth) r.setWidth(r.width() + extra.width());
    if (p.follow & GrowHeight) r.setHeight(r.height() + extra.height());
    if (p.follow & FollowBottom) r.moveTop(r.top() + extra.height());
    p.widget->setGeometry(r);
  }
}

}  // namespace drainedf
