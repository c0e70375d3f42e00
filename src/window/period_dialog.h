// "Period...": the first and last year of the analysis, either of which may
// be open, with a test seam.
#pragma once

#include <QDialog>
#include <optional>

#include "analysis/analysis_options.h"
#include "window/dialog_seam.h"

class QCheckBox;
class QSpinBox;

namespace drainedf {

class PeriodDialog : public QDialog {
  Q_OBJECT

 public:
  // current: the period chosen now. years: the years of the file's first and
  // last records, which bound both years; open ends allow any year.
  PeriodDialog(const Period& current, const Period& years, QWidget* parent = nullptr);

  // The period as the dialog shows it.
  Period Chosen() const;

 public slots:
  // Both ends open, and the dialog accepted.
  void ChooseWholeRecord();
  void accept() override;

 private:
  QSpinBox* firstYear_ = nullptr;
  QSpinBox* lastYear_ = nullptr;
  QCheckBox* fromFirstRecord_ = nullptr;
  QCheckBox* toLastRecord_ = nullptr;
};

// Shows the dialog; the period accepted, or nothing when cancelled.
std::optional<Period> ChoosePeriod(QWidget* parent, const Period& current, const Period& years);

// For tests: the next ChoosePeriod hands its dialog to an action instead of
// showing it.
using PeriodDialogTestSeam = DialogSeam<PeriodDialog>;

}  // namespace drainedf
