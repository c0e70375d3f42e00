// File paths between Qt's strings, the bytes the file system names, and the
// one visible form in which the window shows them.
#pragma once

#include <QString>
#include <string>

class QUrl;

namespace drainedf {

// The bytes that name the file for the operating system.
std::string PathBytes(const QString& path);

// The bytes that name a local file's URL, also where they are not UTF-8.
std::string LocalFileBytes(const QUrl& url);

// The path as the window shows it: control characters and bytes that are
// not UTF-8 in their visible form, so that a name never lays out a caption
// or a message.
QString VisiblePath(const std::string& bytes);
QString VisiblePath(const QString& path);

// A tooltip that shows text (a path in its visible form) as it stands: a
// tooltip is rich text where it looks like it, so the text goes in as a
// paragraph that keeps its blanks and breaks no line (a path would break at
// its hyphens). Empty for an empty text.
QString PlainToolTip(const QString& text);

}  // namespace drainedf
