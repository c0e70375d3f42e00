// The files read last, newest first, remembered between runs in the
// settings. Paths are kept as the bytes that name them.
#pragma once

#include <string>
#include <vector>

namespace drainedf {

class Settings;

inline constexpr std::size_t kRecentFileCount = 8;

std::vector<std::string> RecentFiles(const Settings& settings);

// Puts path first, once, and keeps the newest kRecentFileCount.
void RememberRecentFile(Settings& settings, const std::string& path);

}  // namespace drainedf
