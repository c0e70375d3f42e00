#include "window/path_frame.h"

#include <QFontMetrics>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

#include "window/path_text.h"

namespace drainedf {
namespace {
// A caption's text is drawn with mnemonics: "&&" stands for one "&".
QString WithoutMnemonics(QString text) { return text.replace('&', "&&"); }
}  // namespace

void PathFrame::SetPath(const QString& path) {
  path_ = path;
  // The title keeps the whole path (for accessibility and size hints); the
  // style is given the shortened form.
  setTitle(WithoutMnemonics(path));
  setToolTip(PlainToolTip(path));
}

QString PathFrame::ShownCaption() const {
  if (path_.isEmpty()) return path_;
  QStyleOptionGroupBox option;
  QGroupBox::initStyleOption(&option);
  // How far the caption, as the style lays it out, reaches past the frame.
  auto overshoot = [&](const QString& caption) {
    option.text = WithoutMnemonics(caption);
    const QRect label =
        style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
    return std::max(label.right() - rect().right(), rect().left() - label.left());
  };
  if (overshoot(path_) <= 0) return path_;
  for (int room = width(); room > 0;) {
    QString shown = option.fontMetrics.elidedText(path_, Qt::ElideMiddle, room);
    const int over = overshoot(shown);
    if (over <= 0) return shown;
    room -= over;
  }
  return QString();  // no room for any of it
}

void PathFrame::initStyleOption(QStyleOptionGroupBox* option) const {
  QGroupBox::initStyleOption(option);
  if (!path_.isEmpty()) option->text = WithoutMnemonics(ShownCaption());
}

}  // namespace drainedf
