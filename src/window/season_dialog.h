// "Season...": the months of the year that the analysis looks at, from a
// first to a last (wrapping over the year's end is allowed), or the whole
// year; and the month in which the years of the n-day maxima and the
// intervals begin. With a test seam.
#pragma once

#include <QDialog>
#include <optional>

#include "analysis/analysis_options.h"
#include "window/dialog_seam.h"

class QCheckBox;
class QComboBox;
class QLabel;

namespace drainedf {

// What the dialog chooses.
struct SeasonChoice {
  Season season;
  int yearStartMonth = 1;  // 1 to 12
  bool operator==(const SeasonChoice&) const = default;
};

class SeasonDialog : public QDialog {
  Q_OBJECT

 public:
  explicit SeasonDialog(const SeasonChoice& current, QWidget* parent = nullptr);

  // The choice as the dialog shows it.
  SeasonChoice Chosen() const;

 private:
  // The words under the months follow them.
  void ShowSeason();

  QComboBox* firstMonth_ = nullptr;
  QComboBox* lastMonth_ = nullptr;
  QCheckBox* wholeYear_ = nullptr;
  QLabel* seasonText_ = nullptr;
  QComboBox* yearStart_ = nullptr;
};

// Shows the dialog; the choice accepted, or nothing when cancelled.
std::optional<SeasonChoice> ChooseSeason(QWidget* parent, const SeasonChoice& current);

// For tests: the next ChooseSeason hands its dialog to an action instead of
// showing it.
using SeasonDialogTestSeam = DialogSeam<SeasonDialog>;

}  // namespace drainedf
