// "Confidence Interval...": whether the window shows the intervals of the
// design figures and what they are asked with (confidence, replicates,
// seed), kept in the settings; the dialog that chooses them, with a test
// seam.
#pragma once

#include <QDialog>
#include <functional>
#include <optional>

#include "commands/intervals.h"

class QCheckBox;
class QLineEdit;

namespace drainedf {

class Settings;

struct IntervalChoice {
  bool on = false;
  IntervalOptions options;
  bool operator==(const IntervalChoice&) const = default;
};

// The choice of the last run: off with the defaults when none is stored;
// stored options that IntervalOptionsError refuses give the defaults.
IntervalChoice StoredIntervalChoice(const Settings& settings);
void StoreIntervalChoice(Settings& settings, const IntervalChoice& choice);

class IntervalDialog : public QDialog {
  Q_OBJECT

 public:
  IntervalDialog(const IntervalChoice& current, QWidget* parent = nullptr);

  // The choice as the dialog shows it. The options are read as plain
  // decimal numbers; a text that is not one (or not a whole number, for
  // the replicates and the seed) reads as a value out of range.
  IntervalChoice Chosen() const;

 public slots:
  // Accepted only with options that IntervalOptionsError takes; otherwise
  // its message shows in the message box and the dialog stays open.
  void accept() override;
  // The default confidence, replicates and seed in the boxes.
  void ShowDefaults();

 private:
  QCheckBox* on_ = nullptr;
  QLineEdit* confidence_ = nullptr;
  QLineEdit* replicates_ = nullptr;
  QLineEdit* seed_ = nullptr;
};

// Shows the dialog; the choice accepted, or nothing when cancelled.
std::optional<IntervalChoice> ChooseIntervals(QWidget* parent, const IntervalChoice& current);

// For tests: the next ChooseIntervals hands its dialog to this instead of
// showing it; the dialog's result then answers as a shown one would.
namespace IntervalDialogTestSeam {
void SetNextAction(std::function<void(IntervalDialog&)> action);
bool HasPendingAnswer();
void Reset();
}  // namespace IntervalDialogTestSeam

}  // namespace drainedf
