#include "window/recent_files.h"

#include <QByteArray>
#include <QSettings>
#include <QVariant>
#include <algorithm>

namespace drainedf {
namespace {

const char* const kRecentFilesKey = "window/recentFiles";

QSettings UserSettings() { return QSettings(QSettings::UserScope, "drainedf", "drainedf"); }

}  // namespace

std::vector<std::string> RecentFiles() {
  std::vector<std::string> paths;
  for (const QVariant& v : UserSettings().value(kRecentFilesKey).toList()) {
    const QByteArray bytes = v.toByteArray();
    if (!bytes.isEmpty() && paths.size() < kRecentFileCount) paths.push_back(bytes.toStdString());
  }
  return paths;
}

void RememberRecentFile(const std::string& path) {
  std::vector<std::string> paths = RecentFiles();
  paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
  paths.insert(paths.begin(), path);
  if (paths.size() > kRecentFileCount) paths.resize(kRecentFileCount);
  QVariantList stored;
  for (const std::string& p : paths) stored << QByteArray::fromStdString(p);
  UserSettings().setValue(kRecentFilesKey, stored);
}

}  // namespace drainedf
