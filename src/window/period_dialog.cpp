/*
 * Builds a dialog that edits a period as two year boxes, each with a check box that leaves its end
 * open. The constructor bounds and fills the boxes, then connects them so that moving one year
 * past the other drags the other along. Chosen reads the widgets back, and ChoosePeriod runs the
 * dialog and returns that period only after an acceptance. The widgets hold the only state, so
 * typed text has to be interpreted before Chosen is read.
 */
#include "window/period_dialog.h"

#include <QCheckBox>
#include <QDate>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <algorithm>
#include <limits>
#include <utility>

#include "window/look.h"

namespace drainedf {

PeriodDialog::PeriodDialog(const Period& current, const Period& years, QWidget* parent)
    : QDialog(parent) {
  setObjectName("periodDialog");
  setWindowTitle("Period");

  using Limits = std::numeric_limits<std::int32_t>;
  // An end without a known year leaves the boxes unbounded on that side.
  int lowest = years.first.value_or(Limits::min());
  int highest = years.last.value_or(Limits::max());
  if (lowest > highest) std::swap(lowest, highest);  // a file dated backwards
  // Before any read both years start at this year.
  const int thisYear = QDate::currentDate().year();
  auto yearBox = [&](const char* name, std::optional<std::int32_t> value, int otherwise) {
    auto* box = new QSpinBox(this);
    box->setObjectName(name);
    box->setRange(lowest, highest);
    // setValue clamps to the range, so it must follow setRange: with records from 1950 to 1990, a
    // current year of 1940 shows as 1950.
    box->setValue(value.value_or(otherwise));
    box->setAlignment(Qt::AlignRight);
    // A year takes effect when it is complete: while "1985" is typed, "1"
    // must not move the other year.
    box->setKeyboardTracking(false);
    return box;
  };
  firstYear_ = yearBox("firstYear", current.first, years.first.value_or(thisYear));
  lastYear_ = yearBox("lastYear", current.last, years.last.value_or(thisYear));
  // Years dated backwards, say 1990 to 1950 with no current period, start the boxes at 1990 and
  // 1950; the last year is raised to 1990 here, before the handlers exist.
  if (lastYear_->value() < firstYear_->value()) lastYear_->setValue(firstYear_->value());
  // The first year never passes the last.
  connect(firstYear_, &QSpinBox::valueChanged, this, [this](int year) {
    // This sets off the other handler, which stops at equal years: with 1980 to 1985, a first year
    // of 1990 makes the last 1990, and 1990 > 1990 is false.
    if (lastYear_->value() < year) lastYear_->setValue(year);
  });
  connect(lastYear_, &QSpinBox::valueChanged, this, [this](int year) {
    if (firstYear_->value() > year) firstYear_->setValue(year);
  });

  auto openEnd = [this](const char* name, const QString& text, bool open, QSpinBox* year) {
    auto* box = new QCheckBox(text, this);
    box->setObjectName(name);
    box->setChecked(open);
    // The box was checked before toggled is connected, so the starting state is set by hand.
    year->setEnabled(!open);
    connect(box, &QCheckBox::toggled, year, [year](bool on) { year->setEnabled(!on); });
    return box;
  };
  fromFirstRecord_ =
      openEnd("fromFirstRecord", "From the first record", !current.first, firstYear_);
  toLastRecord_ = openEnd("toLastRecord", "To the last record", !current.last, lastYear_);

  auto* grid = new QGridLayout(this);
  QLabel* first = PlainLabel("&First year:", this);
  first->setBuddy(firstYear_);
  QLabel* last = PlainLabel("&Last year:", this);
  last->setBuddy(lastYear_);
  grid->addWidget(first, 0, 0);
  grid->addWidget(firstYear_, 0, 1);
  grid->addWidget(fromFirstRecord_, 0, 2);
  grid->addWidget(last, 1, 0);
  grid->addWidget(lastYear_, 1, 1);
  grid->addWidget(toLastRecord_, 1, 2);
  // Only with both years known are lowest and highest real years rather than the limits of the
  // integer type.
  if (years.first && years.last) {
    QLabel* span =
        PlainLabel(QString("The file's records run from %1 to %2.").arg(lowest).arg(highest), this);
    span->setObjectName("recordYears");
    grid->addWidget(span, 2, 0, 1, 3);
  }

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("buttons");
  QPushButton* whole = buttons->addButton("&Whole record", QDialogButtonBox::ResetRole);
  whole->setObjectName("wholeRecord");
  // A button with ResetRole emits neither accepted nor rejected, so it needs its own connection.
  connect(whole, &QPushButton::clicked, this, &PeriodDialog::ChooseWholeRecord);
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 3, 0, 1, 3);
  grid->setSizeConstraint(QLayout::SetFixedSize);
}

void PeriodDialog::accept() {
  // A year still being typed counts.
  firstYear_->interpretText();
  lastYear_->interpretText();
  QDialog::accept();
}

Period PeriodDialog::Chosen() const {
  Period p;
  // A disabled year box still holds a value; the check box decides whether it counts.
  if (!fromFirstRecord_->isChecked()) p.first = firstYear_->value();
  if (!toLastRecord_->isChecked()) p.last = lastYear_->value();
  return p;
}

void PeriodDialog::ChooseWholeRecord() {
  fromFirstRecord_->setChecked(true);
  toLastRecord_->setChecked(true);
  accept();
}

std::optional<Period> ChoosePeriod(QWidget* parent, const Period& current, const Period& years) {
  PeriodDialog dialog(current, years, parent);
  // An empty optional means cancelled, whereas an accepted period with both ends open is a Period
  // with neither year set.
  if (PeriodDialogTestSeam::Exec(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace drainedf
