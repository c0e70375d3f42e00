// The window's look: the design's colours and fonts, and the kinds of
// control that show them.
#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>
#include <cstddef>

#include "charts/chart_view.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace drainedf {

class ClickLabel;

inline const QColor kButtonBack(192, 192, 255);
inline const QColor kLockedBack(224, 224, 224);
inline const QColor kHelpBack(128, 128, 255);
inline const QColor kTitleFore(0, 0, 128);
// The main record's colour on the charts.
inline const QColor kMainRecordColour = ColourOf(kMainRecordRgb);

// The design's fonts are Windows fonts; where they are missing, the
// metric-compatible faces stand in before any other.
void InstallFontSubstitutes();

QFont WindowFont();  // the window's own: "MS Sans Serif" 8 pt
QFont TitleFont();   // lblEDFTitle: "Arial" 15.75 pt

void SetBack(QWidget* w, QPalette::ColorRole role, const QColor& c);

// A button that shows its back colour.
QPushButton* GraphicalButton(const QString& text, QWidget* parent);

// A label of plain text.
QLabel* PlainLabel(const QString& text, QWidget* parent);

// A label of plain text, centred at its top.
QLabel* CentredLabel(const QString& text, QWidget* parent);

// A caption that would wrap beyond its label's height is set in a smaller
// font until it fits (down to 6 pt); one that fits keeps the inherited font.
void FitCaption(QLabel* label);

// A centred text box; a locked one is read-only to the user.
QLineEdit* Box(QWidget* parent, bool locked, const QColor& back);

// One of the small blue help labels: empty, clickable, bold 12 pt.
ClickLabel* HelpLabel(QWidget* parent);

// The colour of compared record i (from 0): ComparedRecordRgb.
QColor ComparedRecordColour(std::size_t i);

ChartAppearance PoeAppearance();
ChartAppearance MonthlyAppearance();

}  // namespace drainedf
