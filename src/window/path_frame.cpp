#include "window/path_frame.h"

#include <QFontMetrics>
#include <QTextDocument>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <algorithm>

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
  setToolTip(path.isEmpty() ? QString() : Qt::convertFromPlainText(path, Qt::WhiteSpaceNoWrap));
  update();
}

QString PathFrame::ShownCaption() const {
  QStyleOptionGroupBox option;
  QGroupBox::initStyleOption(&option);
  // The caption may take the frame's width less its indent on both sides.
  const QRect label =
      style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, this);
  const int room = width() - 2 * std::max(0, label.left());
  return QFontMetrics(font()).elidedText(path_, Qt::ElideMiddle, room);
}

void PathFrame::initStyleOption(QStyleOptionGroupBox* option) const {
  QGroupBox::initStyleOption(option);
  if (!path_.isEmpty()) option->text = WithoutMnemonics(ShownCaption());
}

}  // namespace drainedf
