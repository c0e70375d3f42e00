/*
 * Lets the user pick the months of the season and the month in which years start. The constructor
 * fills the controls from the current choice, connects them and calls ShowSeason once. ShowSeason
 * and ChooseSeason both read the controls through Chosen, so the words shown and the result agree.
 * The tick for the whole year overrides the two month boxes, which keep their months while
 * disabled.
 */
#include "window/season_dialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <algorithm>

#include "analysis/month.h"
#include "analysis/season.h"
#include "window/look.h"

namespace drainedf {
namespace {

// January to December; item i is month i + 1.
QComboBox* MonthBox(const char* name, int month, QWidget* parent) {
  auto* box = new QComboBox(parent);
  box->setObjectName(name);
  for (const char* m : kMonthNames) box->addItem(m);
  // A month out of range is pulled to the nearest end, so 0 shows January and 13 shows December;
  // the box never starts without a choice.
  box->setCurrentIndex(std::clamp(month, 1, 12) - 1);
  return box;
}

int MonthOf(const QComboBox* box) { return box->currentIndex() + 1; }

}  // namespace

SeasonDialog::SeasonDialog(const SeasonChoice& current, QWidget* parent) : QDialog(parent) {
  setObjectName("seasonDialog");
  setWindowTitle("Season");

  const Season& s = current.season;
  const bool whole = s.IsWholeYear();
  // A whole year is shown as January to December, whichever months the season holds.
  firstMonth_ = MonthBox("firstMonth", whole ? 1 : s.first, this);
  lastMonth_ = MonthBox("lastMonth", whole ? 12 : s.last, this);
  wholeYear_ = new QCheckBox("&Whole year", this);
  wholeYear_->setObjectName("wholeYear");
  wholeYear_->setChecked(whole);
  seasonText_ = PlainLabel(QString(), this);
  seasonText_->setObjectName("seasonText");
  yearStart_ = MonthBox("yearStart", current.yearStartMonth, this);

  auto* grid = new QGridLayout(this);
  QLabel* first = PlainLabel("&First month:", this);
  first->setBuddy(firstMonth_);
  QLabel* last = PlainLabel("&Last month:", this);
  last->setBuddy(lastMonth_);
  grid->addWidget(first, 0, 0);
  grid->addWidget(firstMonth_, 0, 1);
  grid->addWidget(last, 1, 0);
  grid->addWidget(lastMonth_, 1, 1);
  grid->addWidget(wholeYear_, 2, 1);
  grid->addWidget(seasonText_, 3, 0, 1, 2);
  QLabel* years = PlainLabel("&Years start in:", this);
  years->setBuddy(yearStart_);
  grid->addWidget(years, 4, 0);
  grid->addWidget(yearStart_, 4, 1);
  QLabel* yearsHint = PlainLabel(
      "The n-day maxima and the intervals take their years from this month on: a season "
      "over the year's end stays in one year when its years start in its first month.",
      this);
  yearsHint->setObjectName("yearStartHint");
  yearsHint->setWordWrap(true);
  grid->addWidget(yearsHint, 5, 0, 1, 2);

  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->setObjectName("buttons");
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  grid->addWidget(buttons, 6, 0, 1, 2);
  // The dialog keeps to the size its layout asks for and cannot be resized by hand, so it follows
  // the season's words as they change.
  grid->setSizeConstraint(QLayout::SetFixedSize);

  // The connections come after all controls exist and have their values: ShowSeason reads every
  // one of them through Chosen, the year's start included. The box for the year's start is not
  // connected, as the words do not depend on it.
  for (QComboBox* box : {firstMonth_, lastMonth_})
    connect(box, &QComboBox::currentIndexChanged, this, &SeasonDialog::ShowSeason);
  connect(wholeYear_, &QCheckBox::toggled, this, &SeasonDialog::ShowSeason);
  // The values were set before the connections, so nothing has yet filled in the words or disabled
  // the month boxes.
  ShowSeason();
}

SeasonChoice SeasonDialog::Chosen() const {
  SeasonChoice c;
  if (!wholeYear_->isChecked()) c.season = Season{MonthOf(firstMonth_), MonthOf(lastMonth_)};
  // Months that together span the whole year are turned into the same default season that the tick
  // gives, so both ways of choosing it compare equal.
  if (c.season.IsWholeYear()) c.season = Season{};
  c.yearStartMonth = MonthOf(yearStart_);
  return c;
}

void SeasonDialog::ShowSeason() {
  const bool whole = wholeYear_->isChecked();
  firstMonth_->setEnabled(!whole);
  lastMonth_->setEnabled(!whole);
  // Taken from Chosen rather than from the boxes, so months that cover the whole year are also
  // worded as "The whole year."
  const Season s = Chosen().season;
  const int months = s.MonthCount();
  seasonText_->setText(s.IsWholeYear() ? QString("The whole year.")
                                       : QString("%1: %2 %3.")
                                             .arg(QString::fromStdString(SeasonText(s)))
                                             .arg(months)
                                             .arg(months == 1 ? "month" : "months"));
}

std::optional<SeasonChoice> ChooseSeason(QWidget* parent, const SeasonChoice& current) {
  SeasonDialog dialog(current, parent);
  // Cancel and the Escape key both end up here as not accepted. After acceptance the dialog object
  // still lives, so its controls can be read.
  if (SeasonDialogTestSeam::Exec(dialog) != QDialog::Accepted) return std::nullopt;
  return dialog.Chosen();
}

}  // namespace drainedf
