/*
 * Keeps a short list of paths in the settings, reading, reordering and writing it back whole.
 */
#include "window/recent_files.h"

#include <algorithm>

#include "window/settings.h"

namespace drainedf {

std::vector<std::string> RecentFiles(const Settings& settings) {
  std::vector<std::string> paths = settings.Get(kRecentFilesSetting);
  if (paths.size() > kRecentFileCount) paths.resize(kRecentFileCount);
  return paths;
}

void RememberRecentFile(Settings& settings, const std::string& path) {
  std::vector<std::string> paths = RecentFiles(settings);
  // Removing the path first prevents duplicates: a, b, c becomes c, a, b when c is remembered.
  paths.erase(std::remove(paths.begin(), paths.end(), path), paths.end());
  paths.insert(paths.begin(), path);
  if (paths.size() > kRecentFileCount) paths.resize(kRecentFileCount);
  settings.Set(kRecentFilesSetting, paths);
}

}  // namespace drainedf
