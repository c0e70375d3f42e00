#include "window/look.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "window/click_label.h"

namespace drainedf {

void InstallFontSubstitutes() {
  QFont::insertSubstitutions("MS Sans Serif",
                             {"Microsoft Sans Serif", "Liberation Sans", "Arial", "Nimbus Sans"});
  QFont::insertSubstitutions("Arial", {"Liberation Sans", "Nimbus Sans"});
  QFont::insertSubstitutions("Bookman Old Style", {"URW Bookman", "TeX Gyre Bonum"});
  QFont::insertSubstitutions("Georgia", {"Gelasio", "DejaVu Serif"});
}

QFont WindowFont() { return QFont("MS Sans Serif", 8); }

QFont TitleFont() {
  // 15.75 points needs the setter, as the constructor takes whole points only.
  QFont f("Arial");
  f.setPointSizeF(15.75);
  return f;
}

// Changes one role in a copy of the palette, so the widget's other colours stay as they were.
void SetBack(QWidget* w, QPalette::ColorRole role, const QColor& c) {
  QPalette p = w->palette();
  p.setColor(role, c);
  w->setPalette(p);
}

QPushButton* GraphicalButton(const QString& text, QWidget* parent) {
  auto* b = new QPushButton(text, parent);
  b->setStyleSheet(QString("QPushButton { background-color: %1; border: 1px solid #6060a0; }"
                           "QPushButton:pressed { background-color: #a0a0e6; }"
                           "QPushButton:focus { border: 1px dotted #202060; }")
                       .arg(kButtonBack.name()));
  // In a dialog, Enter would otherwise press this button when it has the focus or comes first.
  b->setAutoDefault(false);
  return b;
}

QLabel* PlainLabel(const QString& text, QWidget* parent) {
  auto* l = new QLabel(text, parent);
  // Text that looks like markup is shown as typed instead of being formatted.
  l->setTextFormat(Qt::PlainText);
  return l;
}

QLabel* CentredLabel(const QString& text, QWidget* parent) {
  QLabel* l = PlainLabel(text, parent);
  l->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  l->setWordWrap(true);
  return l;
}

// Starting again from the inherited font lets a caption grow back after its label has been
// enlarged. The size then falls by half a point until the wrapped text fits, stopping at 6: from 8
// points that is at most four steps. The label must already have its final size.
void FitCaption(QLabel* label) {
  label->setFont(QFont());  // the inherited font
  QFont font = label->font();
  while (label->heightForWidth(label->width()) > label->height() && font.pointSizeF() > 6.0) {
    font.setPointSizeF(font.pointSizeF() - 0.5);
    label->setFont(font);
  }
}

QLineEdit* Box(QWidget* parent, bool locked, const QColor& back) {
  auto* t = new QLineEdit(parent);
  t->setAlignment(Qt::AlignCenter);
  t->setReadOnly(locked);
  SetBack(t, QPalette::Base, back);
  return t;
}

ClickLabel* HelpLabel(QWidget* parent) {
  auto* l = new ClickLabel(QString(), parent);
  l->setTextFormat(Qt::PlainText);
  l->setAlignment(Qt::AlignCenter);
  l->setFont(QFont("MS Sans Serif", 12, QFont::Bold));
  // A label does not paint its background by default, so the colour set below would not show
  // without this.
  l->setAutoFillBackground(true);
  l->setCursor(Qt::PointingHandCursor);
  SetBack(l, QPalette::Window, kHelpBack);
  return l;
}

QColor ComparedRecordColour(std::size_t i) { return ColourOf(ComparedRecordRgb(i)); }

ChartAppearance PoeAppearance() {
  ChartAppearance a;
  a.titleFont = QFont("MS Sans Serif", 10);
  a.labelFont = QFont("Georgia", 9);
  return a;
}

ChartAppearance MonthlyAppearance() {
  ChartAppearance a;
  a.titleFont = QFont("Bookman Old Style", 8);
  a.labelFont = QFont("MS Sans Serif", 8);
  return a;
}

}  // namespace drainedf
