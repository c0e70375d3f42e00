/*
 * Answers the layout's questions about fonts, text, icons, screen and frame from Qt, for one box
 * widget. The widget's own font is the shared state: SetFont changes it, and Extent and
 * MeasureText read it back, so SetFont has to come before the measurings that depend on it. Screen
 * figures are asked for anew at each call, with fixed values where there is no screen.
 */
#include "msgbox/qt_msg_metrics.h"

#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QStyle>
#include <cmath>

namespace drainedf {
namespace {
QScreen* ScreenOf(QWidget* w) {
  QScreen* s = w->screen();
  // The primary screen can be null too, so callers test the result and fall back to 96 dpi, or 15
  // twips a pixel.
  return s ? s : QGuiApplication::primaryScreen();
}
}  // namespace

QtMsgMetrics::QtMsgMetrics(QWidget* box) : box_(box) {}

std::optional<msgbox::LogFont> QtMsgMetrics::MessageFont() {
  const QFont f = QApplication::font("QMessageBox");
  msgbox::LogFont lf;
  // Qt gives a pixel size of -1 for a font set in points, which is then converted: 9 points at 96
  // dpi are 12 pixels. MakeFont turns the negated height back into points.
  const double pixels = f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * LogPixelsY() / 72.0;
  lf.lfHeight = -static_cast<std::int32_t>(std::lround(pixels));
  lf.lfWeight = f.weight();
  lf.lfItalic = f.italic() ? 1 : 0;
  lf.lfStrikeOut = f.strikeOut() ? 1 : 0;
  // SetFont reads the name back with fromLocal8Bit, so both ends must use the same encoding.
  lf.lfFaceName = f.family().toLocal8Bit().toStdString();
  return lf;
}

std::int32_t QtMsgMetrics::LogPixelsY() {
  QScreen* s = ScreenOf(box_);
  return s ? static_cast<std::int32_t>(std::lround(s->logicalDotsPerInchY())) : 96;
}

void QtMsgMetrics::SetFont(const msgbox::FontSpec& wanted) {
  QFont font(QString::fromLocal8Bit(wanted.faceName.c_str()));
  // Qt takes only sizes above 0; otherwise the new font keeps its default size.
  if (wanted.pointSize > 0) font.setPointSizeF(wanted.pointSize);
  font.setBold(wanted.bold);
  font.setItalic(wanted.italic);
  font.setStrikeOut(wanted.strikeOut);
  box_->setFont(font);
}

msgbox::TextExtent QtMsgMetrics::Extent(const std::string& text) {
  const QFontMetrics fm(box_->font());
  return {fm.horizontalAdvance(QString::fromStdString(text)), fm.height()};
}

int QtMsgMetrics::QtFlags(std::uint32_t flags) {
  // AlignAbsolute keeps left and right from being swapped in a right-to-left layout.
  int q = Qt::AlignTop | Qt::AlignAbsolute;
  if (flags & msgbox::DT_RIGHT) {
    q |= Qt::AlignRight;
  } else if (flags & msgbox::DT_CENTER) {
    q |= Qt::AlignHCenter;
  } else {
    q |= Qt::AlignLeft;
  }
  if (flags & msgbox::DT_WORDBREAK) q |= Qt::TextWordWrap;
  return q;  // no mnemonic: an ampersand shows as it is
}

std::int32_t QtMsgMetrics::MeasureText(const std::string& text, msgbox::Rect& r,
                                       std::uint32_t flags) {
  const QFontMetrics fm(box_->font());
  const bool wrap = flags & msgbox::DT_WORDBREAK;
  // Unwrapped text gets a width too large to matter. A wrapping width of zero or less becomes 1,
  // so that the rectangle stays valid.
  const int width = wrap ? std::max(1, r.right - r.left) : 1 << 20;
  // Only the size is wanted, so the alignment is taken off and the text measured from the left.
  const QRect br = fm.boundingRect(QRect(r.left, r.top, width, 1 << 20),
                                   QtFlags(flags & ~msgbox::DT_RIGHT & ~msgbox::DT_CENTER),
                                   QString::fromStdString(text));
  // An empty text must give 0, the value on which MeasureMsg stops early.
  const std::int32_t height = text.empty() ? 0 : br.height();
  r.right = r.left + br.width();
  r.bottom = r.top + height;
  return height;
}

QIcon QtMsgMetrics::IconFor(int k, QWidget* widget) {
  QStyle* style = widget->style();
  switch (k) {
    case 1: return style->standardIcon(QStyle::SP_MessageBoxCritical, nullptr, widget);
    case 2: return style->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, widget);
    case 3: return style->standardIcon(QStyle::SP_MessageBoxWarning, nullptr, widget);
    case 4: return style->standardIcon(QStyle::SP_MessageBoxInformation, nullptr, widget);
    case 5: return QApplication::windowIcon();
    // Codes 6 to 15 have a null icon, so HasIcon is false and the layout leaves no room for one.
    default: return {};
  }
}

bool QtMsgMetrics::HasIcon(int k) { return !IconFor(k, box_).isNull(); }

double QtMsgMetrics::TwipsPerPixelX() {
  QScreen* s = ScreenOf(box_);
  // There are 1440 twips to the inch, so 96 dpi gives 15.
  return s ? 1440.0 / s->logicalDotsPerInchX() : 15.0;
}

double QtMsgMetrics::TwipsPerPixelY() {
  QScreen* s = ScreenOf(box_);
  return s ? 1440.0 / s->logicalDotsPerInchY() : 15.0;
}

double QtMsgMetrics::ScreenWidthTwips() {
  QScreen* s = ScreenOf(box_);
  return s ? s->geometry().width() * TwipsPerPixelX() : 1024 * 15.0;
}

double QtMsgMetrics::ScreenHeightTwips() {
  QScreen* s = ScreenOf(box_);
  return s ? s->geometry().height() * TwipsPerPixelY() : 768 * 15.0;
}

msgbox::TextExtent QtMsgMetrics::FrameSize() {
  const QSize outer = box_->frameGeometry().size();
  const QSize inner = box_->geometry().size();
  return {std::max(0, outer.width() - inner.width()), std::max(0, outer.height() - inner.height())};
}

}  // namespace drainedf
