// The import of a measured record: the first rows of the file, the columns
// found in it (dates, times, flows), the order of its dates, the unit and
// the drained area of its flows and a missing-value code, each of which the
// user can change. What is still wrong is said plainly, and OK reads the
// file in that format. With a test seam.
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "analysis/measured_file.h"
#include "analysis/record_source.h"
#include "window/measured_choices.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace drainedf {

class Settings;

// Whether opening the file asks how to import it: a name that ends in
// .csv, .tsv or .txt, ignoring case.
bool ImportsAsMeasured(const std::string& path);

class MeasuredImportDialog : public QDialog {
  Q_OBJECT

 public:
  // remembered: the choices of the last import, taken where the file
  // allows (a column by its header, the unit where the header names none).
  MeasuredImportDialog(const std::string& path, const MeasuredChoices& remembered,
                       QWidget* parent = nullptr);

  // The format as the dialog shows it: the drained area only for a
  // discharge.
  MeasuredFormat Format() const;
  // The choices to remember of it: a column chosen by its header, the area
  // as typed.
  MeasuredChoices Choices() const;
  // What keeps the file from being read so, in plain words; empty when
  // nothing does.
  const QString& Problem() const { return problem_; }
  // The head of the file as the format reads it.
  const MeasuredPreview& Preview() const { return preview_; }
  // Whether "Read as Plot File" closed the dialog.
  bool ReadsAsPlotFile() const { return asPlotFile_; }

 public slots:
  // OK: taken only while nothing is wrong.
  void accept() override;
  // Closes the dialog; the file is then read as a plot file.
  void ReadAsPlotFile();

 private:
  QComboBox* ColumnBox(const char* name);
  void FillColumns(const MeasuredChoices& remembered);
  // Reads the head again with the format shown, and shows what it found.
  void Update();
  void ShowRows();
  void ShowFound();
  QString ProblemOf(const std::optional<DrainedArea>& area) const;
  // The area as typed, none while the box is empty or it is not an area.
  std::optional<DrainedArea> TypedArea() const;
  // The format with the area as typed, whatever the unit.
  MeasuredFormat FormatAsShown() const;

  std::string path_;
  MeasuredPreview preview_;
  QString problem_;
  bool asPlotFile_ = false;

  QTableWidget* rows_ = nullptr;
  QComboBox* dateColumn_ = nullptr;
  QComboBox* timeColumn_ = nullptr;
  QComboBox* flowColumn_ = nullptr;
  QComboBox* dateOrder_ = nullptr;
  QComboBox* unit_ = nullptr;
  QLineEdit* area_ = nullptr;
  QComboBox* areaUnit_ = nullptr;
  QLineEdit* missing_ = nullptr;
  QLabel* problemLabel_ = nullptr;
  QLabel* summary_ = nullptr;
  QPushButton* ok_ = nullptr;
};

// Shows the dialog for the file at path with the choices of the last import
// in settings. OK remembers the choices there and gives the measured
// record's source in the format chosen; "Read as Plot File" gives the plot
// file's; Cancel gives nothing and changes nothing.
std::optional<RecordSource> ChooseRecordSource(QWidget* parent, const std::string& path,
                                               Settings& settings);

// For tests: the next ChooseRecordSource hands its dialog to this instead of
// showing it; the dialog's result then answers as a shown one would.
namespace MeasuredImportTestSeam {
void SetNextAction(std::function<void(MeasuredImportDialog&)> action);
bool HasPendingAnswer();
// The dialogs that ChooseRecordSource has made.
int CallCount();
void Reset();
}  // namespace MeasuredImportTestSeam

}  // namespace drainedf
