/*
 * Puts the report's HTML on disk as HTML or PDF through QSaveFile, which fills a temporary file
 * and replaces the target only at commit, so a failed write leaves an existing report as it was.
 */
#include "window/report_saving.h"

#include <QFileInfo>
#include <QSaveFile>

#include "window/path_text.h"
#include "window/report_pdf.h"

namespace drainedf {

std::optional<QString> SaveReport(const std::string& html, const QString& path) {
  // Only the last extension counts, in either case: "plan.v2.PDF" gives "pdf".
  const QString suffix = QFileInfo(path).suffix().toLower();
  const bool pdf = suffix == "pdf";
  if (!pdf && suffix != "html" && suffix != "htm")
    return "Save the report with the extension .html or .pdf:\n" + VisiblePath(path);
  const QString where = "Cannot save the report to \"" + VisiblePath(path) + "\":\n";
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return where + file.errorString() + ".";
  if (pdf) {
    if (const std::optional<QString> failed = WriteReportPdf(html, file)) {
      file.cancelWriting();
      return where + *failed + ".";
    }
  } else if (file.write(html.data(), static_cast<qint64>(html.size()))
             != static_cast<qint64>(html.size())) {
    // Cancelling sets an error text of its own, so the reason is taken first.
    const QString why = file.errorString();
    file.cancelWriting();
    return where + why + ".";
  }
  if (!file.commit()) return where + file.errorString() + ".";
  return std::nullopt;
}

}  // namespace drainedf
