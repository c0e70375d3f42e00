/*
 * Converts paths between QString, file system bytes and display text, with VisiblePath working
 * from the bytes.
 */
#include "window/path_text.h"

#include <QFile>
#include <QUrl>

#include "analysis/visible_text.h"

namespace drainedf {

std::string PathBytes(const QString& path) { return QFile::encodeName(path).toStdString(); }

std::string LocalFileBytes(const QUrl& url) {
  // With a host, toLocalFile keeps it as //host/path; the URL's path alone would lose it.
  if (!url.host().isEmpty()) return PathBytes(url.toLocalFile());
  // The encoded path keeps each byte that is not UTF-8 as %XX.
  return QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1()).toStdString();
}

QString VisiblePath(const std::string& bytes) { return QString::fromStdString(VisibleText(bytes)); }

QString VisiblePath(const QString& path) { return VisiblePath(PathBytes(path)); }

QString PlainToolTip(const QString& text) {
  // Wrapping nothing would still make a non-empty tooltip.
  if (text.isEmpty()) return text;
  return "<p style=\"white-space:pre\">" + text.toHtmlEscaped() + "</p>";
}

}  // namespace drainedf
