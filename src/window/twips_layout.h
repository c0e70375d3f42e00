// Controls placed in twips (1/1440 inch) within their containers, as the
// window's design gives them, and laid out in pixels of the screen.
#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>
#include <vector>

namespace drainedf {

class TwipsLayout {
 public:
  // How a control follows the extra size of an enlarged window.
  enum Follow {
    Fixed = 0,
    GrowWidth = 1,
    GrowHeight = 2,
    GrowBoth = GrowWidth | GrowHeight,
    FollowBottom = 4,  // moves down with the extra height
  };

  explicit TwipsLayout(double pixelsPerTwip) : pixelsPerTwip_(pixelsPerTwip) {}

  // Names the control and records its place (left, top, width, height in
  // twips within its container).
  template <typename W>
  W* Place(W* w, const QString& name, const QRect& twips, int follow = Fixed) {
    Record(w, name, twips, follow);
    return w;
  }

  int Px(double twips) const;
  QSize Px(QSize twips) const { return QSize(Px(twips.width()), Px(twips.height())); }

  // Sets every control's geometry: its place in pixels, grown or moved by
  // the extra size that the window has over its design size.
  void LayOut(QSize extra) const;

 private:
  struct Placed {
    QWidget* widget;
    QRect twips;
    int follow;
  };
  void Record(QWidget* w, const QString& name, const QRect& twips, int follow);

  double pixelsPerTwip_;
  std::vector<Placed> placed_;
};

}  // namespace drainedf
